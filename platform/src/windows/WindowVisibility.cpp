#include "windows/WindowVisibility.h"

#include "accessibility/AccessibleEvents.h"
#include "layer/LayerState.h"
#include "windows/FocusManager.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"

namespace platform {

void changeVisibility(WindowRecord& w, Visibility visibility, Activation activation)
{
    const HWND hwnd = w.handle;
    if (visibility == Visibility::Shown) {
        w.style |= WS_VISIBLE;
        if (w.hasSurface)
            backend().showSurface(hwnd, true, activation == Activation::Activate);
        invalidateWhole(w);
        raiseAccessibleEvent(AccessibleEvent::WindowShown, hwnd);
        if (w.isTopLevel() && activation == Activation::Activate)
            activateWindow(hwnd, WA_ACTIVE, BackendNotice::AlreadyKnown);
        return;
    }
    w.style &= ~WS_VISIBLE;
    raiseAccessibleEvent(AccessibleEvent::WindowHidden, hwnd);
    if (w.hasSurface)
        backend().showSurface(hwnd, false, false);
    if (!w.isTopLevel())
        invalidateInParent(w, w.rect);
    FocusState& focus = layer().focus();
    if (focus.focus && layer().windows.isWithin(focus.focus, hwnd))
        changeFocus(w.isTopLevel() ? 0 : w.parent);
    if (focus.active == hwnd)
        activateAnotherThan(hwnd);
}

void minimizeWindow(HWND hwnd, ChangeOrigin origin)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->isTopLevel() || w->iconic)
        return;
    w->iconic = true;
    if (w->hasSurface && origin == ChangeOrigin::Program)
        backend().setSurfaceMinimized(hwnd, true);
    sendTo(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

void restoreWindow(HWND hwnd, ChangeOrigin origin)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->isTopLevel() || !w->iconic)
        return;
    w->iconic = false;
    if (w->hasSurface && origin == ChangeOrigin::Program)
        backend().setSurfaceMinimized(hwnd, false);
    invalidateWhole(*w);
    RECT client = clientRectOf(*w);
    sendTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

}  // namespace platform

using namespace platform;

namespace {

void show(HWND hwnd, Activation activation)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return;
    if (!w->isVisibleFlag()) {
        sendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
        UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
        if (activation == Activation::NoActivate)
            flags |= SWP_NOACTIVATE;
        setWindowPosition(hwnd, 0, 0, 0, 0, 0, flags);
    } else if (activation == Activation::Activate && w->isTopLevel()) {
        activateWindow(hwnd, WA_ACTIVE, BackendNotice::Tell);
    }
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasVisible = w->isVisibleFlag() ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        if (wasVisible) {
            sendTo(hwnd, WM_SHOWWINDOW, FALSE, 0);
            setWindowPosition(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        show(hwnd, command == SW_SHOWMINIMIZED ? Activation::Activate : Activation::NoActivate);
        minimizeWindow(hwnd, ChangeOrigin::Program);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        show(hwnd, Activation::NoActivate);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
        restoreWindow(hwnd, ChangeOrigin::Program);
        show(hwnd, Activation::Activate);
        break;
    default:
        show(hwnd, Activation::Activate);
        break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    return w && layer().windows.isShown(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    return w && w->iconic ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    const BOOL wasDisabled = w->isEnabledFlag() ? FALSE : TRUE;
    if ((enable != FALSE) == (wasDisabled == FALSE))
        return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (layer().focus().focus == hwnd)
            changeFocus(0);
        if (layer().focus().capture == hwnd)
            layer().focus().capture = 0;
    }
    if ((w = findWindow(hwnd)) && w->hasSurface)
        backend().setSurfaceEnabled(hwnd, enable != FALSE);
    sendTo(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    const WindowRecord* w = findWindow(hwnd);
    return w && w->isEnabledFlag() ? TRUE : FALSE;
}
