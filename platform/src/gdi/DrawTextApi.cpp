// DrawText: text laid out in a rectangle.
#include "gdi/GdiAccess.h"
#include "gdi/TextLayout.h"
#include "text/Utf8Text.h"

#include <algorithm>

using platform::Canvas;
using platform::DeviceContext;
using platform::LayoutLine;

namespace {

// Works in the coordinates of the rectangle; drawLines converts the result to canvas pixels.
// DT_CENTER wins over DT_RIGHT, and left is used when neither is set. With a rectangle from 10 to
// 110 and a text 40 wide, centring gives 40 and right alignment 70.
int lineLeft(const RECT& rect, int width, UINT format)
{
    if (format & DT_CENTER)
        return rect.left + (rect.right - rect.left - width) / 2;
    if (format & DT_RIGHT)
        return rect.right - width;
    return rect.left;
}

// Places the whole block of lines, not a single one. Two lines of 16 in a rectangle from 0 to 100
// start at 34 when centred and at 68 for DT_BOTTOM.
int blockTop(const RECT& rect, int height, UINT format)
{
    if (format & DT_VCENTER)
        return rect.top + (rect.bottom - rect.top - height) / 2;
    if (format & DT_BOTTOM)
        return rect.bottom - height;
    return rect.top;
}

void underlineMnemonic(Canvas& canvas, const LayoutLine& line, POINT at, int ascent, COLORREF color)
{
    // The mnemonic is a byte offset, so decoding moves end past the whole UTF-8 character and the
    // underline gets its full width. For "Exit" with mnemonic 1, the width of "E" gives the start
    // and the width of "x" the length.
    size_t end = static_cast<size_t>(line.mnemonic);
    platform::utf8::decode(line.text, end);
    const std::string_view text(line.text);
    const int x = at.x + canvas.textWidth(text.substr(0, static_cast<size_t>(line.mnemonic)));
    const int width = canvas.textWidth(text.substr(static_cast<size_t>(line.mnemonic), end - static_cast<size_t>(line.mnemonic)));
    const int y = at.y + ascent + 1;
    canvas.drawLine(x, y, x + width, y, color);
}

void drawLines(DeviceContext& dc, Canvas& canvas, const std::vector<LayoutLine>& lines, const RECT& rect, UINT format,
               int top)
{
    const platform::DcState& state = dc.state();
    const platform::FontMetrics metrics = canvas.metrics();
    int y = top;
    for (const LayoutLine& line : lines) {
        const int width = canvas.textWidth(line.text);
        const POINT at = dc.toCanvas(lineLeft(rect, width, format), y);
        // The background goes down before the text, which it would otherwise cover.
        if (state.backgroundMode == OPAQUE)
            canvas.fillRect(RECT { at.x, at.y, at.x + width, at.y + metrics.height }, state.backgroundColor);
        canvas.drawText(at.x, at.y, line.text, state.textColor);
        if (line.mnemonic >= 0)
            underlineMnemonic(canvas, line, at, metrics.ascent, state.textColor);
        y += metrics.height;
    }
}

}  // namespace

// Lays the text out on the measuring canvas first, then either reports the size or draws the same
// lines. Returns the height of the block, or 0 without a context, a rectangle or a canvas to draw
// on.
int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format)
{
    DeviceContext* dc = platform::deviceContext(hdc);
    if (dc == nullptr || rect == nullptr)
        return 0;
    Canvas* measure = dc->measuring();
    const std::vector<LayoutLine> lines =
        platform::TextLayout::layout(platform::textView(text, length), format, rect->right - rect->left, *measure);
    const int height = static_cast<int>(lines.size()) * measure->metrics().height;

    // Only measuring: the text is wrapped at the width the caller passed in, then right and bottom
    // are moved to fit the widest line and the line count. It returns before prepare, so nothing
    // is drawn.
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const LayoutLine& line : lines)
            width = std::max(width, measure->textWidth(line.text));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    Canvas* canvas = dc->prepare((format & DT_NOCLIP) ? nullptr : rect);
    if (canvas == nullptr)
        return 0;
    drawLines(*dc, *canvas, lines, *rect, format, blockTop(*rect, height, format));
    return height;
}
