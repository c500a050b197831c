/*
 * Turns mouse, wheel, timer and key input into scrolling and selection changes of the list it
 * belongs to. A button press starts either a drag-selection or a scroll bar action, and mouse
 * moves and timers carry it on from the last pointer position until endDrag() clears the state.
 * Keys and characters may go to the parent first, whose answer can replace the default handling.
 * Changes are made through the list's own methods, which do the redrawing and notifying.
 */
#include "controls/ListBoxInput.h"

#include "controls/ListBoxControl.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Both timers run on the list's window, so their numbers must differ for onTimer() to tell them
// apart.
constexpr UINT RepeatTimer = 1;
// While a drag-selection is held above or below the list, the list goes on scrolling.
constexpr UINT DragScrollTimer = 2;
constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatInterval = 60;
constexpr int WheelNotch = 120;
constexpr int LinesPerNotch = 3;
constexpr LRESULT CharHandled = -2;

// The halves are signed because a captured mouse also reports points outside the window: 0xFFFB is
// 5 pixels above or left of it, not 65531 below or right.
POINT pointOf(LPARAM lParam)
{
    const auto packed = static_cast<std::uintptr_t>(lParam);
    return POINT { static_cast<INT16>(LOWORD(packed)), static_cast<INT16>(HIWORD(packed)) };
}

// GetKeyState() puts "down" in the top bit of a signed value, so a held key reads as negative.
bool keyDown(int key) { return GetKeyState(key) < 0; }

SelectionKeys keyboardModifiers() { return SelectionKeys { keyDown(VK_SHIFT), keyDown(VK_CONTROL) }; }

SelectionKeys mouseModifiers(WPARAM keys)
{
    return SelectionKeys { (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0 };
}

}  // namespace

// Binds to the list's model and view, which must therefore be declared before this object in the
// list so that they are constructed first.
ListBoxInput::ListBoxInput(ListBoxControl& list) : m_list(list), m_model(list.m_model), m_view(list.m_view) {}

void ListBoxInput::onTimer(WPARAM id)
{
    if (id == RepeatTimer)
        repeatScrollBarAction();
    else if (id == DragScrollTimer)
        dragSelect();
}

void ListBoxInput::onWheel(int delta)
{
    // Fine-grained wheels send small steps; they add up to whole lines.
    m_wheelRest += delta;
    // One line is worth 120 / 3 = 40 units, so a full notch of 120 scrolls 3 lines. Two steps of
    // 30 give no line and then one, with 20 left for the next step. Division rounds toward zero,
    // so small steps backwards add up the same way.
    const int notches = m_wheelRest / (WheelNotch / LinesPerNotch);
    m_wheelRest -= notches * (WheelNotch / LinesPerNotch);
    m_list.scrollBy(-notches);
}

void ListBoxInput::onMouseDown(LPARAM lParam, WPARAM keys, bool doubleClick)
{
    if (!m_list.hasFocus())
        SetFocus(m_list.window());
    const POINT point = pointOf(lParam);
    m_pointer = point;
    if (m_view.scrollBarShown() && m_view.scrollBar().zoneAt(point) != ScrollBarPart::Zone::None) {
        onScrollBarDown(point);
        return;
    }
    // The capture and the drag flag are set before the item is looked up, so a press on the empty
    // area below the items can still turn into a drag. The modifier keys of the press are kept and
    // hold for the whole drag.
    SetCapture(m_list.window());
    m_selectingByDrag = true;
    m_dragKeys = mouseModifiers(keys);
    const int index = m_view.indexAt(point);
    if (index < 0)
        return;
    // The first click of a double-click has made the selection already.
    if (!doubleClick)
        m_list.changeSelection(ListBoxControl::Origin::User, [&] { m_model.clickItem(index, m_dragKeys); });
    else if (m_list.notifies())
        m_list.notifyParent(LBN_DBLCLK);
}

