/*
 * Turns a request on a control, list, menu or edit field into posted window messages. Each action
 * first tests the target's present state, through accessibleInfo() for controls and the menu table
 * for menus. Where one action needs several messages, their order in the queue matters, since each
 * builds on the one before. A true result does not mean that the program has acted yet.
 */
#include "accessibility/AccessibleActions.h"

#include "accessibility/AccessibleTree.h"
#include "menus/MenuModel.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"

#include <algorithm>

namespace platform {

namespace {

bool isPressable(AccessibleRole role)
{
    return role == AccessibleRole::PushButton || role == AccessibleRole::CheckBox ||
           role == AccessibleRole::RadioButton;
}

// The window's menu bar or one of the pop-ups reached from it.
bool belongsToMenuBar(HMENU bar, HMENU menu, int depth = 0)
{
    if (bar == menu)
        return true;
    const Menu* found = menuTable().find(bar);
    // The bar is depth 0 and a menu at depth 9 is still compared above but not searched, so the
    // walk ends even if menus contain one another.
    if (!found || depth > 8)
        return false;
    for (const MenuItem& item : found->items)
        if (item.popup && belongsToMenuBar(item.popup, menu, depth + 1))
            return true;
    return false;
}

// EM_SETSEL carries 16-bit offsets; no field holds more.
constexpr std::size_t LongestEdit = 0xFFFE;

}  // namespace

bool pressAccessible(HWND control)
{
    const AccessibleInfo info = accessibleInfo(control);
    if (!isPressable(info.role) || (info.states & AccessibleDisabled) || !IsWindowVisible(control))
        return false;
    return PostMessage(control, BM_CLICK, 0, 0) != FALSE;
}

bool selectAccessibleItem(HWND list, int index, bool selected)
{
    const AccessibleInfo info = accessibleInfo(list);
    if (info.role != AccessibleRole::List || (info.states & AccessibleDisabled))
        return false;
    if (index < 0 || index >= static_cast<int>(info.items.size()))
        return false;
    const DWORD style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    if (info.states & AccessibleMultiSelectable) {
        // LB_SETSEL takes the flag in wParam and the index in lParam, while LB_SETCARETINDEX takes
        // its index in wParam.
        PostMessage(list, LB_SETSEL, selected ? TRUE : FALSE, index);
        PostMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
    } else {
        PostMessage(list, LB_SETCURSEL, selected ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
    }
    // A list does not notify its parent of a selection set by message, so the notice is posted
    // here, last, so that the parent finds the new selection when it asks.
    if (style & LBS_NOTIFY) {
        const WORD id = static_cast<WORD>(GetWindowLong(list, GWL_ID));
        PostMessage(GetParent(list), WM_COMMAND, id, MAKELPARAM(list, LBN_SELCHANGE));
    }
    return true;
}

bool chooseAccessibleMenuItem(HWND topLevel, HMENU menu, int position)
{
    const HMENU bar = GetMenu(topLevel);
    if (!bar || !belongsToMenuBar(bar, menu))
        return false;
    const Menu* found = menuTable().find(menu);
    if (!found || position < 0 || position >= static_cast<int>(found->items.size()))
        return false;
    const MenuItem& item = found->items[static_cast<std::size_t>(position)];
    if (item.isSeparator() || item.isGrayed() || !IsWindowEnabled(topLevel))
        return false;
    // Queued ahead of the command, so the open menu is told to close first.
    if (menuLoopActive())
        PostMessage(topLevel, WM_CANCELMODE, 0, 0);
    if (item.isPopup()) {
        // Only the bar's pop-ups open from outside; a nested one opens from its parent.
        if (menu != bar)
            return false;
        const unsigned mnemonic = item.mnemonic();
        return PostMessage(topLevel, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(mnemonic)) != FALSE;
    }
    // An lParam of 0 marks the command as coming from a menu rather than a control.
    return PostMessage(topLevel, WM_COMMAND, static_cast<WPARAM>(item.id), 0) != FALSE;
}

bool editAccessibleText(HWND edit, std::size_t start, std::size_t end, const std::u16string& text)
{
    const AccessibleInfo info = accessibleInfo(edit);
    if (info.role != AccessibleRole::TextField || (info.states & (AccessibleDisabled | AccessibleReadOnly)) ||
        !IsWindowVisible(edit) || text.size() > LongestEdit)
        return false;
    // The ends may come in either order and are capped: 9 and 4 select 4 to 9, and 70000 becomes
    // 65534.
    const auto from = static_cast<WORD>(std::min(std::min(start, end), LongestEdit));
    const auto to = static_cast<WORD>(std::min(std::max(start, end), LongestEdit));
    PostMessage(edit, EM_SETSEL, 0, MAKELPARAM(from, to));
    if (text.empty())
        return PostMessage(edit, WM_CLEAR, 0, 0) != FALSE;
    // The first character replaces the selected range and the rest follow it. A character outside
    // the 16-bit range goes as two messages, one for each surrogate.
    for (char16_t unit : text)
        PostMessage(edit, WM_CHAR, unit, 1);
    return true;
}

}  // namespace platform
