// The "Windows directory", home of win.ini and of private profile files
// named without a folder: $WINDIR when set, else $XDG_CONFIG_HOME/nubrik
// (by default ~/.config/nubrik). It is created when missing.
#pragma once

#include <optional>
#include <string>

namespace platform {

class WindowsDirectory {
public:
    // None when no directory can be found or made.
    static std::optional<std::string> path();
    // A relative file name is taken to be relative to the Windows directory;
    // none when the result would be longer than a path may be.
    static std::optional<std::string> resolve(const std::string& fileName);
};

}  // namespace platform