void ListBoxInput::onMouseMove(LPARAM lParam)
{
    const POINT point = pointOf(lParam);
    m_pointer = point;
    if (m_pressedZone == ScrollBarPart::Zone::Thumb) {
        // Subtracting the grab offset keeps the thumb under the pointer at the spot where it was
        // taken, instead of jumping its top edge there.
        m_list.scrollTo(m_view.scrollBar().positionForThumbTop(point.y - m_thumbGrab));
        return;
    }
    if (m_selectingByDrag)
        dragSelect();
}

// Runs from mouse moves and from the drag timer, and works from the stored pointer position
// because a timer message brings none. In multiple mode each click stands alone, so there is no
// drag and a timer still running is stopped.
void ListBoxInput::dragSelect()
{
    if (!m_selectingByDrag || m_model.count() == 0 || m_model.mode() == SelectionMode::Multiple) {
        KillTimer(m_list.window(), DragScrollTimer);
        return;
    }
    // Past either end the list scrolls one item a move, and on by the timer
    // while the pointer stays out there.
    const RECT& area = m_view.itemsArea();
    const POINT point = m_pointer;
    const bool outside = point.y < area.top || point.y >= area.bottom;
    if (outside)
        SetTimer(m_list.window(), DragScrollTimer, RepeatInterval, nullptr);
    else
        KillTimer(m_list.window(), DragScrollTimer);
    // With the top at 5, items 20 pixels high and the pointer 45 pixels into the area, this gives
    // 5 + 2 = 7. Outside the area the next two branches replace it by the item just out of view,
    // so each call scrolls by one.
    int index = m_model.top() + (point.y - area.top) / m_view.itemHeight();
    if (point.y < area.top)
        index = m_model.top() - 1;
    else if (point.y >= area.bottom)
        index = m_model.top() + m_view.pageSize();
    index = std::clamp(index, 0, m_model.count() - 1);
    // Moving within the item just clicked keeps what the click did (a Ctrl+click
    // may have deselected it); at either end there is nothing more to scroll to.
    if (index == m_model.caret()) {
        KillTimer(m_list.window(), DragScrollTimer);
        return;
    }
    m_list.changeSelection(ListBoxControl::Origin::User, [&] { m_model.dragTo(index, m_dragKeys); });
    m_list.ensureVisible(index);
}

void ListBoxInput::onMouseUp() { endDrag(); }

// Also called when the list loses the focus, so it must work with no drag under way. The capture
// is released only if this window holds it, so that of another window is left alone.
void ListBoxInput::endDrag()
{
    m_selectingByDrag = false;
    KillTimer(m_list.window(), DragScrollTimer);
    if (m_pressedZone != ScrollBarPart::Zone::None) {
        KillTimer(m_list.window(), RepeatTimer);
        m_pressedZone = ScrollBarPart::Zone::None;
        m_list.invalidate();
    }
    if (GetCapture() == m_list.window())
        ReleaseCapture();
}

void ListBoxInput::onScrollBarDown(POINT point)
{
    ScrollBarPart& bar = m_view.scrollBar();
    m_pressedZone = bar.zoneAt(point);
    SetCapture(m_list.window());
    m_list.invalidate();
    if (m_pressedZone == ScrollBarPart::Zone::Thumb) {
        // Kept for onMouseMove(), which moves the thumb by it. The thumb follows the pointer and
        // needs no repeat timer.
        m_thumbGrab = point.y - bar.thumb().top;
        return;
    }
    repeatScrollBarAction();
    // This has to follow the first step, which starts the same timer with the short interval.
    // Setting it again replaces that by the longer first delay, so a brief click scrolls just
    // once.
    SetTimer(m_list.window(), RepeatTimer, FirstRepeatDelay, nullptr);
}

void ListBoxInput::repeatScrollBarAction()
{
    // Held on an arrow or the track, the bar goes on scrolling while the
    // pointer stays on the part it was pressed on.
    if (m_pressedZone == ScrollBarPart::Zone::None || m_view.scrollBar().zoneAt(m_pointer) != m_pressedZone)
        return;
    const int page = m_view.pageSize();
    switch (m_pressedZone) {
    case ScrollBarPart::Zone::LineUp:
        m_list.scrollBy(-1);
        break;
    case ScrollBarPart::Zone::LineDown:
        m_list.scrollBy(1);
        break;
    case ScrollBarPart::Zone::PageUp:
        m_list.scrollBy(-page);
        break;
    case ScrollBarPart::Zone::PageDown:
        m_list.scrollBy(page);
        break;
    default:
        return;
    }
    SetTimer(m_list.window(), RepeatTimer, RepeatInterval, nullptr);
}

