/*
 * Turns window messages into the state of a button and draws the button from that state.
 * handleMessage sends mouse, keyboard and focus input through a tracked press that ends in click,
 * while the BM_ messages reach the check, the pushed state and the style directly. Two flags
 * describe a press: m_pushed is what programs and accessibility are told, m_pushedLook is what the
 * paint methods draw. The second may outlast the first, and the registry's lingeringButton slot
 * records the button where it does, so that another button can end it. The kind comes from the
 * window style and steers input, dialog codes and painting alike.
 */
#include "controls/ButtonControl.h"

#include "accessibility/AccessibleEvents.h"
#include "controls/ControlDrawing.h"
#include "controls/ControlRegistry.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform {
namespace {

// WM_NCHITTEST: the mouse goes on to the window below (group boxes).
constexpr LRESULT HitTransparent = -1;
// Room between a check box or radio mark and its text.
constexpr int MarkGap = 5;
// The shortest time a pressed look stays on the screen: some four frames,
// so that a flash is seen, short enough not to lag behind typing.
constexpr DWORD MinimumPressedLookMs = 60;
// Used both as the id of the real timer and as the wParam of the WM_TIMER that setPushed sends to
// another button, so both end the linger along the same path in handleMessage.
constexpr UINT PressedLookTimer = 0xB17;

// Returns a reference into the current registry, so that callers can set and clear the slot as
// well as read it. Zero means that no button's look is waiting for its timer.
HWND& lingering() { return ControlRegistry::current().lingeringButton; }

// The class is checked before the style because the low style bits mean something else in other
// window classes; an edit field could carry the same bit pattern.
bool isAutoRadio(HWND hwnd)
{
    // A longer class name is cut to 15 characters, which cannot turn it into "Button". The
    // comparison ignores case, as window class names do.
    char className[16] = {};
    if (GetClassName(hwnd, className, sizeof className) <= 0 || strcasecmp(className, "Button") != 0)
        return false;
    // Only the automatic type counts. Plain BS_RADIOBUTTON siblings are left alone, since their
    // program sets their checks itself.
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void shiftRect(RECT& rect, int dx, int dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

bool hasGroupStyle(HWND hwnd) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_GROUP) != 0; }

}  // namespace

// Works from the current style on each call and keeps no copy, so a BM_SETSTYLE takes effect at
// once, for instance when a dialog moves the default button. Types without a case here are treated
// as plain push buttons.
ButtonControl::Kind ButtonControl::kind() const
{
    switch (typeBits()) {
    case BS_DEFPUSHBUTTON:
        return Kind::DefaultPush;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::GroupBox;
    case BS_OWNERDRAW:
        return Kind::OwnerDraw;
    default:
        return Kind::Push;
    }
}

