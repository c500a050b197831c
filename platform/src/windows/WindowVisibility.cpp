#include "windows/WindowVisibility.h"

#include "accessibility/AccessibleEvents.h"
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "windows/FocusManager.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"
#include "windows/WindowPublishing.h"
#include "windows/WindowGeometry.h"

namespace platform {

namespace {

bool isMinimizingCommand(int command)
{
    return command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
}

// The show the program's starter asked for, still to be taken by the first
// show of a main window (this one).
bool awaitsStarterCommand(const WindowRecord& w)
{
    return layer().startupShowCommand && w.isTopLevel() && w.owner == 0;
}

// A main window not shown yet, whose first show the program's starter asked
// to be minimised (a program started at login).
bool startsAsAnIcon(const WindowRecord& w)
{
    return awaitsStarterCommand(w) && isMinimizingCommand(*layer().startupShowCommand) && !w.isVisibleFlag();
}

bool ownerIsIconic(const WindowRecord& w)
{
    if (!w.isTopLevel() || !w.owner)
        return false;
    const WindowRecord* owner = findWindow(w.owner);
    return owner && (owner->iconic || startsAsAnIcon(*owner));
}

}  // namespace

void changeVisibility(WindowRecord& w, Visibility visibility, Activation activation)
{
    const HWND hwnd = w.handle;
    if (visibility == Visibility::Shown && ownerIsIconic(w)) {
        // Shown while its owner is an icon, or before the owner's first show
        // makes it one (a program started minimised showing its start-up
        // box): it comes with the owner's restore, and takes neither the
        // screen nor the focus before.
        w.hiddenWithOwner = true;
        return;
    }
    if (visibility == Visibility::Shown) {
        w.style |= WS_VISIBLE;
        publishWindow(w);
        if (w.hasSurface)
            backend().showSurface(hwnd, true, activation == Activation::Activate);
        invalidateWhole(w);
        raiseAccessibleEvent(AccessibleEvent::WindowShown, hwnd);
        if (w.isTopLevel() && activation == Activation::Activate)
            activateWindow(hwnd, WA_ACTIVE, BackendNotice::AlreadyKnown);
        return;
    }
    w.style &= ~WS_VISIBLE;
    publishWindow(w);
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

namespace {

// The shown windows a window owns, in the order they stack.
std::vector<HWND> ownedWindows(HWND owner)
{
    std::vector<HWND> owned;
    for (HWND h : layer().windows.topLevels()) {
        const WindowRecord* w = layer().windows.find(h);
        if (w && w->owner == owner && h != owner)
            owned.push_back(h);
    }
    return owned;
}

// A minimised window takes the windows it owns along: they are hidden while
// it is an icon (their timers and the like see a hidden window) and come
// back when it is restored.
void hideOwnedWindows(HWND owner)
{
    for (HWND h : ownedWindows(owner)) {
        WindowRecord* w = findWindow(h);
        if (!w || !w->isVisibleFlag())
            continue;
        w->hiddenWithOwner = true;
        sendTo(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        setWindowPosition(h, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void showOwnedWindows(HWND owner)
{
    for (HWND h : ownedWindows(owner)) {
        WindowRecord* w = findWindow(h);
        if (!w || !w->hiddenWithOwner)
            continue;
        w->hiddenWithOwner = false;
        if (w->isVisibleFlag())
            continue;
        sendTo(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
        setWindowPosition(h, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

void minimizeWindow(HWND hwnd, ChangeOrigin origin)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->isTopLevel() || w->iconic)
        return;
    // An owned window is no icon of its own: the desktop may offer to
    // minimise it, and then its owner goes, taking it along.
    if (w->owner && findWindow(w->owner)) {
        if (origin == ChangeOrigin::User)
            backend().setSurfaceMinimized(hwnd, false);
        minimizeWindow(w->owner, ChangeOrigin::Program);
        return;
    }
    w->iconic = true;
    if (w->hasSurface && origin == ChangeOrigin::Program)
        backend().setSurfaceMinimized(hwnd, true);
    hideOwnedWindows(hwnd);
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
    showOwnedWindows(hwnd);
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

namespace {

// The first plain show of a main window does what the program's starter asked.
int startupCommandFor(const WindowRecord& w, int command)
{
    if (!awaitsStarterCommand(w))
        return command;
    std::optional<int>& startup = layer().startupShowCommand;
    const int asked = *startup;
    startup.reset();
    const bool plainShow = command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWDEFAULT;
    return plainShow ? asked : command;
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w)
        return FALSE;
    const bool firstShowOfMain = awaitsStarterCommand(*w);
    command = startupCommandFor(*w, command);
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
        // The desktop hears of the icon before the window appears, or it
        // may show a normal window first.
        if (!wasVisible && w->hasSurface)
            backend().setSurfaceMinimized(hwnd, true);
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
    // What waited for a first show that was to be minimised and was not.
    if (const WindowRecord* shown = findWindow(hwnd); firstShowOfMain && shown && shown->isVisibleFlag() && !shown->iconic)
        showOwnedWindows(hwnd);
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
