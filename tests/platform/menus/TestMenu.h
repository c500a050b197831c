// The menu the menu tests share: the calculator's menu bar in shape (File,
// Edit with a nested pop-up and grayed items, Configure with nested
// pop-ups, Help at the right end), registered under "TEST_MENU".
#pragma once

#include "platform/Api.h"

#include <vector>

// Base for the two helpers below, which differ from a plain command only in flags, a zero id and,
// for pop-ups, the nested items.
inline MenuTemplateItem command(const char* text, UINT id, UINT flags = 0)
{
    MenuTemplateItem item;
    item.text = text;
    item.id = id;
    item.flags = flags;
    return item;
}

inline MenuTemplateItem separator() { return command("", 0, MF_SEPARATOR); }

// Takes the items by value so that nested calls can pass lists inline and have them moved into
// place. The id is 0 because a pop-up sends no command.
inline MenuTemplateItem popup(const char* text, std::vector<MenuTemplateItem> items, UINT flags = 0)
{
    MenuTemplateItem item = command(text, 0, flags | MF_POPUP);
    item.popup = std::move(items);
    return item;
}

// Call this before loading "TEST_MENU" or creating a window whose class names it. The tests depend
// on the ids, the order and the gray flags here: graying Paste, for example, would change where
// Edit opens and break several key sequences. Ids need not follow position, as Memory (213) stands
// before Statistics (212).
inline void addTestMenu()
{
    std::vector<MenuTemplateItem> menu = {
        popup("&File", { command("&New", 11), command("&Open...", 12), separator(), command("E&xit", 19) }),
        popup("&Edit", {
            command("Cu&t\tShift+Del", 31, MF_GRAYED),
            command("&Copy\tCtrl+Ins", 32, MF_GRAYED),
            command("&Paste\tShift+Ins", 33),
            command("&Delete\tCtrl+Del", 34, MF_GRAYED),
            separator(),
            command("&New Line\tIns", 35),
            popup("&Special", { command("&Use Paste\tCtrl+U", 364), command("C&lear Entry\tDel", 365) }),
            separator(),
            command("Select &All", 39) }),
        popup("&Configure", {
            popup("&Components", { command("&Tape...", 211), command("&Memory", 213), command("&Statistics", 212),
                                   command("&Number Pad", 217) }),
            popup("S&yntax", { command("&Calculator", 261), command("&Nubrik", 262), command("&RPN", 263) }),
            separator(),
            command("&Keep On Top", 22) }),
        popup("&Help", { command("&Getting Started...", 92), separator(), command("&About...", 99) }, MF_HELP),
    };
    AddMenuResource("TEST_MENU", std::move(menu));
}
