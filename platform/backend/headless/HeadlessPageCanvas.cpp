/*
 * Records the text drawn on a page of a print job and discards all other drawing. Text goes to the
 * page last given to setPage, while measuring uses the geometry alone and so works with no page
 * set.
 */
#include "headless/HeadlessPageCanvas.h"

#include "text/Utf8Text.h"

namespace headless {

HeadlessPageCanvas::HeadlessPageCanvas(const PrinterGeometry& geometry)
    : m_geometry(geometry)
{
}

void HeadlessPageCanvas::setClip(const RECT&) {}
void HeadlessPageCanvas::fillRect(const RECT&, COLORREF) {}
void HeadlessPageCanvas::drawLine(int, int, int, int, COLORREF) {}
void HeadlessPageCanvas::drawImage(const RECT&, int, int, const std::uint32_t*) {}
void HeadlessPageCanvas::setFont(platform::FontRole) {}

void HeadlessPageCanvas::drawText(int x, int y, std::string_view utf8, COLORREF color)
{
    if (m_page != nullptr)
        m_page->texts.push_back(PrintedText { x, y, std::string(utf8), color });
}

int HeadlessPageCanvas::textWidth(std::string_view utf8)
{
    return m_geometry.averageCharWidth * static_cast<int>(platform::utf8::characterCount(utf8));
}

platform::FontMetrics HeadlessPageCanvas::metrics()
{
    platform::FontMetrics metrics;
    metrics.height = m_geometry.lineHeight;
    metrics.ascent = m_geometry.lineHeight * 3 / 4;
    // Taken as the remainder, so that ascent and descent add up to the line height despite the
    // integer division: 50 gives 37 and 13.
    metrics.descent = m_geometry.lineHeight - metrics.ascent;
    metrics.internalLeading = 0;
    metrics.externalLeading = 0;
    metrics.averageCharWidth = m_geometry.averageCharWidth;
    metrics.maxCharWidth = m_geometry.averageCharWidth;
    return metrics;
}

}  // namespace headless
