// What assistive technology may do to the layer's windows. Every action is
// posted to the program's queue, never run from inside the bridge's call:
// the program's loop carries it out as it would a typed key, in order with
// the rest of its input. Each returns false when the action does not apply
// (a disabled control, an index out of range), without posting anything.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <string>

namespace platform {

// Clicks a push button, check box or radio button (BM_CLICK).
bool pressAccessible(HWND control);
// Selects or deselects a list item as the user would, and tells the parent
// of the change (LBN_SELCHANGE) when the list notifies.
bool selectAccessibleItem(HWND list, int index, bool selected);
// A menu item of the window's menu bar or of one of its pop-ups: a pop-up
// item of the bar opens its menu, a command item is chosen (an open menu
// closes first). Disabled items refuse.
bool chooseAccessibleMenuItem(HWND topLevel, HMENU menu, int position);
// Replaces the text of an edit field from start to end (byte offsets) with
// text, as the user would: the range is selected (EM_SETSEL) and the text
// typed into it (WM_CHAR for each UTF-16 unit), or the range cleared
// (WM_CLEAR) when text is empty. The field's own rules apply as to typed
// text (its case, its limit). Read-only, disabled and hidden fields refuse,
// and so does a text longer than a field can take.
bool editAccessibleText(HWND edit, std::size_t start, std::size_t end, const std::u16string& text);

}  // namespace platform
