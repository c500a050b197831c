/*
 * Describes windows and menus for assistive technology from their state at the moment of the call;
 * nothing is cached. describeWindow() asks accessibleInfo() first and works out role, text and
 * states itself only for windows that are not built-in controls. accessibleChildren() sets which
 * children count, and both the message of an alert and the label of a field are found through it,
 * so a change to its filter changes those texts too. Menus are read from the menu table, with the
 * highlight taken from the running menu loop.
 */
#include "accessibility/AccessibleTree.h"

#include "dialogs/OpenDialogs.h"
#include "layer/LayerState.h"
#include "menus/MenuLoop.h"
#include "menus/MenuModel.h"
#include "menus/WindowMenus.h"
#include "platform/Api.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

std::string className(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, static_cast<int>(sizeof name));
    return name;
}

std::string windowText(HWND hwnd)
{
    const int length = GetWindowTextLength(hwnd);
    // One byte more than the text, for the closing null: a text of 5 gets a buffer of 6,
    // GetWindowText() returns 5, and resize() drops the null.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), length + 1)));
    return text;
}

bool isMessageBox(HWND hwnd) { return layer().dialogs && layer().dialogs->boxes.count(hwnd) != 0; }

// A message box's message: the texts of its labels, in order; a message
// wrapped over several labels reads as one.
std::string labelTexts(HWND hwnd)
{
    // Labels "Save changes" and "to the file?" give "Save changes to the file?"; empty labels add
    // no extra space.
    std::string texts;
    for (HWND child : accessibleChildren(hwnd)) {
        const AccessibleInfo info = accessibleInfo(child);
        if (info.role != AccessibleRole::Label || info.text.empty())
            continue;
        if (!texts.empty())
            texts += ' ';
        texts += info.text;
    }
    return texts;
}

AccessibleRole topLevelRole(HWND hwnd, std::string_view windowClass)
{
    if (windowClass == MENU_POPUP_CLASS)
        return AccessibleRole::PopupMenu;
    // Message boxes share the dialog class, so only the layer's table of boxes tells the two
    // apart.
    if (windowClass == DIALOG_CLASS)
        return isMessageBox(hwnd) ? AccessibleRole::Alert : AccessibleRole::Dialog;
    return AccessibleRole::Window;
}

unsigned windowStates(HWND hwnd)
{
    unsigned states = 0;
    if (!IsWindowVisible(hwnd))
        states |= AccessibleInvisible;
    if (!IsWindowEnabled(hwnd))
        states |= AccessibleDisabled;
    if (GetFocus() == hwnd)
        states |= AccessibleFocused;
    if (GetActiveWindow() == hwnd)
        states |= AccessibleActive;
    return states;
}

}  // namespace

AccessibleInfo describeWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return {};
    AccessibleInfo info = accessibleInfo(hwnd);
    // A built-in control has already described itself; only its visibility is added here.
    if (info.role != AccessibleRole::Unknown) {
        if (!IsWindowVisible(hwnd))
            info.states |= AccessibleInvisible;
        return info;
    }
    const std::string windowClass = className(hwnd);
    info.text = windowText(hwnd);
    info.states = windowStates(hwnd);
    // GetParent gives a top-level window's owner, so the style tells.
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
        info.role = AccessibleRole::Pane;
        return info;
    }
    info.role = topLevelRole(hwnd, windowClass);
    if (info.role == AccessibleRole::PopupMenu) {
        // A pop-up has no menu bar to ask for; its menu comes from its level in the menu loop, or
        // is 0 when no level belongs to this window.
        const PopupLevel* level = popupLevelFor(hwnd);
        info.menu = level ? level->menu : 0;
    } else {
        info.menu = GetMenu(hwnd);
    }
    if (info.role == AccessibleRole::Alert)
        info.description = labelTexts(hwnd);
    return info;
}

std::vector<HWND> accessibleChildren(HWND hwnd)
{
    std::vector<HWND> children;
    // Walks the direct children only; a caller that wants the whole tree calls again for each
    // child.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        if (accessibleInfo(child).role == AccessibleRole::Decoration)
            continue;
        children.push_back(child);
    }
    return children;
}

std::vector<HWND> shownAlerts()
{
    std::vector<HWND> alerts;
    if (!layer().dialogs)
        return alerts;
    for (const auto& [box, data] : layer().dialogs->boxes)
        if (IsWindowVisible(box))
            alerts.push_back(box);
    return alerts;
}

std::string fieldLabel(HWND field)
{
    // For a top-level window GetParent() would give the owner, whose children are not its
    // siblings.
    if (!(GetWindowLong(field, GWL_STYLE) & WS_CHILD))
        return {};
    const std::vector<HWND> siblings = accessibleChildren(GetParent(field));
    const auto place = std::find(siblings.begin(), siblings.end(), field);
    // A field that is first has nothing before it, and a hidden field is not in the list at all;
    // either way there is no place - 1 to read. Frames are left out of the list, so label "From:",
    // frame, field still gives "From:".
    if (place == siblings.begin() || place == siblings.end())
        return {};
    const AccessibleInfo before = accessibleInfo(*(place - 1));
    return before.role == AccessibleRole::Label ? before.text : std::string();
}

std::string accessibleName(HWND hwnd, const AccessibleInfo& info)
{
    return info.role == AccessibleRole::TextField ? fieldLabel(hwnd) : info.text;
}

std::vector<AccessibleMenuItem> describeMenu(HMENU handle)
{
    std::vector<AccessibleMenuItem> items;
    const Menu* menu = menuTable().find(handle);
    if (!menu)
        return items;
    // No position equals -1, so without a running menu loop no item is highlighted. The bar has
    // one highlight of its own, while a pop-up is looked up by its handle.
    int highlighted = -1;
    if (MenuLoop* loop = activeMenuLoop())
        highlighted = menu->kind == MenuKind::Bar ? loop->highlightedBarItem() : loop->selectedItemOf(handle);
    for (std::size_t position = 0; position < menu->items.size(); ++position) {
        const MenuItem& item = menu->items[position];
        AccessibleMenuItem described;
        described.separator = item.isSeparator();
        described.name = described.separator ? std::string() : withoutMnemonics(item.label());
        described.shortcut = item.shortcut();
        described.checked = item.isChecked();
        described.disabled = item.isGrayed();
        described.submenu = item.popup;
        // An item that opens a pop-up reports command 0, and its submenu handle is what identifies
        // it.
        described.command = item.isPopup() ? 0 : item.id;
        described.highlighted = static_cast<int>(position) == highlighted;
        items.push_back(std::move(described));
    }
    return items;
}

}  // namespace platform
