// Rectangles and lines.
#include "gdi/DeviceContexts.h"
#include "gdi/GdiAccess.h"
#include "gdi/GdiObjectTable.h"
#include "layer/Backend.h"

#include <cstdlib>
#include <utility>

using platform::Canvas;
using platform::DeviceContext;
using platform::GdiObject;
using platform::GdiObjectTable;

namespace {

// The selected pen, or the black pen when none (or a deleted one) is selected.
GdiObject selectedPen(DeviceContext& dc)
{
    // The kind is checked as well, so a handle that now names a brush or a font is not taken for a
    // pen.
    auto pen = GdiObjectTable::current().find(dc.state().pen);
    if (pen && pen->kind == GdiObject::Kind::Pen)
        return *pen;
    GdiObject black;
    black.kind = GdiObject::Kind::Pen;
    return black;
}

// Returns false when nothing is to be filled, as with the null brush. The colour is then not to be
// used.
bool selectedBrushColor(DeviceContext& dc, COLORREF* color)
{
    // A slot of 0 means that no brush was ever selected, which counts as the white stock brush.
    const HBRUSH brush = dc.state().brush != 0 ? dc.state().brush : GdiObjectTable::stockHandle(WHITE_BRUSH);
    // This lookup comes before brushColor because that returns false both for a missing object and
    // for the null brush. A deleted brush must fill white, the null brush not at all.
    if (!GdiObjectTable::current().find(brush)) {
        *color = RGB(255, 255, 255);
        return true;
    }
    return platform::brushColor(brush, color);
}

// Draws the border inside the rectangle. The side strips stop short of the top and bottom ones, so
// corners are painted once: for 0, 0, 10, 8 and thickness 1 the sides run from 1 to 7.
void frame(Canvas& canvas, const RECT& r, COLORREF color, int thickness)
{
    canvas.fillRect(RECT { r.left, r.top, r.right, r.top + thickness }, color);
    canvas.fillRect(RECT { r.left, r.bottom - thickness, r.right, r.bottom }, color);
    canvas.fillRect(RECT { r.left, r.top + thickness, r.left + thickness, r.bottom - thickness }, color);
    canvas.fillRect(RECT { r.right - thickness, r.top + thickness, r.right, r.bottom - thickness }, color);
}

}  // namespace

// Returns 0 for a bad context, rectangle or brush, the null brush included. Without a canvas it
// paints nothing but still returns 1.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    COLORREF color = 0;
    if (dc == nullptr || rect == nullptr || !platform::brushColor(brush, &color))
        return 0;
    if (Canvas* canvas = dc->prepare())
        canvas->fillRect(dc->toCanvas(*rect), color);
    return 1;
}

// The border is one pixel thick and takes the brush's colour; the selected pen plays no part.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    COLORREF color = 0;
    if (dc == nullptr || rect == nullptr || !platform::brushColor(brush, &color))
        return 0;
    if (Canvas* canvas = dc->prepare())
        frame(*canvas, dc->toCanvas(*rect), color, 1);
    return 1;
}

// A dotted frame in the text colour. The canvas has no exclusive-or mode, so
// drawing it a second time does not take it away; callers repaint instead.
void DrawFocusRect(HDC hdc, const RECT* rect)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    Canvas* canvas = dc && rect ? dc->prepare() : nullptr;
    if (canvas == nullptr)
        return;
    const RECT r = dc->toCanvas(*rect);
    const COLORREF color = dc->state().textColor;
    // Each dot is a filled square of one pixel, as the frame is built from fillRect alone.
    auto dot = [&](int x, int y) { canvas->fillRect(RECT { x, y, x + 1, y + 1 }, color); };
    // Every second pixel is set, starting at the left edge: from 0 to 5 the dots fall on 0, 2 and
    // 4. Right and bottom lie just outside the rectangle, hence the - 1 for the far edges.
    for (int x = r.left; x < r.right; x += 2) {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    Canvas* canvas = dc ? dc->prepare() : nullptr;
    if (canvas == nullptr)
        return FALSE;
    const RECT r = dc->toCanvas(RECT { left, top, right, bottom });
    COLORREF fill = 0;
    // The fill covers the whole rectangle, so the frame has to follow it or it would be painted
    // over.
    if (selectedBrushColor(*dc, &fill))
        canvas->fillRect(r, fill);
    const GdiObject pen = selectedPen(*dc);
    if (!pen.invisible)
        frame(*canvas, r, pen.color, pen.width);
    return TRUE;
}

// Stores the position in the context's own coordinates; LineTo converts it when it draws. The
// previous position is returned with x in the low word and y in the high word, each cut to 16
// bits.
DWORD MoveTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    if (dc == nullptr)
        return 0;
    const POINT previous = std::exchange(dc->state().position, POINT { x, y });
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    if (dc == nullptr)
        return FALSE;
    // The position moves on before anything can fail, so the next LineTo starts at this end point
    // even if this line was not drawn.
    const POINT from = std::exchange(dc->state().position, POINT { x, y });
    const GdiObject pen = selectedPen(*dc);
    Canvas* canvas = dc->prepare();
    // An invisible pen counts as success, a missing canvas as failure.
    if (canvas == nullptr || pen.invisible)
        return canvas != nullptr;
    const POINT a = dc->toCanvas(from.x, from.y);
    const POINT b = dc->toCanvas(x, y);
    // A wide pen is drawn as parallel lines; good enough for frames and rules.
    for (int offset = 0; offset < pen.width; ++offset) {
        // The copies are shifted across the line's main direction, or they would largely overlap.
        // A line from 0, 0 to 10, 2 with width 3 is repeated at y offsets 0, 1 and 2; a steep one
        // is shifted in x.
        const bool mostlyHorizontal = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const int dx = mostlyHorizontal ? 0 : offset;
        const int dy = mostlyHorizontal ? offset : 0;
        canvas->drawLine(a.x + dx, a.y + dy, b.x + dx, b.y + dy, pen.color);
    }
    return TRUE;
}
