// Calls between the parts of the core (window manager, drawing, controls,
// system services). Programs never include this.
#pragma once

#include "backend.h"
#include "platform/types.h"

namespace platform {

// --- Window manager (core/) -------------------------------------------------

// Sets the backend and prepares the layer: built-in controls registered,
// input sink installed. Called once per process before WinMain.
void initializeLayer(Backend* backend);
// Destroys every window and releases the layer's state (tests, exit).
void shutdownLayer();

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

// --- Drawing (gdi/) -----------------------------------------------------------

// A device context drawing on a canvas, with its origin and clip in canvas
// pixels; window is 0 for printers and images.
HDC createDeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window);
void destroyDeviceContext(HDC hdc);
Canvas* canvasOf(HDC hdc);

// --- Controls (controls/) -------------------------------------------------------

// Registers "Static", "Button", "Edit" and "ListBox".
void registerBuiltinControls();

}  // namespace platform
