// Starting with the desktop: the programs named on win.ini's load= line
// start at login. Whenever that line is written, the layer writes its own
// XDG autostart entry, $XDG_CONFIG_HOME/autostart/nubrik-load.desktop,
// whose command runs the layer's nubrik-load with this Windows directory;
// an empty line removes the entry again.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>

namespace platform {

class LoginAutostart {
public:
    static constexpr const char* entryName = "nubrik-load.desktop";
    static constexpr const char* starterName = "nubrik-load";

    // Called after every write to win.ini with its outcome, which it
    // returns unchanged; only a successful write of [windows] load= (or of
    // the whole section) changes the entry.
    static BOOL afterWinIniWrite(LPCSTR section, LPCSTR key, BOOL written);

    // The entry's folder; none without an absolute XDG_CONFIG_HOME or HOME.
    static std::optional<std::string> folder();
    static std::string entryText(const std::string& starter, const std::string& windowsDirectory);

private:
    static void follow(const std::string& loadLine);
};

}  // namespace platform
