// Starting with the desktop: the programs named on win.ini's load= line
// start at login. Whenever that line is written, the layer writes its own
// XDG autostart entry, $XDG_CONFIG_HOME/autostart/nubrik-load.desktop,
// whose command runs the layer's nubrik-load with this Windows directory;
// an empty line removes the entry again.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class LoginAutostart {
public:
    static constexpr const char* entryName = "nubrik-load.desktop";
    static constexpr const char* starterName = "nubrik-load";

    // One write to win.ini (section, key, value as WriteProfileString takes
    // them); true when done.
    using WinIniWrite = std::function<bool(LPCSTR section, LPCSTR key, LPCSTR value)>;

    // Every write to win.ini goes through here; only a successful write of
    // [windows] load= (or of the whole section) changes the entry. When the
    // entry cannot follow, the line is written back as it was and the write
    // fails: win.ini and the entry agree, and the caller can say so.
    static BOOL writeWinIni(LPCSTR section, LPCSTR key, LPCSTR value, const WinIniWrite& write);

    // The entry's folder; none without an absolute XDG_CONFIG_HOME or HOME.
    static std::optional<std::string> folder();
    static std::string entryText(const std::string& starter, const std::string& windowsDirectory);

private:
    static std::optional<std::string> loadLine();
    // Writes or removes the entry for the line; false when it could not.
    static bool follow(const std::string& loadLine);
};

}  // namespace platform
