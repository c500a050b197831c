// Program groups as the desktop's application menu. A group is a submenu
// of Applications: a merged menu file and a directory entry with the
// group's title; each item is a launcher with its title, its program and
// the program's icon. Every file is named after the group's safe name
// ("nubrik-<group>"), an item's after both ("nubrik-<group>_<item>"), so
// the group's files can be found again to be listed or removed.
#pragma once

#include "MenuFolders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MenuWriter {
public:
    static constexpr const char* genericIcon = "application-x-executable";
    static constexpr const char* groupIcon = "folder";

    explicit MenuWriter(MenuFolders folders);

    // Creating a group that is there keeps its items.
    bool createGroup(std::string_view title);
    bool hasGroup(std::string_view title) const;
    // program must be an absolute path naming an executable file; an empty
    // title takes the program's file name. An item of the same safe name is replaced.
    bool addItem(std::string_view group, const std::string& program, std::string_view title);
    bool deleteGroup(std::string_view title);

    // The launchers (desktop file ids) of a group, in name order.
    std::vector<std::string> launchersOf(std::string_view group) const;

private:
    bool writeMenu(const std::string& groupId) const;
    std::optional<std::string> installIcon(const std::string& program, const std::string& iconName) const;
    void removeIcons(const std::string& prefix) const;

    MenuFolders m_folders;
};
