// How a headless run changes the system services for its tests: WinHelp
// calls recorded instead of starting the help viewer, and the version
// GetVersion reports.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// A WinHelp call as the program made it.
struct HelpRequest {
    HWND owner = 0;
    std::string file;
    UINT command = 0;
    std::string key;  // HELP_KEY's topic
};
// While a recorder is set, WinHelp hands it each call instead of starting
// the help viewer (the headless backend records them for tests).
void setHelpRecorder(std::function<void(const HelpRequest&)> recorder);
// The version GetVersion reports; none restores 3.10.
void setReportedVersion(std::optional<DWORD> version);

}  // namespace platform
