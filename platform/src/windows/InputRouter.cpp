/*
 * Keeps the desktop's raw events in one queue and the messages made from them in another,
 * converting only when a message is asked for. The take method drives this: it scans the finished
 * messages and, while none fits the filter, routes the oldest event. Key and mouse events first
 * update the key table in the shared FocusState and then queue messages, while resizing, moving,
 * closing and activation act on the window at once. Routing can run window procedures, which may
 * destroy windows or ask for messages again, so handles are looked up anew after such calls.
 */
#include "windows/InputRouter.h"

#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/FocusManager.h"
#include "windows/KeyTranslation.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowGeometry.h"
#include "windows/WindowVisibility.h"

#include <algorithm>

namespace platform {

namespace {

using Kind = InputEvent::Kind;

bool isMessageKind(Kind kind)
{
    switch (kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseDoubleClick:
    case Kind::MouseMove:
    case Kind::MouseWheel:
        return true;
    default:
        return false;
    }
}

WPARAM mouseKeyFlags(const InputEvent& event, bool buttonHeld)
{
    WPARAM flags = 0;
    if (event.modifiers & ModShift)
        flags |= MK_SHIFT;
    if (event.modifiers & ModControl)
        flags |= MK_CONTROL;
    // The event's button counts only when the caller says it is held. A release passes false, so
    // WM_LBUTTONUP does not report MK_LBUTTON for the button just let go.
    if (buttonHeld) {
        if (event.button == MouseButton::Left)
            flags |= MK_LBUTTON;
        else if (event.button == MouseButton::Right)
            flags |= MK_RBUTTON;
        else if (event.button == MouseButton::Middle)
            flags |= MK_MBUTTON;
    }
    return flags;
}

UINT buttonMessage(Kind kind, MouseButton button, bool doubleClicks)
{
    static constexpr UINT down[] = { WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN };
    static constexpr UINT up[] = { WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP };
    static constexpr UINT dbl[] = { WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK };
    // The three tables share the order left, right, middle; a button that is neither right nor
    // middle counts as left.
    int i = button == MouseButton::Right ? 1 : button == MouseButton::Middle ? 2 : 0;
    if (kind == Kind::MouseUp)
        return up[i];
    // A window whose class lacks CS_DBLCLKS gets the second press as an ordinary button-down
    // message.
    if (kind == Kind::MouseDoubleClick && doubleClicks)
        return dbl[i];
    return down[i];
}

// The buttons still down from earlier presses: a move reports them even
// when the desktop does not say which button is held.
WPARAM heldButtons()
{
    const auto& keys = layer().focus().keys;
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    // The same index under which updateButtonState records the middle button.
    if (keys[0x04] & 0x80)
        flags |= MK_MBUTTON;
    return flags;
}

void setKey(unsigned vk, bool down)
{
    BYTE& state = layer().focus().keys[vk & 0xFF];
    // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // Caps Lock starting at 0x00 goes to 0x81 when pressed, stays there on repeats, drops to 0x01
    // when released and becomes 0x80 at the next press.
    if (down && !(state & 0x80) && (vk == VK_CAPITAL || vk == VK_NUMLOCK))
        state ^= 0x01;
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

}  // namespace

// Only stores the event, so no window procedure runs inside the backend's call.
void InputRouter::deliver(const InputEvent& event) { m_events.push_back(event); }

void InputRouter::dropWindow(HWND hwnd)
{
    // Messages are matched by their target and events by their surface. A message already routed
    // to a child of this window stays, because it carries the child's handle.
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                     m_messages.end());
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                  [hwnd](const InputEvent& e) { return e.surface == hwnd; }),
                   m_events.end());
}

bool InputRouter::take(const MessageFilter& filter, Removal removal, MSG* out)
{
    // An event may yield no message, or one the filter rejects, so the scan starts again after
    // each. Rejected messages stay in order for a later call. Events are routed even with
    // Removal::Keep, so a mere peek can change key state, focus and activation.
    for (;;) {
        for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
            if (!filter.accepts(*it))
                continue;
            *out = *it;
            if (removal == Removal::Remove)
                m_messages.erase(it);
            return true;
        }
        if (m_events.empty())
            return false;
        // Copied and removed before routing: a window procedure called from route may run its own
        // message loop and enter take again, which would otherwise route the same event twice.
        InputEvent event = m_events.front();
        m_events.pop_front();
        route(event);
    }
}

void InputRouter::queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyText)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // This is the time of routing, not the time the desktop delivered the event.
    msg.time = backend().tickCount();
    msg.keyText = keyText;
    m_messages.push_back(msg);
}

void InputRouter::route(const InputEvent& event)
{
    if (isMessageKind(event.kind) && (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp))
        routeKey(event);
    else if (isMessageKind(event.kind))
        routeMouse(event);
    else if (event.kind == Kind::Resized)
        routeResize(event);
    else
        routeWindowEvent(event);
}

