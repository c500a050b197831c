// The menu loop as the window manager reaches it: keyboard menu mode, a
// press on the bar, and ending the loop from outside.
#include "menus/WindowMenus.h"

#include "menus/MenuBar.h"
#include "menus/MenuLoop.h"
#include "platform/Dialog.h"

namespace platform {

// The loop lives on this stack frame, so the call returns only once runFromKey does. A loop
// already running makes it return at once.
void enterMenuLoop(HWND topLevel, WORD key)
{
    if (activeMenuLoop() || !IsWindow(topLevel) || !IsWindowEnabled(topLevel))
        return;
    HMENU bar = GetMenu(topLevel);
    // For a child window Win32 keeps a control id where the menu would be, so the value is not
    // used as a menu. The beep answers a typed character only.
    if (!bar || (GetWindowLong(topLevel, GWL_STYLE) & WS_CHILD)) {
        if (key != 0)
            MessageBeep(0);
        return;
    }
    MenuLoop loop(topLevel, bar);
    loop.runFromKey(key);
}

void menuBarMouseDown(HWND topLevel, POINT point)
{
    // A press that arrives while a loop runs goes to that loop, or cancels it if it belongs to
    // another window.
    if (activeMenuLoop()) {
        if (activeMenuLoop()->window() == topLevel)
            activeMenuLoop()->barClicked(point);
        else
            activeMenuLoop()->cancel();
        return;
    }
    HMENU bar = GetMenu(topLevel);
    int position = menuBarItemAt(topLevel, point);
    if (!bar || position < 0 || !IsWindowEnabled(topLevel))
        return;
    MenuLoop loop(topLevel, bar);
    loop.runFromBarClick(position);
}

bool menuLoopActive() { return activeMenuLoop() != nullptr; }

void cancelMenuLoop()
{
    if (activeMenuLoop())
        activeMenuLoop()->cancel();
}

void menusWindowDestroyed(HWND hwnd)
{
    // The loop is cancelled first, because it works on the bar that is forgotten next.
    if (menuLoopWindow() == hwnd)
        cancelMenuLoop();
    forgetWindowMenu(hwnd);
}

}  // namespace platform
