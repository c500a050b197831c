// What the window manager and the printers ask of drawing: device contexts
// on a canvas and the colour of a class brush.
#pragma once

#include "layer/Backend.h"
#include "platform/Types.h"

namespace platform {

// A device context drawing on a canvas, with its origin and clip in canvas
// pixels; window is 0 for printers and images.
HDC createDeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window);
void destroyDeviceContext(HDC hdc);
Canvas* canvasOf(HDC hdc);
// The colour a brush paints: a brush handle, a stock brush or a system
// colour index + 1 as window classes give it. False for the null brush and
// bad handles (nothing to paint). FillRect accepts the same values, so a
// class brush erases a background with FillRect(hdc, &rect, classBrush).
bool brushColor(HBRUSH brush, COLORREF* color);

}  // namespace platform
