// What the system services keep while the layer runs: the clipboard, its
// registered formats, the help viewer, the profile files read and the file
// system object, and the test settings of headless runs.
#pragma once

#include "platform/FileSystem.h"
#include "system/Clipboard.h"
#include "system/ClipboardFormats.h"
#include "system/HelpLauncher.h"
#include "system/ProfileFiles.h"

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
    ProfileFiles profiles;
    // The file calls go to the system unless a test put another object in.
    FileSystem realFiles;
    FileSystem* replacedFiles = nullptr;
};

}  // namespace platform
