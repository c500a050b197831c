// One device context: where it draws (a canvas with an origin and a clip,
// or a printer's current page) and the drawing state the calls change.
#pragma once

#include "layer/Backend.h"
#include "gdi/PrinterDc.h"
#include "platform/Gdi.h"

#include <memory>

namespace platform {

struct DcState {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    HBRUSH brush = 0;   // 0: the stock white brush
    HPEN pen = 0;       // 0: the stock black pen
    HFONT font = 0;     // 0: the context's default font
    POINT position;
};

class DeviceContext {
public:
    DeviceContext(Canvas* canvas, POINT origin, RECT clip, HWND window);
    explicit DeviceContext(std::unique_ptr<PrinterDc> printer);

    DcState& state() { return m_state; }
    HWND window() const { return m_window; }
    PrinterDc* printer() { return m_printer.get(); }

    // The canvas to draw on, clipped to the context (and to extraClip, in
    // the context's coordinates, when given) with its font selected; null
    // when there is nothing to draw on (a printer outside a document).
    Canvas* prepare(const RECT* extraClip = nullptr);
    // A canvas for measuring text in the context's font; never null.
    Canvas* measuring();
    // The surface canvas without preparing it (canvasOf).
    Canvas* rawCanvas();

    POINT toCanvas(int x, int y) const { return POINT { x + m_origin.x, y + m_origin.y }; }
    RECT toCanvas(const RECT& rect) const;
    // The clip rectangle in the context's own coordinates.
    RECT clipBox() const;
    FontRole fontRole() const;

private:
    Canvas* m_canvas { nullptr };
    POINT m_origin;
    RECT m_clip;
    HWND m_window { 0 };
    std::unique_ptr<PrinterDc> m_printer;
    DcState m_state;
};

RECT intersect(const RECT& a, const RECT& b);

}  // namespace platform
