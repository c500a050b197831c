// Menus as data: bars and pop-ups made of items, each menu named by a
// 16-bit handle. The menu functions of platform/Menu.h, the bar painter and
// the menu loop all work on this model.
#pragma once

#include "platform/Menu.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    std::string text;   // '&' marks the mnemonic; a tab starts the shown shortcut
    UINT flags = 0;     // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_HELP
    UINT id = 0;        // the command; for a pop-up item its menu handle
    HMENU popup = 0;

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return popup != 0; }
    bool isGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool isChecked() const { return (flags & MF_CHECKED) != 0; }
    // The label without the shortcut part, and the shortcut after the tab.
    std::string label() const;
    std::string shortcut() const;
    // The mnemonic character in lower case (ASCII), or 0 when there is none.
    unsigned mnemonic() const;
};

enum class MenuKind { Bar, Popup };

struct Menu {
    MenuKind kind = MenuKind::Popup;
    std::vector<MenuItem> items;
};

class MenuTable {
public:
    HMENU create(MenuKind kind);
    // Destroys the menu and its pop-ups.
    bool destroy(HMENU menu);
    Menu* find(HMENU menu);
    void clear();

    struct ItemRef {
        Menu* menu = nullptr;
        int position = -1;
        MenuItem* item() const { return menu ? &menu->items[position] : nullptr; }
    };
    // MF_BYPOSITION: the item at that position of this menu. Otherwise the
    // first command item with that id, searching nested pop-ups depth first.
    ItemRef findItem(HMENU menu, UINT item, UINT flags);

private:
    ItemRef findCommand(HMENU menu, UINT id, int depth);

    std::map<HMENU, Menu> m_menus;
    HMENU m_next { 0xD000 };
};

MenuTable& menuTable();

// The first position at or after start (wrapping) whose mnemonic is ch, or -1.
int findMnemonic(const Menu& menu, unsigned ch, int start = 0);

}  // namespace platform