void InputRouter::updateKeyState(const InputEvent& event)
{
    const bool down = event.kind == Kind::KeyDown;
    // Modifiers are taken from the event rather than from earlier presses, so one released while
    // another program had the keyboard is put right by the next key event.
    setKey(VK_SHIFT, (event.modifiers & ModShift) != 0);
    setKey(VK_CONTROL, (event.modifiers & ModControl) != 0);
    setKey(VK_MENU, (event.modifiers & ModAlt) != 0);
    // The event's own key comes last and overrides the modifiers: releasing Shift while the event
    // still lists ModShift leaves VK_SHIFT up.
    if (event.vk)
        setKey(event.vk, down);
}

void InputRouter::updateButtonState(const InputEvent& event, bool press)
{
    setKey(VK_SHIFT, (event.modifiers & ModShift) != 0);
    setKey(VK_CONTROL, (event.modifiers & ModControl) != 0);
    // Moves and the wheel refresh only Shift and Control; the button state stays as the last press
    // or release left it.
    if (event.kind != Kind::MouseDown && event.kind != Kind::MouseDoubleClick && event.kind != Kind::MouseUp)
        return;
    unsigned vk = event.button == MouseButton::Right ? VK_RBUTTON : event.button == MouseButton::Middle ? 0x04 : VK_LBUTTON;
    setKey(vk, press);
}

void InputRouter::routeKey(const InputEvent& event)
{
    updateKeyState(event);
    const FocusState& state = layer().focus();
    HWND target = state.focus ? state.focus : state.active;
    // The key state is already updated here, so it stays right even when no window takes the key.
    if (!findWindow(target))
        return;
    const bool down = event.kind == Kind::KeyDown;
    if (down && event.vk != VK_MENU)
        layer().focus().loneAlt = false;
    const bool alt = (event.modifiers & ModAlt) != 0 || event.vk == VK_MENU;
    // F10 counts as a system key but does not set KF_ALTDOWN by itself; TranslateMessage relies on
    // that difference.
    const bool system = alt || event.vk == VK_F10;
    LPARAM lParam = 1;
    if (alt)
        lParam |= KF_ALTDOWN;
    if (down && event.autoRepeat)
        lParam |= KF_REPEAT;
    // A release also carries KF_REPEAT, which says that the key was down before.
    if (!down)
        lParam |= KF_REPEAT | KF_UP;
    WPARAM vk = static_cast<WPARAM>(event.vk);
    // Only the first element of the event's text is used.
    const DWORD text = typedText(vk, event.text.empty() ? 0 : static_cast<DWORD>(event.text.front()));
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    queue(target, message, vk, lParam, down ? text : 0);
}

// The window a mouse event is for: the capture, else the deepest visible,
// enabled window under the pointer. 0 when the event is for none (a
// disabled top-level window, the menu bar, which takes its presses itself).
HWND InputRouter::mouseTarget(WindowRecord& top, const InputEvent& event)
{
    // The capture wins before the disabled and menu bar tests. The lookup ignores a capture handle
    // whose window is gone.
    if (findWindow(layer().focus().capture))
        return layer().focus().capture;
    // A disabled window (the owner of a running modal dialog) takes no mouse input.
    if (!top.isEnabledFlag())
        return 0;
    // Event points count from the top of the surface, client points from below the menu bar. With
    // a bar of 20, y 50 becomes client y 30, while y 19 is on the bar.
    const int bar = menuBarHeightOf(top);
    if (event.point.y >= bar)
        return hitTestClient(top.handle, POINT { event.point.x, event.point.y - bar });
    if (event.kind == Kind::MouseDown && event.button == MouseButton::Left) {
        activateWindow(top.handle, WA_CLICKACTIVE, BackendNotice::Tell);
        menuBarMouseDown(top.handle, event.point);
    }
    return 0;
}

// A press activates the top-level window and focuses the window pressed,
// unless the window answers that it must not. False when the press is eaten.
bool InputRouter::pressActivates(HWND target, HWND topLevel)
{
    // Sent rather than queued, because the answer decides whether the press is queued at all.
    LRESULT activation = sendTo(target, WM_MOUSEACTIVATE, topLevel, 0);
    // A menu pop-up answers MA_NOACTIVATE: a click on it keeps the
    // activation and the focus where they are.
    const bool activates = activation != MA_NOACTIVATE && activation != MA_NOACTIVATEANDEAT;
    if (activates && layer().focus().active != topLevel)
        activateWindow(topLevel, WA_CLICKACTIVE, BackendNotice::Tell);
    // Static text never takes the focus; anything else clicked does.
    const WindowRecord* w = findWindow(target);
    // The record is looked up only now, since the procedures called above may have destroyed the
    // window.
    if (activates && w && w->windowClass->name != "Static" && layer().focus().focus != target)
        changeFocus(target);
    // Eating the press is separate from activating: MA_ACTIVATEANDEAT still activates and focuses,
    // but the press is dropped.
    return activation != MA_NOACTIVATEANDEAT && activation != MA_ACTIVATEANDEAT;
}

