// Focus, activation and capture with their messages, and GetKeyState.
#include "windows/FocusManager.h"

#include "accessibility/AccessibleEvents.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "menus/WindowMenus.h"
#include "windows/MessageDelivery.h"

namespace platform {

HWND changeFocus(HWND hwnd)
{
    FocusState& state = layer().focus();
    const HWND old = state.focus;
    if (hwnd == old)
        return old;
    if (hwnd) {
        WindowRecord* top = layer().windows.topLevelOf(hwnd);
        if (!top)
            return 0;
        if (state.active != top->handle) {
            // The program's own focus does not activate its icon: the
            // desktop would restore it, and a program started minimised
            // (at login) must stay out of the user's way.
            if (top->iconic)
                return 0;
            activateWindow(top->handle, WA_ACTIVE, BackendNotice::Tell);
            if (state.focus == hwnd)
                return old;
        }
    }
    // The window losing the focus still has it while it hears so.
    const HWND losing = state.focus;
    if (losing)
        sendTo(losing, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && !findWindow(hwnd))
        hwnd = 0;
    state.focus = hwnd;
    layer().session->focusMoved(hwnd);
    if (hwnd)
        sendTo(hwnd, WM_SETFOCUS, losing, 0);
    if (hwnd && state.focus == hwnd)
        raiseAccessibleEvent(AccessibleEvent::FocusChanged, hwnd);
    return old;
}

HWND activateWindow(HWND hwnd, WPARAM how, BackendNotice notice)
{
    FocusState& state = layer().focus();
    const HWND old = state.active;
    if (hwnd) {
        WindowRecord* top = layer().windows.topLevelOf(hwnd);
        if (!top)
            return 0;
        hwnd = top->handle;
    }
    if (hwnd == old)
        return old;
    if (menuLoopActive())
        cancelMenuLoop();
    state.active = hwnd;
    if (WindowRecord* leaving = findWindow(old)) {
        const WORD iconic = leaving->iconic ? 1 : 0;
        sendTo(old, WM_NCACTIVATE, FALSE, 0);
        sendTo(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, iconic));
    }
    WindowRecord* w = findWindow(hwnd);
    if (!w || state.active != hwnd) {
        if (!w && state.focus)
            changeFocus(0);
        return old;
    }
    layer().windows.unlink(*w);
    layer().windows.insert(*w, WindowTable::Place::Top);
    layer().session->activationMoved(hwnd);
    if (notice == BackendNotice::Tell && w->hasSurface)
        backend().activateSurface(hwnd);
    const WORD iconic = w->iconic ? 1 : 0;
    sendTo(hwnd, WM_NCACTIVATE, TRUE, 0);
    sendTo(hwnd, WM_ACTIVATE, how, MAKELPARAM(old, iconic));
    // Keys must not go on reaching a window that is no longer active.
    if (state.active == hwnd && state.focus && !layer().windows.isWithin(state.focus, hwnd))
        changeFocus(findWindow(hwnd) && !iconic ? hwnd : 0);
    return old;
}

void activateAnotherThan(HWND leaving)
{
    const WindowTable& table = layer().windows;
    // Not an icon: the desktop restores a minimised window it is asked to
    // activate, and a window was not minimised to come back by itself.
    auto eligible = [&](const WindowRecord* w) {
        return w && w->handle != leaving && !w->destroying && w->isVisibleFlag() && w->isEnabledFlag() && !w->iconic;
    };
    const WindowRecord* gone = table.find(leaving);
    HWND next = 0;
    if (gone && eligible(table.find(gone->owner)))
        next = gone->owner;
    for (HWND h : table.topLevels()) {
        if (next)
            break;
        if (eligible(table.find(h)))
            next = h;
    }
    activateWindow(next, WA_ACTIVE, BackendNotice::Tell);
}

}  // namespace platform

using namespace platform;

// Another program's window is given the focus or activated by its own
// program, which the session tells; while this program holds neither, the
// session says which window of which program does.
HWND SetFocus(HWND hwnd)
{
    if (hwnd == 0 || findWindow(hwnd))
        return changeFocus(hwnd);
    return layer().session->focusOther(hwnd);
}

HWND GetFocus()
{
    const HWND own = layer().focus().focus;
    return own ? own : layer().session->sessionFocus();
}

HWND SetActiveWindow(HWND hwnd)
{
    if (!findWindow(hwnd))
        return hwnd ? layer().session->activateOther(hwnd) : 0;
    return activateWindow(hwnd, WA_ACTIVE, BackendNotice::Tell);
}

HWND GetActiveWindow()
{
    const HWND own = layer().focus().active;
    return own ? own : layer().session->sessionActive();
}

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND SetCapture(HWND hwnd)
{
    HWND old = layer().focus().capture;
    layer().focus().capture = findWindow(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() { layer().focus().capture = 0; }
HWND GetCapture() { return layer().focus().capture; }

INT16 GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    BYTE state = layer().focus().keys[static_cast<std::size_t>(virtualKey)];
    return static_cast<INT16>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}
