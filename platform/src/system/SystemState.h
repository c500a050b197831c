// What the system services keep while the layer runs: the clipboard, its
// registered formats, the help viewer and the test settings of headless runs.
#pragma once

#include "system/Clipboard.h"
#include "system/ClipboardFormats.h"
#include "system/HelpLauncher.h"

#include <functional>
#include <optional>

namespace platform {

struct HelpRequest;

struct SystemState {
    Clipboard clipboard;
    ClipboardFormats clipboardFormats;
    HelpLauncher help;
    std::optional<DWORD> reportedVersion;   // none: 3.10
    std::function<void(const HelpRequest&)> helpRecorder;
};

}  // namespace platform