bool ButtonControl::isAutomatic() const
{
    const DWORD type = typeBits();
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

LRESULT ButtonControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A group box is only decoration: it takes no clicks or keys and lets the mouse through.
    const bool takesInput = kind() != Kind::GroupBox;
    switch (message) {
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        setCheck(wParam);
        return 0;
    case BM_GETSTATE:
        // The check value fills the low two bits and the others are added above it: checked (1),
        // pushed (4) and focused (8) give 13. This reports m_pushed, so a look that merely lingers
        // does not count as pushed.
        return m_check | (m_pushed ? BST_PUSHED : 0) | (hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return setStyle(wParam, lParam != 0);
    case BM_CLICK:
        // Goes straight to click without a pushed state in between, so there is no pressed look
        // and no change of focus here.
        if (takesInput && isEnabled())
            click();
        return 0;
    case WM_GETDLGCODE:
        return dialogCode();
    case WM_NCHITTEST:
        return takesInput ? Control::handleMessage(message, wParam, lParam) : HitTransparent;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A quick second click is a second click, not something else: a
        // number pad button pressed twice types its digit twice.
        if (takesInput)
            onMouseDown();
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        onMouseUp(lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && takesInput && !(lParam & KF_REPEAT))
            onKeyDown(wParam);
        return 0;
    case WM_KEYUP:
        onKeyUp(wParam);
        return 0;
    case WM_SETFOCUS:
        onFocus(FocusChange::Gained);
        return 0;
    case WM_KILLFOCUS:
        onFocus(FocusChange::Lost);
        return 0;
    case WM_TIMER:
        // Arrives from the timer or, sent directly, from another button that has just been pushed.
        // Other timer ids go on to the base.
        if (wParam == PressedLookTimer) {
            releaseLookNow();
            return 0;
        }
        return Control::handleMessage(message, wParam, lParam);
    case WM_ENABLE:
        if (!wParam) {
            // Releasing the push may start the linger timer, so the look is ended explicitly
            // afterwards; a disabled button should not go on looking pressed. The base then
            // schedules the repaint in the disabled colours.
            setPushed(false);
            releaseLookNow();
        }
        return Control::handleMessage(message, wParam, lParam);
    case WM_DESTROY:
        // The slot must not keep the handle of a destroyed window, or the next button pushed would
        // send its message there.
        if (lingering() == window())
            lingering() = 0;
        return Control::handleMessage(message, wParam, lParam);
    default:
        return Control::handleMessage(message, wParam, lParam);
    }
}

// Reports the logical state, m_pushed and m_check, and not the lingering look. Owner-drawn buttons
// count as push buttons, because only their painting differs.
AccessibleInfo ButtonControl::describe() const
{
    AccessibleInfo info;
    switch (kind()) {
    case Kind::CheckBox:
        info.role = AccessibleRole::CheckBox;
        break;
    case Kind::Radio:
        info.role = AccessibleRole::RadioButton;
        break;
    case Kind::GroupBox:
        info.role = AccessibleRole::GroupBox;
        break;
    default:
        info.role = AccessibleRole::PushButton;
        break;
    }
    info.text = withoutMnemonics(text());
    if (m_check == BST_CHECKED)
        info.states |= AccessibleChecked;
    if (m_check == BST_INDETERMINATE)
        info.states |= AccessibleMixed;
    if (m_pushed)
        info.states |= AccessiblePressed;
    if (kind() == Kind::DefaultPush)
        info.states |= AccessibleDefault;
    info.states |= focusAndEnabledStates();
    return info;
}

// Tells the dialog manager how to treat the button: which one is the default that Enter presses,
// which may become it, and which are radio buttons for the arrow keys. A group box answers as
// static text, so it is passed over.
LRESULT ButtonControl::dialogCode() const
{
    switch (kind()) {
    case Kind::DefaultPush:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case Kind::Push:
    case Kind::OwnerDraw:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case Kind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::GroupBox:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// Changes the state at once but may leave the look behind. Repeated calls with the same value
// return early, so dragging about inside the button raises no further events and does not restart
// the clock.
void ButtonControl::setPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    // Set before the event goes out, so that a listener asking back gets the new state, and before
    // releaseLookNow, which refuses to act while m_pushed is still true.
    m_pushed = pushed;
    raiseAccessibleEvent(AccessibleEvent::StateChanged, window());
    if (pushed) {
        // One button at a time looks pressed: the one before lets go now.
        if (lingering() && lingering() != window())
            SendMessage(lingering(), WM_TIMER, PressedLookTimer, 0);
        // A new press during this button's own linger starts afresh: the old timer goes and the
        // shortest time is counted again from now.
        KillTimer(window(), PressedLookTimer);
        m_pushedLook = true;
        m_pushedAt = GetTickCount();
        // Painted with the rest of what the program changes: a program
        // flashes a button by pushing and releasing it in one go, and the
        // pressed look lingers (below) until it has been on the screen.
        invalidate();
        return;
    }
    // The unsigned difference stays right when the tick count wraps around. Released 15 ms after
    // the push, the look gets a timer for the remaining 45 ms; released after 80 ms, it ends at
    // once. If no timer can be had, the look also ends at once, so it cannot get stuck.
    const DWORD shown = GetTickCount() - m_pushedAt;
    if (m_pushedLook && shown < MinimumPressedLookMs
        && SetTimer(window(), PressedLookTimer, MinimumPressedLookMs - shown, nullptr)) {
        lingering() = window();
        return;
    }
    releaseLookNow();
}

// Ends the linger from any state: timer, slot and look are cleared together. Calling it when
// nothing lingers does no harm.
void ButtonControl::releaseLookNow()
{
    KillTimer(window(), PressedLookTimer);
    if (lingering() == window())
        lingering() = 0;
    // A button pushed again keeps its look. This matters for a WM_TIMER that was already queued
    // when the new press killed the timer.
    if (!m_pushedLook || m_pushed)
        return;
    m_pushedLook = false;
    // Also when the next button is pushed: a typed key's change is
    // painted before either.
    invalidate();
}

// Does nothing for kinds without a check, so m_check stays unchecked on a button that has been a
// push button from the start. It does not notify the parent, which hears only of clicks.
void ButtonControl::setCheck(UINT check)
{
    if (kind() != Kind::CheckBox && kind() != Kind::Radio)
        return;
    const bool threeState = typeBits() == BS_3STATE || typeBits() == BS_AUTO3STATE;
    // Three-state buttons clamp, so 7 becomes indeterminate (2). Two-state buttons take any value
    // but zero as checked, so 2 becomes 1.
    const UINT value = threeState ? std::min<UINT>(check, BST_INDETERMINATE) : (check ? BST_CHECKED : BST_UNCHECKED);
    if (value == m_check)
        return;
    m_check = value;
    raiseAccessibleEvent(AccessibleEvent::StateChanged, window());
    invalidate();
}

LRESULT ButtonControl::setStyle(WPARAM newStyle, bool redraw)
{
    // The button's own style bits are the low word; the window styles stay.
    const DWORD combined = (style() & 0xFFFF0000u) | newStyle;
    SetWindowLong(window(), GWL_STYLE, static_cast<LONG>(combined));
    if (redraw)
        invalidate();
    return 0;
}

// The check is settled before the parent is told, so a BN_CLICKED handler that reads it finds the
// new value. The non-automatic kinds leave the change to that handler.
void ButtonControl::click()
{
    switch (typeBits()) {
    case BS_AUTOCHECKBOX:
        setCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Goes round in the order unchecked (0), checked (1), indeterminate (2) and back to
        // unchecked.
        setCheck((m_check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        setCheck(BST_CHECKED);
        uncheckOtherRadiosOfGroup();
        break;
    default:
        break;
    }
    // Comes last because the parent's handler runs inside this call and may do anything to the
    // button; no member is used after it.
    notifyParent(BN_CLICKED);
}

// With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C walks back to A, then visits A,
// B and C and stops at D. Without a WS_GROUP before the button, the group starts at the first
// sibling.
void ButtonControl::uncheckOtherRadiosOfGroup()
{
    // The group runs from the nearest sibling with WS_GROUP at or before this
    // button up to the next sibling with WS_GROUP.
    HWND first = window();
    while (!hasGroupStyle(first)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The first window normally carries WS_GROUP itself and must not end the walk it starts.
        if (sibling != first && hasGroupStyle(sibling))
            break;
        // BM_SETCHECK only sets the check, so the siblings neither notify the parent nor start a
        // walk of their own. One that is already unchecked returns without a repaint.
        if (sibling != window() && isAutoRadio(sibling))
            SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// While the mouse is captured, the point can lie left of or above the button, and its coordinates
// are then negative. They are packed as 16-bit halves, so the cast to INT16 is needed: 0xFFFF must
// read as -1, not 65535. The right and bottom edges lie outside.
bool ButtonControl::containsPoint(LPARAM point) const
{
    const int x = static_cast<INT16>(LOWORD(static_cast<std::uintptr_t>(point)));
    const int y = static_cast<INT16>(HIWORD(static_cast<std::uintptr_t>(point)));
    const RECT client = clientRect();
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// Starts the press that onMouseMove follows and onMouseUp or a loss of focus ends. The capture
// makes sure that the release arrives here even when the mouse has left the button.
void ButtonControl::onMouseDown()
{
    if (!hasFocus())
        SetFocus(window());
    SetCapture(window());
    m_tracking = true;
    setPushed(true);
}

// Dragging out of the button lets it up and dragging back presses it again, while tracking goes
// on, so the user can still change their mind before letting go.
void ButtonControl::onMouseMove(LPARAM point)
{
    if (m_tracking)
        setPushed(containsPoint(point));
}

// A release without a press that began here is ignored. Tracking, capture and pushed state are all
// cleared before click, so the parent's handler finds a button at rest and may open a dialog or
// take the capture itself.
void ButtonControl::onMouseUp(LPARAM point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    const bool inside = containsPoint(point);
    ReleaseCapture();
    setPushed(false);
    if (inside)
        click();
}

// The caller lets only the space bar through, so the key itself is not looked at.
void ButtonControl::onKeyDown(WPARAM)
{
    m_spaceDown = true;
    setPushed(true);
}

// Needs the matching key press: space that went down in another window and is released here does
// not click.
void ButtonControl::onKeyUp(WPARAM key)
{
    if (key != VK_SPACE || !m_spaceDown)
        return;
    m_spaceDown = false;
    setPushed(false);
    click();
}

// The focus frame is part of the painting, so gaining and losing the focus both repaint.
void ButtonControl::onFocus(FocusChange change)
{
    if (change == FocusChange::Lost) {
        // A press that loses the focus half-way is no click.
        if (m_tracking && GetCapture() == window())
            ReleaseCapture();
        // With both flags cleared, a mouse or key release that still arrives finds no press to
        // complete. The capture is given up only if it is still ours, so that another window's
        // capture survives.
        m_tracking = false;
        m_spaceDown = false;
        setPushed(false);
    }
    invalidate();
}

// --- Painting ---------------------------------------------------------------------

void ButtonControl::paint(HDC hdc, const RECT& client)
{
    const ControlDrawing drawing(hdc);
    switch (kind()) {
    case Kind::CheckBox:
    case Kind::Radio:
        paintMark(drawing, client);
        break;
    case Kind::GroupBox:
        paintGroupBox(drawing, client);
        break;
    case Kind::OwnerDraw:
        paintOwnerDraw(hdc, client);
        break;
    default:
        paintPush(drawing, client);
        break;
    }
}

void ButtonControl::paintPush(const ControlDrawing& drawing, const RECT& client) const
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF accent = GetSysColor(COLOR_HIGHLIGHT);
    drawing.fill(client, m_pushedLook ? ControlDrawing::blend(face, shadow, 40) : face);
    // The default button wears the accent colour, two pixels strong, so that
    // Enter's target shows at a glance.
    if (kind() == Kind::DefaultPush)
        drawing.frame(client, accent, 2);
    else
        drawing.frame(client, shadow, 1);
    RECT label = ControlDrawing::inset(client, 2, 1);
    // The label moves a pixel down and to the right with the pressed look, as if the face had
    // sunk.
    if (m_pushedLook)
        shiftRect(label, 1, 1);
    const COLORREF textColor = isEnabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawing.text(label, text(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, textColor);
    if (hasFocus())
        drawing.focusFrame(ControlDrawing::inset(client, 3, 3), GetSysColor(COLOR_BTNTEXT));
}

void ButtonControl::paintMark(const ControlDrawing& drawing, const RECT& client) const
{
    drawing.fillWithBrush(client, ControlDrawing::parentBackground(window()));
    TEXTMETRIC metrics;
    GetTextMetrics(drawing.dc(), &metrics);
    const int height = client.bottom - client.top;
    // The mark grows with the font but keeps at least 11 pixels, unless the control is lower than
    // that. An ascent of 12 in a control 20 high gives 13, placed 3 pixels from the top; a control
    // 8 high gets a mark of 8.
    const int size = std::max(1, std::min(height, std::max(11, metrics.tmAscent + 1)));
    const bool markOnRight = (style() & BS_LEFTTEXT) != 0;
    const int top = client.top + (height - size) / 2;
    const int left = markOnRight ? client.right - size : client.left;
    paintIndicator(drawing, RECT { left, top, left + size, top + size });

    RECT label = markOnRight ? RECT { client.left, client.top, client.right - size - MarkGap, client.bottom }
                             : RECT { client.left + size + MarkGap, client.top, client.right, client.bottom };
    const COLORREF textColor = isEnabled() ? ControlDrawing::parentTextColor(window()) : GetSysColor(COLOR_GRAYTEXT);
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    drawing.text(label, text(), format, textColor);
    // The focus frame surrounds the text alone, so without text there is none.
    if (hasFocus() && !text().empty()) {
        RECT extent = label;
        // DT_CALCRECT only measures and leaves the top where it was, so the vertical centring is
        // worked out again below: a text 13 high in 20 pixels runs from 3 to 16.
        DrawText(drawing.dc(), text().c_str(), static_cast<int>(text().size()), &extent, format | DT_CALCRECT);
        const int textHeight = extent.bottom - extent.top;
        extent.top = label.top + (height - textHeight) / 2;
        extent.bottom = extent.top + textHeight;
        drawing.focusFrame(ControlDrawing::inset(extent, -2, -1), textColor);
    }
}

// Reads the check and the pressed look from the members; the caller has only chosen the place and
// the size.
void ButtonControl::paintIndicator(const ControlDrawing& drawing, const RECT& box) const
{
    const COLORREF field = isEnabled() ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
    const COLORREF border = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF accent = isEnabled() ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_GRAYTEXT);
    const COLORREF background = m_pushedLook ? ControlDrawing::blend(field, border, 35) : field;
    const int size = box.right - box.left;
    if (kind() == Kind::Radio) {
        const bool on = m_check == BST_CHECKED;
        // The ring is made of two discs, the second a pixel smaller and in the background colour.
        // The dot for a checked button goes on top; in a box of 13 it is inset by 3 and so 7
        // across.
        drawing.disc(box, on ? accent : border);
        drawing.disc(ControlDrawing::inset(box, 1, 1), background);
        if (on)
            drawing.disc(ControlDrawing::inset(box, size * 3 / 10, size * 3 / 10), accent);
        return;
    }
    if (m_check == BST_CHECKED) {
        drawing.fill(box, accent);
        drawing.checkMark(box, GetSysColor(COLOR_HIGHLIGHTTEXT));
        return;
    }
    drawing.fill(box, background);
    drawing.frame(box, border);
    // The mixed state is a flat bar: in a box of 13 the insets are 3 and 5, which leaves 7 by 3
    // pixels.
    if (m_check == BST_INDETERMINATE)
        drawing.fill(ControlDrawing::inset(box, size / 4, size * 2 / 5), accent);
}

void ButtonControl::paintGroupBox(const ControlDrawing& drawing, const RECT& client) const
{
    // Only the parts outside the surrounded controls are ours to paint.
    const HBRUSH background = ControlDrawing::parentBackground(window());
    for (const RECT& part : ControlDrawing::partsNotUnderSiblings(window(), client))
        drawing.fillWithBrush(part, background);
    TEXTMETRIC metrics;
    GetTextMetrics(drawing.dc(), &metrics);
    // The frame's top line runs through the middle of the caption's height: with a text height of
    // 16 it lies 8 pixels down.
    const int lineY = client.top + metrics.tmHeight / 2;
    drawing.frame(RECT { client.left, lineY, client.right, client.bottom }, GetSysColor(COLOR_BTNSHADOW));
    if (text().empty())
        return;
    RECT label { client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight };
    const UINT format = DT_LEFT | DT_SINGLELINE;
    RECT extent = label;
    DrawText(drawing.dc(), text().c_str(), static_cast<int>(text().size()), &extent, format | DT_CALCRECT);
    extent.right = std::min(extent.right + 3, label.right);
    extent.left -= 3;
    // The order matters: the frame is drawn first, this strip then wipes a gap into its top line,
    // and the caption goes into the gap. The strip is 3 pixels wider than the text on either side,
    // but ends at the label's right limit so that the corner of the frame stays.
    drawing.fillWithBrush(extent, background);
    const COLORREF textColor = isEnabled() ? ControlDrawing::parentTextColor(window()) : GetSysColor(COLOR_GRAYTEXT);
    drawing.text(label, text(), format, textColor);
}

// Leaves the drawing to the parent. SendMessage returns only when the parent has finished, so the
// structure can live on the stack. Without a parent nothing is painted.
void ButtonControl::paintOwnerDraw(HDC hdc, const RECT& client) const
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = controlId();
    item.itemAction = ODA_DRAWENTIRE;
    // The parent is told of the pressed look rather than the pushed state, so its drawing lingers
    // just as the built-in kinds do.
    item.itemState = (m_pushedLook ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = window();
    item.hDC = hdc;
    item.rcItem = client;
    if (HWND owner = parent())
        SendMessage(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace platform
