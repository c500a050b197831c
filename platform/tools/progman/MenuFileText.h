// The text of the files a program group becomes in the desktop's
// application menu: a launcher (.desktop) per item, a directory entry
// (.directory) for the group's title and icon, and a merged menu file
// (.menu) that puts the launchers into a submenu of the Applications menu.
// Pure text, so each escape can be checked on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LauncherText {
    std::string title;
    std::string program;  // absolute path of an executable file
    std::string folder;   // the program's folder, its working directory
    std::string icon;     // an icon name of the theme
};
std::string launcherFileText(const LauncherText& launcher);

std::string directoryFileText(std::string_view title, std::string_view icon);

// menuName names the submenu for merging; the title the user sees comes
// from the directory file. Launchers are desktop file ids.
std::string menuFileText(std::string_view menuName, std::string_view directoryFile,
                         const std::vector<std::string>& launchers);
