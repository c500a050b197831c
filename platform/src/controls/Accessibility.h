// What a screen reader needs to know of a window: its role, text and state,
// and for a list its items. The built-in controls describe themselves; the
// accessibility tree (accessibility/AccessibleTree.h) describes the other
// windows. The bridge to the desktop's accessibility service reads it;
// tests read it too.
#pragma once

#include "platform/Types.h"

#include <cstddef>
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
    // Windows that are not built-in controls.
    Window,       // a program's top-level window
    Dialog,
    Alert,        // a message box
    Pane,         // a child window of the program's own class, or a dialog inside a window
    PopupMenu,    // an open menu pop-up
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
    AccessibleInvisible = 1u << 8,
    AccessibleActive = 1u << 9,      // the active top-level window
    AccessiblePassword = 1u << 10,   // an edit field that hides its text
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
    // An edit field's selection as byte offsets into text; the caret is its
    // moving end.
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
    std::size_t caret = 0;
    std::string description;            // a message box's message
    HMENU menu = 0;                     // a window's menu bar, an open pop-up's menu
};

// The role, text and state of a built-in control; role Unknown for any other window.
AccessibleInfo accessibleInfo(HWND hwnd);

// The text as read aloud: "&Cancel" is "Cancel", "&&" a single "&".
std::string withoutMnemonics(const std::string& text);

}  // namespace platform
