// The menu bar of a top-level window: which menu a window has, where the
// bar's items stand, and how the bar is painted. Bar coordinates are the
// window's own: the bar is the top strip of the window's area.
#pragma once

#include "menus/MenuModel.h"

#include <vector>

namespace platform {

// One rectangle per item of the bar, in bar coordinates. The item with
// MF_HELP and those after it stand at the right end.
std::vector<RECT> layoutMenuBar(const Menu& bar, int width);
// The item of the window's bar under the point, or -1.
int menuBarItemAt(HWND topLevel, POINT barPoint);
RECT menuBarItemRect(HWND topLevel, int position);
// Paints the bar on the window's surface now, outside the paint cycle, so
// that the highlight follows the menu loop at once.
void repaintMenuBar(HWND topLevel);
void forgetWindowMenu(HWND hwnd);

}  // namespace platform
