/*
 * Turns window messages into changes of one item model and into drawing by one view. A message is
 * offered first to the item messages, then to the selection messages, then to the window and input
 * cases, and what is left goes to the base class. Changes to the items end in itemsChanged(),
 * which refits the layout and the scroll position. Most selection changes go through
 * changeSelection(), which compares the states before and after to decide what to redraw and whom
 * to tell. The input object handles mouse, wheel, timer and keys, and calls back into the same
 * scrolling and selection methods.
 */
#include "controls/ListBoxControl.h"

#include "accessibility/AccessibleEvents.h"
#include "controls/ControlDrawing.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The low word is read as signed, so 0xFFFF arrives as -1, which several messages use for "all" or
// "none". The largest index that fits is therefore 32767.
int indexParameter(std::uintptr_t value) { return static_cast<INT16>(LOWORD(value)); }

}  // namespace

// The two list handlers take the LB_* messages and clear the flag for a message that is not
// theirs. A result alone could not say that, because 0 is also a valid answer, such as the count
// of an empty list.
LRESULT ListBoxControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = true;
    const LRESULT result = handleListMessage(message, wParam, lParam, &handled);
    if (handled)
        return result;
    // The first handler has cleared the flag to get here, and the second one only ever clears it,
    // so it has to be set again.
    handled = true;
    const LRESULT selection = handleSelectionMessage(message, wParam, lParam, &handled);
    if (handled)
        return selection;
    switch (message) {
    case WM_CREATE:
        onCreate();
        return 0;
    case WM_DESTROY:
        // The owner hears about each item while the model still holds its data. The model itself
        // is not emptied here; it goes with the control.
        for (int index = 0; index < m_model.count(); ++index)
            sendDeleteItem(index);
        return Control::handleMessage(message, wParam, lParam);
    case WM_SIZE:
        itemsChanged();
        return 0;
    case WM_VSCROLL:
        onVerticalScroll(wParam, LOWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_MOUSEWHEEL:
        m_input.onWheel(static_cast<INT16>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_input.onMouseDown(lParam, wParam, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        m_input.onMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        m_input.onMouseUp();
        return 0;
    case WM_TIMER:
        m_input.onTimer(wParam);
        return 0;
    case WM_KEYDOWN:
        m_input.onKeyDown(wParam);
        return 0;
    case WM_CHAR:
        m_input.onChar(wParam);
        return 0;
    case WM_SETFOCUS:
        onFocus(FocusChange::Gained);
        return 0;
    case WM_KILLFOCUS:
        onFocus(FocusChange::Lost);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return Control::handleMessage(message, wParam, lParam);
    }
}

// Items: adding, removing, reading.
LRESULT ListBoxControl::handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    const int index = indexParameter(wParam);
    switch (message) {
    case LB_ADDSTRING:
        // Sorting compares texts, so an owner-drawn list without strings adds at the end even with
        // LBS_SORT set.
        return addItem(-1, lParam, (style() & LBS_SORT) && hasStrings() ? Placement::Sorted : Placement::AtIndex);
    case LB_INSERTSTRING:
        // An index equal to the count is allowed and means behind the last item. With 3 items, -1
        // to 3 are accepted and 4 is refused. LBS_SORT plays no part for this message.
        return index < -1 || index > m_model.count() ? LB_ERR : addItem(index, lParam, Placement::AtIndex);
    case LB_DELETESTRING:
        return deleteItem(index);
    case LB_RESETCONTENT:
        return resetContent();
    case LB_GETCOUNT:
        return m_model.count();
    case LB_GETTEXT:
        return getText(index, lParam);
    case LB_GETTEXTLEN:
        if (!m_model.isValid(index))
            return LB_ERR;
        // The length leaves out the terminating zero that getText() also writes, so a caller needs
        // one byte more than this answer. Without strings it is the size of the item data.
        return hasStrings() ? static_cast<LRESULT>(m_model.item(index).text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
        return m_model.isValid(index) ? static_cast<LRESULT>(m_model.item(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!m_model.isValid(index))
            return LB_ERR;
        m_model.setData(index, static_cast<ULONG_PTR>(lParam));
        return LB_OKAY;
    case LB_GETITEMRECT:
        return getItemRect(index, lParam);
    case LB_SETTOPINDEX:
        if (!m_model.isValid(index))
            return LB_ERR;
        scrollTo(index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return m_model.top();
    case LB_SETITEMHEIGHT:
        // One height serves the whole list, so the index in wParam is not looked at. A new height
        // changes how many items fit, hence the new layout.
        m_view.setItemHeight(LOWORD(static_cast<std::uintptr_t>(lParam)));
        itemsChanged();
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return m_view.itemHeight();
    default:
        *handled = false;
        return 0;
    }
}

// Selection, caret and anchor.
LRESULT ListBoxControl::handleSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)
{
    const int index = indexParameter(wParam);
    switch (message) {
    case LB_SETSEL:
        // This message has the flag in wParam and the index in lParam, so the index read at the
        // top is not used here.
        return setSelection(wParam != 0, indexParameter(static_cast<std::uintptr_t>(lParam)));
    case LB_SELITEMRANGE:
        return selectRange(wParam != 0, lParam);
    case LB_GETSEL:
        return m_model.isValid(index) ? (m_model.isSelected(index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return m_model.isMultiple() ? m_model.selectedCount() : LB_ERR;
    case LB_GETSELITEMS:
        return getSelectedItems(wParam, lParam);
    case LB_SETCURSEL:
        return setCurrentSelection(index);
    case LB_GETCURSEL:
        if (m_model.isMultiple())
            return m_model.count() ? m_model.caret() : LB_ERR;
        return m_model.currentSelection();
    case LB_SETCARETINDEX:
        if (!m_model.isValid(index))
            return LB_ERR;
        moveCaret(index);
        ensureVisible(index);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return m_model.caret();
    case LB_SETANCHORINDEX:
        if (!m_model.isValid(index))
            return LB_ERR;
        m_model.setAnchor(index);
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return m_model.anchor();
    default:
        *handled = false;
        return 0;
    }
}

AccessibleInfo ListBoxControl::describe() const
{
    AccessibleInfo info;
    info.role = AccessibleRole::List;
    for (int index = 0; index < m_model.count(); ++index) {
        const ListItem& item = m_model.item(index);
        info.items.push_back(AccessibleItem { hasStrings() ? item.text : accessibleTextFromParent(index),
                                              item.selected, index == m_model.caret() });
    }
    if (m_model.isMultiple())
        info.states |= AccessibleMultiSelectable;
    info.states |= focusAndEnabledStates();
    return info;
}

// Asks the parent for the words of an item that has only data. The text is written into a local
// buffer of 512 bytes, whose last byte is set to zero afterwards, so a parent that fills it
// completely still leaves a terminated string of at most 511 bytes. A parent that answers 0 gives
// an empty text.
std::string ListBoxControl::accessibleTextFromParent(int index) const
{
    char text[512] = {};
    ACCESSIBLEITEMTEXT request;
    request.CtlID = controlId();
    request.hwndItem = window();
    request.itemID = index;
    request.itemData = m_model.item(index).data;
    request.text = text;
    request.textMax = static_cast<int>(sizeof text);
    if (!SendMessage(parent(), WM_GETACCESSIBLEITEMTEXT, controlId(), reinterpret_cast<LPARAM>(&request)))
        return {};
    text[sizeof text - 1] = '\0';
    return text;
}

bool ListBoxControl::sendsCharacters() const
{
    return (style() & LBS_WANTKEYBOARDINPUT) || (isOwnerDrawn() && !(style() & LBS_HASSTRINGS));
}

SelectionMode ListBoxControl::modeFromStyle() const
{
    if (style() & LBS_EXTENDEDSEL)
        return SelectionMode::Extended;
    if (style() & LBS_MULTIPLESEL)
        return SelectionMode::Multiple;
    return SelectionMode::Single;
}

// --- Creation and items ---------------------------------------------------------------

void ListBoxControl::onCreate()
{
    // The mode is taken from the style at creation, and the code here does not read it again.
    // Measuring comes before the layout because the number of items that fit depends on their
    // height.
    m_model.setMode(modeFromStyle());
    measureItems();
    itemsChanged();
}

// Finds the item height in two steps. The font gives a first value, its height plus 2 pixels, so a
// 16 pixel font makes items of 18. An owner-drawn list then offers that value to its parent, and
// whatever the structure holds afterwards is used; a parent that leaves it alone keeps the font's
// height.
void ListBoxControl::measureItems()
{
    HDC hdc = acquireDc();
    TEXTMETRIC metrics;
    if (hdc && GetTextMetrics(hdc, &metrics) && metrics.tmHeight > 0)
        m_view.setItemHeight(metrics.tmHeight + 2);
    releaseDc(hdc);
    if (!isOwnerDrawn())
        return;
    // The owner decides how tall its items are, once, before any is drawn.
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = controlId();
    measure.itemWidth = static_cast<UINT>(clientRect().right);
    measure.itemHeight = static_cast<UINT>(m_view.itemHeight());
    if (HWND owner = parent())
        SendMessage(owner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    m_view.setItemHeight(measure.itemHeight);
}

// The value is a string pointer or the item data itself, depending on hasStrings(). A null pointer
// adds an empty text. With strings the data is not set here; LB_SETITEMDATA does that later. The
// answer is the index where the item ended up, which for a sorted insert the caller cannot know
// beforehand.
LRESULT ListBoxControl::addItem(int index, LPARAM value, Placement placement)
{
    ListItem item;
    if (hasStrings()) {
        const char* text = reinterpret_cast<const char*>(value);
        item.text = text ? text : "";
    } else {
        item.data = static_cast<ULONG_PTR>(value);
    }
    const int added = placement == Placement::Sorted ? m_model.insertSorted(std::move(item)) : m_model.insert(index, std::move(item));
    if (added < 0)
        return LB_ERRSPACE;
    itemsChanged();
    raiseAccessibleEvent(AccessibleEvent::ItemsAdded, window(), added, 1);
    return added;
}

LRESULT ListBoxControl::deleteItem(int index)
{
    if (!m_model.isValid(index))
        return LB_ERR;
    // The owner is told first, because the message carries the item's data and is filled from the
    // model. After remove() the index would name the following item or none.
    sendDeleteItem(index);
    m_model.remove(index);
    itemsChanged();
    raiseAccessibleEvent(AccessibleEvent::ItemsRemoved, window(), index, 1);
    return m_model.count();
}

LRESULT ListBoxControl::resetContent()
{
    // The count is kept because the accessible event after clear() still has to say how many items
    // went. Emptying an empty list raises no event.
    const int removed = m_model.count();
    for (int index = 0; index < removed; ++index)
        sendDeleteItem(index);
    m_model.clear();
    itemsChanged();
    if (removed > 0)
        raiseAccessibleEvent(AccessibleEvent::ItemsRemoved, window(), 0, removed);
    return LB_OKAY;
}

// Lets the owner release what it keeps for an item. Callers must send it before the item leaves
// the model. The IsWindow() check covers destruction, when the parent may already be gone.
void ListBoxControl::sendDeleteItem(int index)
{
    HWND owner = parent();
    if (!isOwnerDrawn() || !owner || !IsWindow(owner))
        return;
    DELETEITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = controlId();
    item.itemID = index;
    item.hwndItem = window();
    item.itemData = m_model.item(index).data;
    SendMessage(owner, WM_DELETEITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

LRESULT ListBoxControl::getText(int index, LPARAM buffer) const
{
    if (!m_model.isValid(index) || buffer == 0)
        return LB_ERR;
    if (!hasStrings()) {
        // Without strings the item is its data.
        *reinterpret_cast<ULONG_PTR*>(buffer) = m_model.item(index).data;
        return sizeof(ULONG_PTR);
    }
    const std::string& text = m_model.item(index).text;
    // The extra byte copies the terminating zero. The message carries no buffer size, so the
    // caller must have made room for the whole text, as LB_GETTEXTLEN reports it, plus one.
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ListBoxControl::getItemRect(int index, LPARAM rect) const
{
    if (!m_model.isValid(index) || rect == 0)
        return LB_ERR;
    *reinterpret_cast<RECT*>(rect) = m_view.itemRect(index);
    return LB_OKAY;
}

LRESULT ListBoxControl::getSelectedItems(WPARAM room, LPARAM buffer) const
{
    if (!m_model.isMultiple())
        return LB_ERR;
    int* out = reinterpret_cast<int*>(buffer);
    const std::vector<int> indices = m_model.selectedIndices();
    // Copies no more than the caller has room for: with 5 items selected and room for 3, the first
    // 3 indices are written and 3 is returned. A null buffer copies nothing and returns 0.
    const std::size_t copied = out ? std::min<std::size_t>(room, indices.size()) : 0;
    std::copy_n(indices.begin(), copied, out);
    return static_cast<LRESULT>(copied);
}

LRESULT ListBoxControl::setSelection(bool select, int index)
{
    // Index -1 stands for every item, so it has to pass the validity check. It changes just the
    // selection and leaves the caret and anchor where they are.
    if (!m_model.isMultiple() || (index != -1 && !m_model.isValid(index)))
        return LB_ERR;
    changeSelection(Origin::Program, [&] {
        if (index == -1) {
            m_model.selectAll(select);
            return;
        }
        m_model.setSelected(index, select);
        // Selecting one item makes it the caret, so the keyboard goes on from there.
        if (select) {
            m_model.setCaret(index);
            m_model.setAnchor(index);
        }
    });
    return LB_OKAY;
}

LRESULT ListBoxControl::selectRange(bool select, LPARAM range)
{
    if (!m_model.isMultiple())
        return LB_ERR;
    const auto packed = static_cast<std::uintptr_t>(range);
    const int first = LOWORD(packed);
    const int last = HIWORD(packed);
    // The ends may come in either order, and the range is accepted when the smaller one names an
    // item. In a list of 4 items, 2 to 5 is accepted and 4 to 6 is refused. An empty list refuses
    // every range.
    if (std::min(first, last) >= m_model.count())
        return LB_ERR;
    changeSelection(Origin::Program, [&] { m_model.selectRange(first, last, select); });
    return LB_OKAY;
}

// An index that names no item, usually -1, clears the selection and still answers LB_ERR, so that
// answer does not mean nothing happened. The caret stays where it was in that case.
LRESULT ListBoxControl::setCurrentSelection(int index)
{
    if (m_model.isMultiple())
        return LB_ERR;
    if (!m_model.isValid(index)) {
        changeSelection(Origin::Program, [&] { m_model.selectAll(false); });
        return LB_ERR;
    }
    changeSelection(Origin::Program, [&] {
        m_model.selectOnly(index);
        m_model.setCaret(index);
    });
    ensureVisible(index);
    return index;
}

// The order matters: the layout is brought up to date before maximumTop() is asked, and the scroll
// bar gets the top index after it has been limited. If the list stood at 8 and removals leave a
// maximum of 5, it moves to 5 instead of showing empty space below the last item.
void ListBoxControl::itemsChanged()
{
    m_view.updateLayout(drawsOwnBorder());
    m_model.setTop(std::min(m_model.top(), m_view.maximumTop()));
    m_view.scrollBar().setPosition(m_model.top());
    invalidate();
}

// --- Painting and scrolling ------------------------------------------------------------------

void ListBoxControl::paint(HDC hdc, const RECT&)
{
    m_view.updateLayout(drawsOwnBorder());
    m_view.paint(hdc, m_focused, m_input.pressedZone());
}

// All scrolling ends here, so callers may pass any number, such as a top minus a whole page. An
// unchanged position returns early and saves a repaint. std::clamp needs its limits in order, so
// maximumTop() must not be negative.
void ListBoxControl::scrollTo(int top)
{
    const int clamped = std::clamp(top, 0, m_view.maximumTop());
    if (clamped == m_model.top())
        return;
    m_model.setTop(clamped);
    m_view.scrollBar().setPosition(clamped);
    invalidate();
}

// Scrolls by the least that brings the item into view. With 5 items to a page and the top at 0,
// index 7 moves the top to 3, so that 3 to 7 are shown. An item already in view changes nothing.
void ListBoxControl::ensureVisible(int index)
{
    if (index < m_model.top())
        scrollTo(index);
    else if (index >= m_model.top() + m_view.pageSize())
        scrollTo(index - m_view.pageSize() + 1);
}

// The position counts only for the two thumb codes; the other codes move relative to the current
// top or go to an end. Limits are left to scrollTo().
void ListBoxControl::onVerticalScroll(WPARAM code, int position)
{
    const int page = m_view.pageSize();
    switch (code) {
    case SB_LINEUP:
        scrollBy(-1);
        break;
    case SB_LINEDOWN:
        scrollBy(1);
        break;
    case SB_PAGEUP:
        scrollBy(-page);
        break;
    case SB_PAGEDOWN:
        scrollBy(page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        scrollTo(position);
        break;
    case SB_TOP:
        scrollTo(0);
        break;
    case SB_BOTTOM:
        scrollTo(m_view.maximumTop());
        break;
    default:
        break;
    }
}


// --- Selection ------------------------------------------------------------------------------

void ListBoxControl::changeSelection(Origin origin, const std::function<void()>& change)
{
    // The states are copied before the change runs and compared by index afterwards. The callback
    // may therefore alter selection, caret and anchor, but must not add or remove items, or the
    // indices would no longer match.
    const std::vector<bool> before = m_model.selectionStates();
    const int caretBefore = m_model.caret();
    change();
    std::vector<int> changed;
    for (int index = 0; index < m_model.count(); ++index) {
        if (before[static_cast<std::size_t>(index)] != m_model.isSelected(index))
            changed.push_back(index);
    }
    redrawItems(changed, ODA_SELECT);
    if (m_model.caret() != caretBefore)
        caretChanged(caretBefore);
    // A caret move alone is enough for the accessible event, but not for LBN_SELCHANGE, which
    // needs a changed item, a change made by the user and LBS_NOTIFY. A program that sets the
    // selection by message gets no notification back.
    if (!changed.empty() || m_model.caret() != caretBefore)
        raiseAccessibleEvent(AccessibleEvent::SelectionChanged, window(), m_model.caret());
    if (origin == Origin::User && !changed.empty() && notifies())
        notifyParent(LBN_SELCHANGE);
}

// Draws the given items at once instead of waiting for a paint, so that an owner-drawn parent
// receives the action that caused it. With redrawing off the whole window is marked for later, and
// a hidden window draws nothing.
void ListBoxControl::redrawItems(const std::vector<int>& indices, UINT action)
{
    if (indices.empty())
        return;
    if (!redrawEnabled()) {
        invalidate();  // remembered until redrawing is on again
        return;
    }
    if (IsWindowVisible(window()))
        m_view.drawItemsNow(indices, action, m_focused, font());
}

// Both the old and the new caret item are redrawn, one to lose the focus mark and one to gain it.
// Without the focus there is nothing to update.
void ListBoxControl::caretChanged(int previous)
{
    if (m_focused)
        redrawItems({ previous, m_model.caret() }, ODA_FOCUS);
}

// Moves the caret without touching the selection, and so without the event and notification of
// changeSelection(). The model is asked again afterwards, since only a caret that really moved
// needs drawing.
void ListBoxControl::moveCaret(int index)
{
    const int previous = m_model.caret();
    m_model.setCaret(index);
    if (m_model.caret() != previous)
        caretChanged(previous);
}

// Takes targets beyond either end, so callers can pass the caret plus or minus a step unchecked:
// in a list of 10, 12 becomes 9. The empty list returns first because its last index would be -1,
// below the lower limit.
void ListBoxControl::keyboardGoTo(int index, SelectionKeys keys)
{
    if (m_model.count() == 0)
        return;
    const int target = std::clamp(index, 0, m_model.count() - 1);
    changeSelection(Origin::User, [&] { m_model.keyTo(target, keys); });
    ensureVisible(target);
}







// --- Focus ------------------------------------------------------------------------------------------





void ListBoxControl::onFocus(FocusChange change)
{
    // The flag is set before anything is drawn, because the drawing below reads it. Losing the
    // focus also ends a drag or a held scroll bar part, which stops the timers and releases the
    // capture. The parent is notified last, when the list already shows its new state.
    const bool gained = change == FocusChange::Gained;
    // The window manager may still report the old focus while it tells us.
    m_focused = gained;
    if (!gained)
        m_input.endDrag();
    if (m_model.count() > 0) {
        redrawItems({ m_model.caret() }, ODA_FOCUS);
    } else if (gained && redrawEnabled() && IsWindowVisible(window())) {
        // An empty owner-drawn list still tells its owner that it has the focus.
        if (HDC hdc = acquireDc()) {
            m_view.drawEmptyFocus(hdc, true);
            releaseDc(hdc);
        }
    }
    // The border wears the accent colour while the list has the focus.
    if (drawsOwnBorder() && redrawEnabled() && IsWindowVisible(window())) {
        if (HDC hdc = acquireDc()) {
            m_view.paintBorder(hdc, gained);
            releaseDc(hdc);
        }
    }
    if (notifies())
        notifyParent(gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

}  // namespace platform
