/*
 * Keeps the window records by handle and their stacking order. Records live in a map that owns
 * them, while order is held in separate handle lists, one for the top-level windows and one in
 * each parent. A window therefore needs add and then insert, and on its way out unlink and then
 * remove. The tree walks climb through parent handles and end when find returns null for 0.
 */
#include "windows/WindowTable.h"

#include "layer/LayerState.h"

#include <algorithm>

namespace platform {

WindowRecord* findWindow(HWND hwnd) { return layer().windows.find(hwnd); }

WindowRecord* WindowTable::find(HWND hwnd) const
{
    if (hwnd == 0)
        return nullptr;
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// The record is allocated on its own, so references to it stay valid while other windows come and
// go.
WindowRecord& WindowTable::add(HWND hwnd)
{
    auto record = std::make_unique<WindowRecord>();
    record->handle = hwnd;
    WindowRecord& w = *record;
    m_windows[hwnd] = std::move(record);
    return w;
}

void WindowTable::remove(HWND hwnd) { m_windows.erase(hwnd); }

void WindowTable::clear()
{
    m_windows.clear();
    m_topLevels.clear();
}

std::vector<HWND>& WindowTable::siblingsOf(const WindowRecord& w)
{
    if (w.isTopLevel())
        return m_topLevels;
    // The parent must still be in the table, as the result of find is used unchecked.
    return find(w.parent)->children;
}

void WindowTable::insert(WindowRecord& w, Place place)
{
    std::vector<HWND>& siblings = siblingsOf(w);
    if (!w.isTopLevel()) {
        siblings.insert(place == Place::Top ? siblings.begin() : siblings.end(), w.handle);
        return;
    }
    // Topmost windows form a group above the others.
    auto firstPlain = std::find_if(siblings.begin(), siblings.end(),
                                   [this](HWND h) { return !find(h)->topmost; });
    // With topmost A and B above plain C and D, firstPlain points at C: a topmost window sent to
    // the bottom and a plain one sent to the top both land between B and C.
    if (w.topmost)
        siblings.insert(place == Place::Top ? siblings.begin() : firstPlain, w.handle);
    else
        siblings.insert(place == Place::Top ? firstPlain : siblings.end(), w.handle);
}

void WindowTable::unlink(WindowRecord& w)
{
    std::vector<HWND>& siblings = siblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

void WindowTable::placeAfter(WindowRecord& w, HWND after)
{
    std::vector<HWND>& siblings = siblingsOf(w);
    auto it = std::find(siblings.begin(), siblings.end(), after);
    if (it == siblings.end() || after == w.handle)
        return;
    unlink(w);
    // unlink shifts the entries, so the earlier iterator can no longer be used and the position is
    // searched again.
    it = std::find(siblings.begin(), siblings.end(), after);
    siblings.insert(it + 1, w.handle);
}

WindowRecord* WindowTable::topLevelOf(HWND hwnd) const
{
    WindowRecord* w = find(hwnd);
    while (w && !w->isTopLevel())
        w = find(w->parent);
    return w;
}

bool WindowTable::isShown(const WindowRecord& w) const
{
    for (const WindowRecord* at = &w; at; at = find(at->parent)) {
        if (!at->isVisibleFlag())
            return false;
    }
    return true;
}

bool WindowTable::isWithin(HWND hwnd, HWND ancestor) const
{
    // Starts at the window itself, so a window counts as being within itself.
    for (const WindowRecord* at = find(hwnd); at; at = find(at->parent)) {
        if (at->handle == ancestor)
            return true;
    }
    return false;
}

void WindowTable::forEachInTree(HWND hwnd, const std::function<void(WindowRecord&)>& visit) const
{
    WindowRecord* w = find(hwnd);
    if (!w)
        return;
    // visit must not remove this window, whose children are read right afterwards. Children it
    // removes are skipped by the lookup in the recursion.
    visit(*w);
    std::vector<HWND> children = w->children;  // visit may change the tree
    for (HWND child : children)
        forEachInTree(child, visit);
}

}  // namespace platform
