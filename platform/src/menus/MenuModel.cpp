/*
 * Holds all menus in one table keyed by handle, where a pop-up item refers to its submenu by
 * handle and not by pointer. Each step down the tree is therefore a fresh lookup that can fail.
 * The pointers that find and findItem return lead into the table, so they must not be kept past
 * the destruction of that menu.
 */
#include "menus/MenuModel.h"

#include "layer/LayerState.h"
#include "menus/MenuMnemonic.h"
#include "menus/MenuState.h"

namespace platform {

std::string MenuItem::label() const
{
    size_t tab = text.find('\t');
    return tab == std::string::npos ? text : text.substr(0, tab);
}

std::string MenuItem::shortcut() const
{
    size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

unsigned MenuItem::mnemonic() const { return mnemonicOf(label()); }

HMENU MenuTable::create(MenuKind kind)
{
    // Skip handles still in use once the counter has wrapped round.
    while (m_menus.count(m_next) || m_next == 0)
        ++m_next;
    HMENU handle = m_next++;
    m_menus[handle].kind = kind;
    return handle;
}

bool MenuTable::destroy(HMENU menu)
{
    auto it = m_menus.find(menu);
    if (it == m_menus.end())
        return false;
    // The handles are copied out and the menu erased before the recursion. The items are gone
    // after the erase, and a menu that contains itself is then no longer found, which ends the
    // recursion.
    std::vector<HMENU> popups;
    for (const MenuItem& item : it->second.items)
        if (item.isPopup())
            popups.push_back(item.popup);
    m_menus.erase(it);
    for (HMENU popup : popups)
        destroy(popup);
    return true;
}

Menu* MenuTable::find(HMENU menu)
{
    auto it = m_menus.find(menu);
    return it == m_menus.end() ? nullptr : &it->second;
}

void MenuTable::clear() { m_menus.clear(); }

MenuTable::ItemRef MenuTable::findItem(HMENU menu, UINT item, UINT flags)
{
    // An ItemRef without a menu means not found; its item() then gives null.
    if (flags & MF_BYPOSITION) {
        Menu* found = find(menu);
        if (!found || item >= found->items.size())
            return {};
        return { found, static_cast<int>(item) };
    }
    return findCommand(menu, item, 0);
}

MenuTable::ItemRef MenuTable::findCommand(HMENU menu, UINT id, int depth)
{
    // A pop-up that contains itself would recurse for ever; no real menu nests this deep.
    constexpr int deepestNesting = 32;
    Menu* found = find(menu);
    if (!found || depth > deepestNesting)
        return {};
    for (size_t i = 0; i < found->items.size(); ++i) {
        MenuItem& entry = found->items[i];
        // A pop-up item is searched but never matched itself, so its own id cannot be mistaken for
        // a command.
        if (entry.isPopup()) {
            ItemRef nested = findCommand(entry.popup, id, depth + 1);
            if (nested.menu)
                return nested;
        } else if (!entry.isSeparator() && entry.id == id) {
            return { found, static_cast<int>(i) };
        }
    }
    return {};
}

MenuTable& menuTable() { return layer().menus->table; }

// With four items and start 3 the order is 3, 0, 1, 2. An empty menu never enters the loop, so the
// remainder by count is not taken with zero.
int findMnemonic(const Menu& menu, unsigned ch, int start)
{
    unsigned wanted = foldCase(ch);
    int count = static_cast<int>(menu.items.size());
    for (int step = 0; step < count; ++step) {
        int position = (start + step) % count;
        const MenuItem& item = menu.items[position];
        // Items without a mnemonic report 0, so a wanted value of 0 must be refused or it would
        // match them.
        if (!item.isSeparator() && item.mnemonic() == wanted && wanted != 0)
            return position;
    }
    return -1;
}

}  // namespace platform
