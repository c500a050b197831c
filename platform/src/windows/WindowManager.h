// What the other subsystems ask of the window manager: where a window's
// area lies on its surface, painting at once, the surface a class needs and
// a menu bar that changed.
#pragma once

#include "layer/Backend.h"
#include "platform/Types.h"

namespace platform {

// Where a window's area lies on its top-level surface.
struct PaintTarget {
    HWND surface = 0;   // the top-level window whose surface holds it
    POINT origin;       // the window's (client, unless whole) origin in surface pixels
    RECT clip;          // the visible part, in surface pixels
};
// whole: the window's full rectangle (non-client included) instead of its client area.
bool paintTargetFor(HWND hwnd, bool whole, PaintTarget* out);
// Paints every invalid part of the window and its descendants at once.
void redrawTreeNow(HWND hwnd);

// The surface a new top-level window of this class needs: Dialog for the
// dialog class, Popup for menu pop-ups, Main for every other class.
SurfaceKind surfaceKindForClass(const char* className);

// The brush a window's background is erased with: its class's, except that
// a dialog placed inside another window (a bar of buttons) shows the
// background of the window it sits in, so that the two read as one.
HBRUSH backgroundBrushOf(HWND hwnd);

// The menu bar of a top-level window was set, replaced or removed: the
// window manager lays the window out again (the client area starts below
// the bar) and repaints the bar.
void menuBarChanged(HWND topLevel);

}  // namespace platform