void InputRouter::routeMouse(const InputEvent& event)
{
    WindowRecord* top = findWindow(event.surface);
    if (!top || !top->isTopLevel())
        return;
    // The handle and the screen position are copied early, because pressActivates may destroy or
    // move the window and the record must not be used after it.
    const HWND topHandle = top->handle;
    const POINT screen { top->rect.left + event.point.x, top->rect.top + event.point.y };
    const bool press = event.kind == Kind::MouseDown || event.kind == Kind::MouseDoubleClick;
    if (press)
        layer().focus().loneAlt = false;
    // Done before a target is sought, so a release over a disabled window still clears the button
    // and later moves do not report it as held.
    updateButtonState(event, press);
    if (event.kind == Kind::MouseWheel) {
        // The wheel scrolls what the pointer is over, as desktops do today,
        // though the keyboard stays where it is (the calculator keeps it in
        // its main window while the tape scrolls).
        const int bar = menuBarHeightOf(*top);
        HWND target = 0;
        if (top->isEnabledFlag() && event.point.y >= bar)
            target = hitTestClient(topHandle, POINT { event.point.x, event.point.y - bar });
        // With the pointer on the menu bar or over a disabled top-level window, the wheel goes to
        // the focus window, else to the active one. The capture is not consulted.
        if (!findWindow(target))
            target = layer().focus().focus ? layer().focus().focus : layer().focus().active;
        // The cast keeps the sign within 16 bits: a delta of -120 travels as 0xFF88.
        if (findWindow(target))
            queue(target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<INT16>(event.wheelDelta)),
                  MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        return;
    }
    const HWND target = mouseTarget(*top, event);
    if (!findWindow(target) || (press && !pressActivates(target, topHandle)))
        return;
    const WindowRecord* w = findWindow(target);
    if (!w)
        return;
    POINT origin = clientOriginOnScreen(*w);
    // With the mouse captured, the pointer may be left of or above the client area. An offset of
    // -5 is then stored as 0xFFFB, so readers must take each half as a signed 16-bit number.
    LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x - origin.x), static_cast<WORD>(screen.y - origin.y));
    if (event.kind == Kind::MouseMove) {
        queue(target, WM_MOUSEMOVE, mouseKeyFlags(event, event.button != MouseButton::None) | heldButtons(), at);
        return;
    }
    bool doubleClicks = (w->windowClass->style & CS_DBLCLKS) != 0;
    queue(target, buttonMessage(event.kind, event.button, doubleClicks), mouseKeyFlags(event, press), at);
}

void InputRouter::routeResize(const InputEvent& event)
{
    WindowRecord* top = findWindow(event.surface);
    if (!top || !top->isTopLevel())
        return;
    setWindowPosition(top->handle, 0, 0, 0, event.width, event.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
                      ChangeOrigin::User);
}

void InputRouter::exposeSurface(WindowRecord& top, const RECT& rect)
{
    const int bar = menuBarHeightOf(top);
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        invalidateWhole(top);
        return;
    }
    if (rect.top < bar)
        top.menuBarInvalid = true;
    // A rectangle may cover both the bar and the client area. With a bar of 20, rows 10 to 60 mark
    // the bar invalid and become client rows -10 to 40.
    RECT inClient { rect.left, rect.top - bar, rect.right, rect.bottom - bar };
    invalidateClient(top, &inClient, Erase::Yes);
}

void InputRouter::activateByDesktop(const WindowRecord& top)
{
    if (top.isEnabledFlag()) {
        activateWindow(top.handle, WA_ACTIVE, BackendNotice::AlreadyKnown);
        return;
    }
    // The owner of a running modal dialog: the dialog stays the active window.
    for (HWND h : layer().windows.topLevels()) {
        const WindowRecord* owned = findWindow(h);
        // The first match in list order is taken. If there is none, the activation stays as it is.
        if (owned && owned->owner == top.handle && owned->isVisibleFlag() && owned->isEnabledFlag()) {
            activateWindow(h, WA_ACTIVE, BackendNotice::Tell);
            return;
        }
    }
}

void InputRouter::routeWindowEvent(const InputEvent& event)
{
    WindowRecord* top = findWindow(event.surface);
    if (!top || !top->isTopLevel())
        return;
    const HWND hwnd = top->handle;
    switch (event.kind) {
    case Kind::Expose:
        exposeSurface(*top, event.rect);
        break;
    case Kind::Moved:
        setWindowPosition(hwnd, 0, event.point.x, event.point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
                          ChangeOrigin::User);
        break;
    case Kind::CloseRequested:
        // A disabled window, such as the owner of a modal dialog, cannot be closed from the
        // desktop.
        if (top->isEnabledFlag())
            sendTo(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Kind::Activated:
        activateByDesktop(*top);
        break;
    case Kind::Deactivated:
        // A deactivation that arrives after another window became active is ignored; otherwise it
        // would clear the newer activation.
        if (layer().focus().active == hwnd)
            activateWindow(0, WA_INACTIVE, BackendNotice::AlreadyKnown);
        break;
    case Kind::Minimized:
        minimizeWindow(hwnd, ChangeOrigin::User);
        break;
    case Kind::Restored:
        restoreWindow(hwnd, ChangeOrigin::User);
        break;
    default:
        break;
    }
}

}  // namespace platform
