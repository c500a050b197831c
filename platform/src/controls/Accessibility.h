// What a screen reader needs to know of a built-in control: its role, text
// and state, and for a list its items. The bridge to the desktop's
// accessibility service reads it; tests read it too.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

namespace platform {

enum class AccessibleRole {
    Unknown,      // not a built-in control
    Label,        // static text
    Decoration,   // frames and rectangles
    Icon,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    TextField,
    List,
};

enum AccessibleState : unsigned {
    AccessibleFocused = 1u << 0,
    AccessibleDisabled = 1u << 1,
    AccessibleChecked = 1u << 2,
    AccessibleMixed = 1u << 3,      // a three-state check box in its third state
    AccessiblePressed = 1u << 4,
    AccessibleDefault = 1u << 5,    // the default push button
    AccessibleReadOnly = 1u << 6,
    AccessibleMultiSelectable = 1u << 7,
};

struct AccessibleItem {
    std::string text;       // empty for owner-drawn items without strings
    bool selected = false;
    bool focused = false;   // the caret item
};

struct AccessibleInfo {
    AccessibleRole role = AccessibleRole::Unknown;
    std::string text;
    unsigned states = 0;                // AccessibleState bits
    std::vector<AccessibleItem> items;  // list items, in list order
};

// The role, text and state of a built-in control; role Unknown for any other window.
AccessibleInfo accessibleInfo(HWND hwnd);

}  // namespace platform
