// The menu the menu tests share: the calculator's menu bar in shape (File,
// Edit with a nested pop-up and grayed items, Configure with three nested
// pop-ups, Help at the right end), registered under "TEST_MENU".
#pragma once

#include "platform/api.h"

#include <vector>

inline void addTestMenu()
{
    std::vector<MenuTemplateItem> menu = {
        { "&File", 0, MF_POPUP, {
            { "&New", 11 }, { "&Open...", 12 }, { "", 0, MF_SEPARATOR }, { "E&xit", 19 } } },
        { "&Edit", 0, MF_POPUP, {
            { "Cu&t\tShift+Del", 31, MF_GRAYED },
            { "&Copy\tCtrl+Ins", 32, MF_GRAYED },
            { "&Paste\tShift+Ins", 33 },
            { "&Delete\tCtrl+Del", 34, MF_GRAYED },
            { "", 0, MF_SEPARATOR },
            { "&New Line\tIns", 35 },
            { "&Special", 0, MF_POPUP, { { "&Use Paste\tCtrl+U", 364 }, { "C&lear Entry\tDel", 365 } } },
            { "", 0, MF_SEPARATOR },
            { "Select &All", 39 } } },
        { "&Configure", 0, MF_POPUP, {
            { "&Components", 0, MF_POPUP, {
                { "&Tape...", 211 }, { "&Memory", 213 }, { "&Statistics", 212 }, { "&Number Pad", 217 } } },
            { "S&yntax", 0, MF_POPUP, { { "&Calculator", 261 }, { "&Nubrik", 262 }, { "&RPN", 263 } } },
            { "", 0, MF_SEPARATOR },
            { "&Keep On Top", 22 } } },
        { "&Help", 0, MF_POPUP | MF_HELP, { { "&Getting Started...", 92 }, { "", 0, MF_SEPARATOR }, { "&About...", 99 } } },
    };
    AddMenuResource("TEST_MENU", std::move(menu));
}
