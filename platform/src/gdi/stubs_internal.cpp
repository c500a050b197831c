// Placeholders for the drawing part of internal.h not yet implemented.
#include "internal.h"

namespace platform {
HDC createDeviceContext(Canvas*, POINT, RECT, HWND) { return 0; }
void destroyDeviceContext(HDC) {}
Canvas* canvasOf(HDC) { return nullptr; }
}  // namespace platform
