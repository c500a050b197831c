/*
 * Prepares the canvas that drawing and measuring calls work on, for a window or image surface or
 * for a printer page. A context keeps its clip in canvas coordinates, while callers use
 * coordinates relative to its origin; toCanvas and clipBox convert between the two. prepare and
 * measuring select the context's current font each time, so a font change in the state takes
 * effect with the next call.
 */
#include "gdi/DeviceContext.h"

#include "gdi/GdiObjectTable.h"

#include <algorithm>

namespace platform {

RECT intersect(const RECT& a, const RECT& b)
{
    RECT result { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom) };
    // Rectangles that do not overlap collapse to an empty one instead of a negative size: 0..10
    // and 20..30 give 20..20.
    if (result.right < result.left)
        result.right = result.left;
    if (result.bottom < result.top)
        result.bottom = result.top;
    return result;
}

DeviceContext::DeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window)
    : m_canvas(canvas)
    , m_origin(origin)
    , m_clip(clip)
    , m_window(window)
{
    // A window's text starts in the desktop palette's colours, so that text
    // drawn in the default opaque mode matches the window background also
    // under a dark theme. Printers and images keep black on white.
    if (window != 0 && hasBackend()) {
        m_state.textColor = GetSysColor(COLOR_WINDOWTEXT);
        m_state.backgroundColor = GetSysColor(COLOR_WINDOW);
    }
}

DeviceContext::DeviceContext(std::unique_ptr<PrinterDc> printer)
    : m_printer(std::move(printer))
{
    // Reads the member because the parameter was emptied by the move above.
    m_clip = RECT { 0, 0, m_printer->pageWidth(), m_printer->pageHeight() };
}

RECT DeviceContext::toCanvas(const RECT& rect) const
{
    return RECT { rect.left + m_origin.x, rect.top + m_origin.y, rect.right + m_origin.x, rect.bottom + m_origin.y };
}

RECT DeviceContext::clipBox() const
{
    // The reverse of toCanvas: with the origin at x = 100, a clip of 100..300 is reported as
    // 0..200.
    return RECT { m_clip.left - m_origin.x, m_clip.top - m_origin.y, m_clip.right - m_origin.x,
                  m_clip.bottom - m_origin.y };
}

FontRole DeviceContext::fontRole() const
{
    // A zero handle, one no longer in the table or one of another kind falls through to the
    // default font.
    if (auto font = GdiObjectTable::current().find(m_state.font); font && font->kind == GdiObject::Kind::Font)
        return font->font;
    return m_printer ? FontRole::Printer : FontRole::Ui;
}

Canvas* DeviceContext::rawCanvas()
{
    return m_printer ? m_printer->pageCanvas() : m_canvas;
}

Canvas* DeviceContext::prepare(const RECT* extraClip)
{
    Canvas* canvas = rawCanvas();
    if (canvas == nullptr)
        return nullptr;
    // The extra clip can only narrow the context's own clip, never widen it.
    canvas->setClip(extraClip ? intersect(m_clip, toCanvas(*extraClip)) : m_clip);
    canvas->setFont(fontRole());
    return canvas;
}

Canvas* DeviceContext::measuring()
{
    Canvas* canvas = m_printer ? m_printer->measuringCanvas() : m_canvas;
    // A printer may have no canvas to measure on and a context may have been made without one; the
    // backend's canvas then stands in. The clip is left alone, as nothing is drawn.
    if (canvas == nullptr)
        canvas = backend().measuringCanvas();
    canvas->setFont(fontRole());
    return canvas;
}

}  // namespace platform
