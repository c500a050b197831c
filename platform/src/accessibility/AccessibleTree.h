// The accessibility tree of the layer's windows: every window described
// with a role, a name and states, its children in the order the keyboard
// reaches them, and the items of its menus. Built-in controls describe
// themselves (controls/Accessibility.h); here the other windows are
// described, and menus, which are not windows, join the tree as items.
#pragma once

#include "controls/Accessibility.h"

#include <string>
#include <vector>

namespace platform {

// Any window of the layer; role Unknown for a handle that is no window.
AccessibleInfo describeWindow(HWND hwnd);

// The children assistive technology sees: visible, and not mere frames or
// filled rectangles, in the order of the window tree (the tab order of a dialog).
std::vector<HWND> accessibleChildren(HWND hwnd);

// The message boxes on the screen now.
std::vector<HWND> shownAlerts();

// An edit field's name: the text of the label just before it among its
// parent's children, where a dialog puts the caption of a field ("From:");
// empty when something else comes before it. The field's own text is its
// value, not its name.
std::string fieldLabel(HWND field);

// The name a screen reader speaks for the window described by info: its
// text, or for an edit field (whose text is its value) its label.
std::string accessibleName(HWND hwnd, const AccessibleInfo& info);

struct AccessibleMenuItem {
    std::string name;      // the label without its mnemonic ampersand
    std::string shortcut;  // the shown key, "Ctrl+C"; empty for none
    bool separator = false;
    bool checked = false;
    bool disabled = false;
    bool highlighted = false;  // the item an open menu has selected
    HMENU submenu = 0;
    UINT command = 0;
};

// The items of a menu bar or pop-up, in menu order; empty for no menu.
std::vector<AccessibleMenuItem> describeMenu(HMENU menu);

}  // namespace platform
