// The user's folders the application menu is made of, from the XDG base
// directories: menus in $XDG_CONFIG_HOME, directory entries, launchers and
// icons in $XDG_DATA_HOME (by default ~/.config and ~/.local/share). The
// server writes nowhere else.
#pragma once

#include <optional>
#include <string>

struct MenuFolders {
    std::string menus;         // .../menus/applications-merged
    std::string directories;   // .../desktop-directories
    std::string applications;  // .../applications
    std::string iconTheme;     // .../icons/hicolor

    // None when neither the XDG variable nor HOME gives an absolute path.
    static std::optional<MenuFolders> ofUser();
};