void ListBoxInput::onKeyDown(WPARAM key)
{
    if ((m_list.style() & LBS_WANTKEYBOARDINPUT) && askParentAboutKey(WM_VKEYTOITEM, key))
        return;
    const int caret = m_model.caret();
    // A page step keeps one item of the old page in view: with 10 to a page it moves by 9. The
    // minimum of 1 keeps the keys working in a list that shows a single item.
    const int step = std::max(1, m_view.pageSize() - 1);
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        m_list.keyboardGoTo(caret - 1, keyboardModifiers());
        break;
    case VK_DOWN:
    case VK_RIGHT:
        m_list.keyboardGoTo(caret + 1, keyboardModifiers());
        break;
    case VK_PRIOR:
        m_list.keyboardGoTo(caret - step, keyboardModifiers());
        break;
    case VK_NEXT:
        m_list.keyboardGoTo(caret + step, keyboardModifiers());
        break;
    case VK_HOME:
        m_list.keyboardGoTo(0, keyboardModifiers());
        break;
    case VK_END:
        m_list.keyboardGoTo(m_model.count() - 1, keyboardModifiers());
        break;
    default:
        break;
    }
}

void ListBoxInput::onChar(WPARAM character)
{
    if (m_list.sendsCharacters() && askParentAboutKey(WM_CHARTOITEM, character))
        return;
    defaultCharacter(character);
}

// Returns true when the key needs no more handling here. An index as answer moves there as a plain
// key would, with no Shift or Control, and keyboardGoTo() limits it to the list. Other negative
// answers, and a list without a parent, leave the key to the default.
bool ListBoxInput::askParentAboutKey(UINT message, WPARAM key)
{
    HWND owner = m_list.parent();
    if (!owner)
        return false;
    const LRESULT answer = SendMessage(owner, message, key, MAKELPARAM(m_list.window(), static_cast<WORD>(m_model.caret())));
    if (answer == CharHandled)
        return true;
    if (answer >= 0) {
        m_list.keyboardGoTo(static_cast<int>(answer), SelectionKeys {});
        return true;
    }
    return false;
}

void ListBoxInput::defaultCharacter(WPARAM character)
{
    if (character == ' ') {
        m_list.changeSelection(ListBoxControl::Origin::User, [&] { m_model.toggleCaretItem(keyboardModifiers()); });
        return;
    }
    // Control characters such as Enter or Backspace also arrive as characters and must not start a
    // search.
    if (!m_list.hasStrings() || character < 0x20 || m_model.count() == 0)
        return;
    // A letter goes to the next item that starts with it, round the end.
    const std::string typed = utf8::encode(character);
    auto startsWithTyped = [&](const std::string& text) {
        // A single byte is compared without regard to case. A longer UTF-8 sequence has to match
        // byte for byte, since std::tolower() works on single bytes.
        if (typed.size() == 1)
            return !text.empty() && std::tolower(static_cast<unsigned char>(text[0])) ==
                                        std::tolower(static_cast<unsigned char>(typed[0]));
        return text.compare(0, typed.size(), typed) == 0;
    };
    // The search starts after the selected caret item, or at the caret itself
    // while it is not selected (a list nobody has touched yet).
    const int first = m_model.caret() + (m_model.isSelected(m_model.caret()) ? 1 : 0);
    for (int step = 0; step < m_model.count(); ++step) {
        // The remainder carries the search round the end: with 5 items and the last one selected,
        // it starts at 5 % 5 = 0. Each item is tried once, the selected caret item last, so typing
        // the same letter again steps through the matches.
        const int index = (first + step) % m_model.count();
        if (startsWithTyped(m_model.item(index).text)) {
            m_list.keyboardGoTo(index, SelectionKeys {});
            return;
        }
    }
}

}  // namespace platform
