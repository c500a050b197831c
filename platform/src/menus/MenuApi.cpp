// The menu functions of platform/Menu.h that work on the model alone.
#include "menus/MenuLoop.h"
#include "menus/MenuModel.h"

#include <cstring>
#include "platform/Resources.h"

using platform::Menu;
using platform::MenuItem;
using platform::MenuKind;
using platform::menuTable;

namespace {

constexpr UINT noSuchItem = static_cast<UINT>(-1);
// The flags an item stores. Bits outside this mask, such as MF_BYPOSITION, say how a call is meant
// and are dropped by AppendMenu.
constexpr UINT stateFlags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_HELP;

// Builds the menu depth first: a nested pop-up is created and filled before it is attached,
// because AppendMenu refuses a pop-up handle that the table doesn't hold.
void appendTemplateItems(HMENU menu, const std::vector<MenuTemplateItem>& items)
{
    for (const MenuTemplateItem& item : items) {
        // An item with children counts as a pop-up even without the flag, and a flagged item
        // without children gets an empty pop-up.
        if ((item.flags & MF_POPUP) || !item.popup.empty()) {
            HMENU popup = CreatePopupMenu();
            appendTemplateItems(popup, item.popup);
            AppendMenu(menu, (item.flags & ~MF_END) | MF_POPUP, popup, item.text);
        } else {
            AppendMenu(menu, item.flags & ~MF_END, item.id, item.text);
        }
    }
}

}  // namespace

HMENU CreateMenu() { return menuTable().create(MenuKind::Bar); }

HMENU CreatePopupMenu() { return menuTable().create(MenuKind::Popup); }

BOOL DestroyMenu(HMENU menu) { return menuTable().destroy(menu); }

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text)
{
    Menu* target = menuTable().find(menu);
    if (!target)
        return FALSE;
    // With MF_POPUP the id is a menu handle: it must be in the table already and must not be the
    // menu itself.
    if ((flags & MF_POPUP) && (id == menu || !menuTable().find(id)))
        return FALSE;
    MenuItem item;
    item.flags = flags & stateFlags;
    if (!(flags & MF_SEPARATOR))
        item.text = text ? text : "";
    if (flags & MF_POPUP)
        item.popup = id;
    item.id = id;
    // The push may move the stored items, so no reference to an item of this menu may be held
    // across it.
    target->items.push_back(std::move(item));
    platform::menuContentChanged(menu);
    return TRUE;
}

HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
    const std::vector<MenuTemplateItem>* items = FindMenuResource(name);
    if (!items)
        return 0;
    HMENU bar = CreateMenu();
    appendTemplateItems(bar, *items);
    return bar;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* found = menuTable().find(menu);
    if (!found || position < 0 || position >= static_cast<int>(found->items.size()))
        return 0;
    return found->items[position].popup;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* found = menuTable().find(menu);
    return found ? static_cast<int>(found->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* found = menuTable().find(menu);
    if (!found || position < 0 || position >= static_cast<int>(found->items.size()))
        return noSuchItem;
    const MenuItem& item = found->items[position];
    return item.isPopup() ? noSuchItem : item.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem* found = menuTable().findItem(menu, item, flags).item();
    if (!found) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    // Without a buffer the full length comes back, not counting the terminator.
    if (!buffer || size <= 0)
        return static_cast<int>(found->text.size());
    // One byte is kept for the terminator: with size 5, "Open file" is cut to "Open" and 4 is
    // returned.
    size_t copied = std::min(found->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, found->text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    // The same flags steer the lookup and carry the new check state.
    auto ref = menuTable().findItem(menu, item, flags);
    MenuItem* found = ref.item();
    if (!found)
        return noSuchItem;
    UINT previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    platform::menuContentChanged(menu);
    return previous;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    auto ref = menuTable().findItem(menu, item, flags);
    MenuItem* found = ref.item();
    if (!found)
        return noSuchItem;
    constexpr UINT enableFlags = MF_GRAYED | MF_DISABLED;
    UINT previous = found->flags & enableFlags;
    // Both bits are replaced together, so MF_ENABLED, which is zero, clears gray and disabled
    // alike.
    found->flags = (found->flags & ~enableFlags) | (flags & enableFlags);
    platform::menuContentChanged(menu);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* found = menuTable().findItem(menu, item, flags).item();
    if (!found)
        return noSuchItem;
    UINT state = found->flags & stateFlags;
    if (found->isPopup()) {
        Menu* popup = menuTable().find(found->popup);
        UINT count = popup ? static_cast<UINT>(std::min<size_t>(popup->items.size(), 0xFF)) : 0;
        // The item count takes the second byte, so flags above 0xFF are masked off first and the
        // count stops at 255. A pop-up of three items without other flags gives 0x310.
        state = static_cast<UINT>((count << 8) | (state & 0xFF) | MF_POPUP);
    }
    return state;
}
