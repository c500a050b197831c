// The items of a list box and its selection, apart from any window: the
// item texts and data, which items are selected, the caret (the item with
// the keyboard focus), the anchor that Shift extends from, and the top item.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

namespace platform {

enum class SelectionMode {
    Single,     // at most one item, the current selection
    Multiple,   // a click toggles one item
    Extended,   // a click selects one item, Shift and Ctrl extend and add
};

// The modifier keys held during a click or a key press.
struct SelectionKeys {
    bool shift = false;
    bool control = false;
};

struct ListItem {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
};

class ListBoxModel {
public:
    // Indices travel as 16-bit values, so this many items at most.
    static constexpr int MaximumItems = 0x7FFF;

    SelectionMode mode() const { return m_mode; }
    void setMode(SelectionMode mode) { m_mode = mode; }
    bool isMultiple() const { return m_mode != SelectionMode::Single; }

    int count() const { return static_cast<int>(m_items.size()); }
    bool isValid(int index) const { return index >= 0 && index < count(); }
    const ListItem& item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void setData(int index, ULONG_PTR data) { m_items[static_cast<std::size_t>(index)].data = data; }

    // Inserts before index (-1 or count: at the end); returns where it went,
    // -1 when the list is full.
    int insert(int index, ListItem item);
    // Inserts in the order of the texts, compared without regard to case.
    int insertSorted(ListItem item);
    void remove(int index);
    void clear();

    bool isSelected(int index) const { return isValid(index) && item(index).selected; }
    // False when the state was already so.
    bool setSelected(int index, bool selected);
    void selectAll(bool selected);
    // Sets every item from first to last (either order) and leaves the others.
    void selectRange(int first, int last, bool selected);
    // Only this item selected (none for an invalid index).
    void selectOnly(int index);
    std::vector<int> selectedIndices() const;
    int selectedCount() const;
    // The one selected item of a single-selection list, or -1.
    int currentSelection() const;
    // Every item's state, to see afterwards which ones an operation changed.
    std::vector<bool> selectionStates() const;

    // What the user's gestures do to the selection, as the mode has it.
    // A click on an item: single selects it, multiple toggles it, extended
    // selects it alone, with Ctrl toggles it, with Shift selects from the anchor.
    void clickItem(int index, SelectionKeys keys);
    // The pointer moved on to an item with the button still held.
    void dragTo(int index, SelectionKeys keys);
    // The keyboard moved the caret to an item: single and extended lists
    // select it (extended ones extend from the anchor with Shift and only
    // move the caret with Ctrl), multiple lists move the caret only.
    void keyTo(int index, SelectionKeys keys);
    // Space on the caret item.
    void toggleCaretItem(SelectionKeys keys);

    int caret() const { return m_caret; }
    void setCaret(int index) { m_caret = clamped(index); }
    int anchor() const { return m_anchor; }
    void setAnchor(int index) { m_anchor = clamped(index); }
    int top() const { return m_top; }
    void setTop(int index) { m_top = clamped(index); }

private:
    int clamped(int index) const;
    void toggle(int index) { setSelected(index, !isSelected(index)); }
    // Extended selection with Shift: anchor to index, alone or added (Ctrl).
    void selectFromAnchor(int index, SelectionKeys keys);
    void placeCaretAndAnchor(int index);
    // An index that stood after a removed or inserted item moves with it.
    static int shiftedForInsert(int index, int inserted);
    static int shiftedForRemove(int index, int removed);

    SelectionMode m_mode = SelectionMode::Single;
    std::vector<ListItem> m_items;
    int m_caret = 0;
    int m_anchor = 0;
    int m_top = 0;
};

}  // namespace platform
