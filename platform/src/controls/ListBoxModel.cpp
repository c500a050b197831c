/*
 * Keeps a list's items, selection, caret, anchor and top index consistent while items come and go,
 * and turns gestures into selection changes. The gesture methods first reject an invalid index,
 * then pick a path by mode: select one item, toggle it, or select a range from the anchor. The
 * anchor links one gesture to the next: a plain click sets it, and a later Shift gesture measures
 * from it without moving it. Nothing here draws or notifies, so a caller that needs the changes
 * compares the states from before and after.
 */
#include "controls/ListBoxModel.h"

#include <algorithm>
#include <strings.h>

namespace platform {

int ListBoxModel::insert(int index, ListItem item)
{
    if (count() >= MaximumItems)
        return -1;
    if (index < 0 || index > count())
        index = count();
    // An item arrives unselected, whatever the caller put in its flag.
    item.selected = false;
    m_items.insert(m_items.begin() + index, std::move(item));
    // Skipped for the first item: caret and anchor are 0 then, and 0 >= 0 would shift them to 1,
    // past the only item.
    if (count() > 1) {
        m_caret = shiftedForInsert(m_caret, index);
        m_anchor = shiftedForInsert(m_anchor, index);
    }
    return index;
}

int ListBoxModel::insertSorted(ListItem item)
{
    // Needs a list already in this order. The upper bound puts an equal text after those present:
    // "b" goes into "a", "B", "c" at index 2.
    const auto position = std::upper_bound(m_items.begin(), m_items.end(), item, [](const ListItem& a, const ListItem& b) {
        return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    return insert(static_cast<int>(position - m_items.begin()), std::move(item));
}

void ListBoxModel::remove(int index)
{
    if (!isValid(index))
        return;
    m_items.erase(m_items.begin() + index);
    // A caret on the removed item keeps its index and so names the next item. If that was the last
    // one, clamping steps back: with three items and caret 2, removing item 2 leaves caret 1.
    m_caret = clamped(shiftedForRemove(m_caret, index));
    m_anchor = clamped(shiftedForRemove(m_anchor, index));
    // The top is not shifted, so removing an item above it moves the shown items on by one.
    m_top = clamped(m_top);
}

void ListBoxModel::clear()
{
    m_items.clear();
    m_caret = m_anchor = m_top = 0;
}

bool ListBoxModel::setSelected(int index, bool selected)
{
    if (!isValid(index) || m_items[static_cast<std::size_t>(index)].selected == selected)
        return false;
    m_items[static_cast<std::size_t>(index)].selected = selected;
    return true;
}

void ListBoxModel::selectAll(bool selected)
{
    for (ListItem& item : m_items)
        item.selected = selected;
}

void ListBoxModel::selectRange(int first, int last, bool selected)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    // In an empty list this gives -1 and the loop does not run.
    last = std::min(last, count() - 1);
    for (int i = first; i <= last; ++i)
        m_items[static_cast<std::size_t>(i)].selected = selected;
}

void ListBoxModel::selectOnly(int index)
{
    selectAll(false);
    setSelected(index, true);
}

std::vector<int> ListBoxModel::selectedIndices() const
{
    std::vector<int> indices;
    for (int i = 0; i < count(); ++i) {
        if (item(i).selected)
            indices.push_back(i);
    }
    return indices;
}

int ListBoxModel::selectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const ListItem& i) { return i.selected; }));
}

// With several items selected this is the lowest index.
int ListBoxModel::currentSelection() const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i).selected)
            return i;
    }
    return -1;
}

std::vector<bool> ListBoxModel::selectionStates() const
{
    std::vector<bool> states;
    states.reserve(m_items.size());
    for (const ListItem& item : m_items)
        states.push_back(item.selected);
    return states;
}

void ListBoxModel::clickItem(int index, SelectionKeys keys)
{
    if (!isValid(index))
        return;
    if (m_mode == SelectionMode::Single) {
        selectOnly(index);
    } else if (m_mode == SelectionMode::Multiple) {
        toggle(index);
    } else if (keys.shift) {
        // Returns early to leave the anchor alone. With the anchor at 2, Shift-clicking 5 selects
        // 2 to 5, and Shift-clicking 3 afterwards selects 2 to 3.
        selectFromAnchor(index, keys);
        m_caret = index;
        return;
    } else if (keys.control) {
        toggle(index);
    } else {
        selectOnly(index);
    }
    placeCaretAndAnchor(index);
}

// The anchor stays where the press put it, so without Ctrl an extended selection shrinks again
// when the pointer turns back. A multiple-selection list moves just its caret.
void ListBoxModel::dragTo(int index, SelectionKeys keys)
{
    if (!isValid(index))
        return;
    if (m_mode == SelectionMode::Single)
        selectOnly(index);
    else if (m_mode == SelectionMode::Extended)
        selectFromAnchor(index, keys);
    m_caret = index;
}

void ListBoxModel::keyTo(int index, SelectionKeys keys)
{
    if (!isValid(index))
        return;
    if (m_mode == SelectionMode::Multiple || (m_mode == SelectionMode::Extended && keys.control && !keys.shift)) {
        m_caret = index;
    } else if (m_mode == SelectionMode::Extended && keys.shift) {
        selectFromAnchor(index, keys);
        m_caret = index;
    } else {
        selectOnly(index);
        placeCaretAndAnchor(index);
    }
}

void ListBoxModel::toggleCaretItem(SelectionKeys keys)
{
    if (!isValid(m_caret))
        return;
    if (m_mode == SelectionMode::Single) {
        selectOnly(m_caret);
    } else if (m_mode == SelectionMode::Extended && keys.shift) {
        selectFromAnchor(m_caret, keys);
    } else {
        // Reached in multiple mode, and in extended mode without Shift; the other items keep their
        // state.
        toggle(m_caret);
        m_anchor = m_caret;
    }
}

void ListBoxModel::selectFromAnchor(int index, SelectionKeys keys)
{
    if (!keys.control)
        selectAll(false);
    selectRange(m_anchor, index, true);
}

void ListBoxModel::placeCaretAndAnchor(int index)
{
    m_caret = index;
    m_anchor = index;
}

int ListBoxModel::clamped(int index) const
{
    // The empty list needs its own answer, because std::clamp must not get an upper bound of -1
    // below its lower bound of 0.
    return count() == 0 ? 0 : std::clamp(index, 0, count() - 1);
}

int ListBoxModel::shiftedForInsert(int index, int inserted)
{
    // An item inserted at the index itself pushes the old one down, hence >=. Removal uses >
    // because the next item moves into the gap.
    return index >= inserted ? index + 1 : index;
}

int ListBoxModel::shiftedForRemove(int index, int removed)
{
    return index > removed ? index - 1 : index;
}

}  // namespace platform
