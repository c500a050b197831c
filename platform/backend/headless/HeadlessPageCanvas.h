// A printer page of the headless printer: it keeps no pixels, only the
// texts drawn on it with their positions (the top-left corner of the text,
// after alignment) and colours. Text is measured in fixed cells.
#pragma once

#include "layer/Backend.h"
#include "platform/Headless.h"

namespace headless {

struct PrinterGeometry {
    int dpi = 300;
    int pageWidth = 2550;   // letter size at 300 dpi
    int pageHeight = 3300;
    int lineHeight = 50;
    int averageCharWidth = 12;
};

class HeadlessPageCanvas : public platform::Canvas {
public:
    explicit HeadlessPageCanvas(const PrinterGeometry& geometry);

    // Where the texts go; null drops them (between pages).
    void setPage(PrintedPage* page) { m_page = page; }

    // Canvas
    void setClip(const RECT& rect) override;
    void fillRect(const RECT& rect, COLORREF color) override;
    void drawLine(int x1, int y1, int x2, int y2, COLORREF color) override;
    void drawText(int x, int y, std::string_view utf8, COLORREF color) override;
    void drawImage(const RECT& target, int width, int height, const std::uint32_t* argb) override;
    int textWidth(std::string_view utf8) override;
    platform::FontMetrics metrics() override;
    void setFont(platform::FontRole role) override;
    int dpiX() override { return m_geometry.dpi; }
    int dpiY() override { return m_geometry.dpi; }

private:
    PrinterGeometry m_geometry;
    PrintedPage* m_page { nullptr };
};

}  // namespace headless
