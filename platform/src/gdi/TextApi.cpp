// Text output and measuring, and the text attributes of a device context.
#include "gdi/GdiAccess.h"

#include <algorithm>
#include <utility>

using platform::Canvas;
using platform::DeviceContext;
using platform::deviceContext;
using platform::FontMetrics;
using platform::textView;

namespace {

// The top-left corner of a text's cell from the reference point and the
// context's alignment. TA_CENTER and TA_BASELINE share bits with TA_RIGHT
// and TA_BOTTOM, so they are tested first.
POINT alignedTopLeft(UINT align, int x, int y, int width, const FontMetrics& metrics)
{
    POINT at { x, y };
    // Comparing with the full mask matters because of the shared bits: a plain non-zero test would
    // take TA_RIGHT for TA_CENTER. With x at 100 and a width of 30, centring gives 85 and right
    // alignment 70.
    if ((align & TA_CENTER) == TA_CENTER)
        at.x = x - width / 2;
    else if ((align & TA_RIGHT) == TA_RIGHT)
        at.x = x - width;
    // Here y is the baseline, so the cell starts one ascent higher: y 50 with an ascent of 12
    // gives 38. With neither flag, y is already the top.
    if ((align & TA_BASELINE) == TA_BASELINE)
        at.y = y - metrics.ascent;
    else if ((align & TA_BOTTOM) == TA_BOTTOM)
        at.y = y - metrics.height;
    return at;
}

// Limits the value instead of letting the cast wrap: 70000 becomes 65535, not 4464, and negative
// values become 0.
WORD clampWord(int value)
{
    return static_cast<WORD>(std::clamp(value, 0, 0xFFFF));
}

}  // namespace

// Reads the metrics from the measuring canvas, so no drawing canvas has to be prepared.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics)
{
    DeviceContext* dc = deviceContext(hdc);
    if (dc == nullptr || metrics == nullptr)
        return FALSE;
    const FontMetrics font = dc->measuring()->metrics();
    metrics->tmHeight = font.height;
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmInternalLeading = font.internalLeading;
    metrics->tmExternalLeading = font.externalLeading;
    metrics->tmAveCharWidth = font.averageCharWidth;
    metrics->tmMaxCharWidth = font.maxCharWidth;
    return TRUE;
}

// The height is that of the font, whatever the text holds, so an empty text still reports a full
// line height.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int length, SIZE* size)
{
    DeviceContext* dc = deviceContext(hdc);
    if (dc == nullptr || size == nullptr)
        return FALSE;
    Canvas* canvas = dc->measuring();
    size->cx = canvas->textWidth(textView(text, length));
    size->cy = canvas->metrics().height;
    return TRUE;
}

// Packs the width into the low word and the height into the high word. A failure gives 0.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int length)
{
    SIZE size;
    if (!GetTextExtentPoint(hdc, text, length, &size))
        return 0;
    return static_cast<DWORD>(MAKELONG(clampWord(size.cx), clampWord(size.cy)));
}

// Like the other setters here, it returns the old value, so a caller can put it back after
// drawing.
UINT SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = deviceContext(hdc);
    if (dc == nullptr)
        return 0;
    return std::exchange(dc->state().textAlign, align);
}

UINT GetTextAlign(HDC hdc)
{
    DeviceContext* dc = deviceContext(hdc);
    return dc ? dc->state().textAlign : 0;
}

// A bad context gives 0, which is also the value of black, so the result alone does not tell a
// failure.
COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = deviceContext(hdc);
    return dc ? std::exchange(dc->state().textColor, color) : 0;
}

COLORREF GetTextColor(HDC hdc)
{
    DeviceContext* dc = deviceContext(hdc);
    return dc ? dc->state().textColor : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = deviceContext(hdc);
    return dc ? std::exchange(dc->state().backgroundColor, color) : 0;
}

COLORREF GetBkColor(HDC hdc)
{
    DeviceContext* dc = deviceContext(hdc);
    return dc ? dc->state().backgroundColor : 0;
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = deviceContext(hdc);
    // An unknown mode is refused with 0 and the current one stays in force.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->state().backgroundMode, mode);
}

// Works in two steps, the optional filled rectangle and then the text, each with its own prepare
// call. Both text colours, the background mode and the alignment come from the context's state.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length, const int* dx)
{
    DeviceContext* dc = deviceContext(hdc);
    if (dc == nullptr)
        return FALSE;
    const platform::DcState& state = dc->state();
    // Filled before the check for empty text, so a call without text can serve to paint a plain
    // rectangle. The clip is not narrowed for it.
    if ((options & ETO_OPAQUE) && rect != nullptr) {
        Canvas* canvas = dc->prepare();
        if (canvas == nullptr)
            return FALSE;
        canvas->fillRect(dc->toCanvas(*rect), state.backgroundColor);
    }
    const std::string_view utf8 = textView(text, length);
    if (utf8.empty())
        return TRUE;
    // The rectangle limits the text only with ETO_CLIPPED; otherwise null is passed and the text
    // may run beyond it.
    Canvas* canvas = dc->prepare((options & ETO_CLIPPED) && rect != nullptr ? rect : nullptr);
    if (canvas == nullptr)
        return FALSE;
    // Character spacing (dx) is the font's own: every canvas places its glyphs itself.
    const int width = canvas->textWidth(utf8);
    const FontMetrics metrics = canvas->metrics();
    // Alignment is worked out in the context's coordinates and needs the measured width, so
    // measuring comes before placing.
    const POINT local = alignedTopLeft(state.textAlign, x, y, width, metrics);
    const POINT at = dc->toCanvas(local.x, local.y);
    // Covers just the text's cell, apart from the ETO_OPAQUE rectangle, and must come before the
    // text.
    if (state.backgroundMode == OPAQUE)
        canvas->fillRect(RECT { at.x, at.y, at.x + width, at.y + metrics.height }, state.backgroundColor);
    canvas->drawText(at.x, at.y, utf8, state.textColor);
    return TRUE;
}

// With no options and no rectangle, only the text and, in OPAQUE mode, its cell are painted.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length)
{
    return ExtTextOut(hdc, x, y, 0, nullptr, text, length, nullptr);
}
