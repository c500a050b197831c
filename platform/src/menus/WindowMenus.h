// What the window manager asks of the menus of its windows: the bar's
// height and painting, clicks on it, keyboard menu mode and the end of a
// window or of a running menu loop.
#pragma once

#include "platform/Types.h"

namespace platform {

// The class of the menu pop-up windows the menu loop shows.
constexpr const char* MENU_POPUP_CLASS = "#32768";

// Height of the menu bar the layer draws above the client area of a
// top-level window; 0 when the window has no menu.
int menuBarHeight(HWND topLevel);
// Height of a one-row menu bar: SM_CYMENU, and what AdjustWindowRect adds
// for a window with a menu.
int menuBarRowHeight();
// Paints the menu bar; rect is the bar in the window's own coordinates.
void paintMenuBar(HWND topLevel, HDC hdc, const RECT& rect);
// A press of the left button on the menu bar, in the bar's coordinates.
void menuBarMouseDown(HWND topLevel, POINT point);
// Keyboard menu mode: key 0 highlights the bar (Alt alone, F10, SC_KEYMENU
// with lParam 0); a character opens the pop-up with that mnemonic.
// Returns when the menu loop has ended.
void enterMenuLoop(HWND topLevel, WORD key);
bool menuLoopActive();
// Ends a running menu loop, for example when another window is activated.
void cancelMenuLoop();
// A window is being destroyed: a menu loop on it ends and its menu bar (if
// it has one) is destroyed with it. Called by DestroyWindow.
void menusWindowDestroyed(HWND hwnd);

}  // namespace platform
