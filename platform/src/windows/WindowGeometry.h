// Rectangles, coordinates, size limits and the one path every move, resize,
// z-order change and show or hide goes through.
#pragma once

#include "windows/WindowRecord.h"

namespace platform {

int menuBarHeightOf(const WindowRecord& w);
// The client area in the window's own coordinates; for a top-level window it lies below the menu bar.
RECT clientRectOf(const WindowRecord& w);
POINT clientOriginOnScreen(const WindowRecord& w);
POINT windowOriginOnScreen(const WindowRecord& w);

// Sends WM_GETMINMAXINFO with the layer's defaults filled in.
MINMAXINFO queryMinMaxInfo(HWND hwnd);
SIZE clampToTrackSize(const MINMAXINFO& limits, SIZE size);
void updateSizeHints(HWND hwnd, const MINMAXINFO& limits);

// Who asked for a change: the program, or the user through the desktop
// (whose surface already has the new geometry).
enum class ChangeOrigin { Program, User };
bool setWindowPosition(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags,
                       ChangeOrigin origin = ChangeOrigin::Program);

// The deepest visible, enabled window under a point of a window's client area.
HWND hitTestClient(HWND window, POINT clientPoint);

}  // namespace platform
