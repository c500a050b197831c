/*
 * Draws rectangles, lines, text and images in software into a row-by-row ARGB array. Colours are
 * first made opaque ARGB; then fillRect cuts its rectangle down to the clip, while lines and
 * glyphs go through plot and image pixels through blend, which test the clip for each pixel.
 * resize and setClip keep the clip inside the image, and the pixel writes depend on that, as they
 * have no other bounds check. setFont changes how later text looks, but not its width.
 */
#include "headless/ImageCanvas.h"

#include "headless/BitmapFont.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <cstdlib>

namespace headless {

ImageCanvas::ImageCanvas(int width, int height, std::uint32_t background)
{
    resize(width, height, background);
}

void ImageCanvas::resize(int width, int height, std::uint32_t background)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), background);
    m_clip = RECT { 0, 0, m_width, m_height };
}

std::uint32_t ImageCanvas::pixel(int x, int y) const
{
    // Outside the image the answer is 0, fully transparent, a value that no drawing call writes.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

std::uint32_t ImageCanvas::argbFromColor(COLORREF color)
{
    // COLORREF keeps red in its lowest byte, so 0x00996633 becomes 0xFF336699.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16)
        | (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

void ImageCanvas::setClip(const RECT& rect)
{
    m_clip.left = std::clamp(rect.left, 0, m_width);
    m_clip.top = std::clamp(rect.top, 0, m_height);
    // Clamping from the new left keeps right from falling below it, so a reversed or outside
    // rectangle gives an empty clip: at width 100, 120 to 150 becomes 100 to 100.
    m_clip.right = std::clamp(rect.right, m_clip.left, m_width);
    m_clip.bottom = std::clamp(rect.bottom, m_clip.top, m_height);
}

bool ImageCanvas::insideClip(int x, int y) const
{
    return x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom;
}

void ImageCanvas::plot(int x, int y, std::uint32_t argb)
{
    if (insideClip(x, y))
        m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = argb;
}

void ImageCanvas::fillRect(const RECT& rect, COLORREF color)
{
    const std::uint32_t argb = argbFromColor(color);
    const int left = std::max(rect.left, m_clip.left);
    const int right = std::min(rect.right, m_clip.right);
    const int top = std::max(rect.top, m_clip.top);
    const int bottom = std::min(rect.bottom, m_clip.bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = argb;
}

// Bresenham's line; like the old drawing model the end point itself is left out.
void ImageCanvas::drawLine(int x1, int y1, int x2, int y2, COLORREF color)
{
    const std::uint32_t argb = argbFromColor(color);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    while (x1 != x2 || y1 != y2) {
        plot(x1, y1, argb);
        // Both tests use the value from before either step, so one pass can move in x and y
        // together. From (0,0) to (3,1) the error starts at 2 and the pixels are (0,0), (1,0) and
        // (2,1).
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x1 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y1 += stepY;
        }
    }
}

void ImageCanvas::drawGlyph(int x, int y, char32_t codePoint, std::uint32_t argb)
{
    const BitmapFont::Glyph glyph = BitmapFont::glyph(codePoint);
    // Bold text doubles every column one pixel to the right.
    const int strokes = m_font == platform::FontRole::UiBold ? 2 : 1;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Bit 0x10 is the leftmost of the five columns. With the one-pixel margin, bold
            // reaches at most x + 6, still inside the 8-pixel cell, so both weights advance alike.
            if ((glyph.rows[row] & (0x10 >> column)) == 0)
                continue;
            for (int stroke = 0; stroke < strokes; ++stroke)
                plot(x + 1 + column + stroke, y + glyph.top + row, argb);
        }
    }
}

void ImageCanvas::drawText(int x, int y, std::string_view utf8, COLORREF color)
{
    const std::uint32_t argb = argbFromColor(color);
    if (y >= m_clip.bottom || y + BitmapFont::cellHeight <= m_clip.top)
        return;
    // A long text stops being decoded where it leaves the clip.
    for (size_t index = 0; index < utf8.size() && x < m_clip.right; x += BitmapFont::cellWidth) {
        // decode has to move index forward, as the loop header advances only x.
        const char32_t codePoint = platform::utf8::decode(utf8, index);
        // Cells wholly left of the clip are decoded but not drawn, which keeps the later
        // characters in place.
        if (x + BitmapFont::cellWidth > m_clip.left)
            drawGlyph(x, y, codePoint, argb);
    }
}

void ImageCanvas::blend(int x, int y, std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0 || !insideClip(x, y))
        return;
    std::uint32_t& target = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
    if (alpha == 255) {
        target = argb;
        return;
    }
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t source = (argb >> shift) & 0xFF;
        const std::uint32_t below = (target >> shift) & 0xFF;
        // Each channel is weighted by alpha and rounded down: at alpha 128, 255 over 0 gives 128
        // and 0 over 255 gives 127. The result is opaque whatever was below.
        result |= ((source * alpha + below * (255 - alpha)) / 255) << shift;
    }
    target = result;
}

// Nearest-neighbour scaling with source-over blending of the alpha channel.
void ImageCanvas::drawImage(const RECT& target, int width, int height, const std::uint32_t* argb)
{
    const int targetWidth = target.right - target.left;
    const int targetHeight = target.bottom - target.top;
    // Empty targets must be turned away here, since the scaling below divides by the target size.
    if (argb == nullptr || width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return;
    // Only the part inside the clip is visited, however large the target.
    const int firstRow = std::max(0, m_clip.top - target.top);
    // Rows and columns count from the target's corner, not the image's: with target.top at -10 and
    // the clip at 0, the first row is 10.
    const int lastRow = std::min(targetHeight, m_clip.bottom - target.top);
    const int firstColumn = std::max(0, m_clip.left - target.left);
    const int lastColumn = std::min(targetWidth, m_clip.right - target.left);
    for (int ty = firstRow; ty < lastRow; ++ty) {
        const int sy = static_cast<int>(static_cast<long long>(ty) * height / targetHeight);
        for (int tx = firstColumn; tx < lastColumn; ++tx) {
            // Widening a 2-pixel row to 4 reads source columns 0, 0, 1, 1. The product is formed
            // in long long so that large sizes do not overflow int.
            const int sx = static_cast<int>(static_cast<long long>(tx) * width / targetWidth);
            blend(target.left + tx, target.top + ty, argb[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)]);
        }
    }
}

int ImageCanvas::textWidth(std::string_view utf8)
{
    return BitmapFont::cellWidth * static_cast<int>(platform::utf8::characterCount(utf8));
}

platform::FontMetrics ImageCanvas::metrics()
{
    platform::FontMetrics metrics;
    metrics.height = BitmapFont::cellHeight;
    metrics.ascent = BitmapFont::ascent;
    metrics.descent = BitmapFont::descent;
    metrics.averageCharWidth = BitmapFont::cellWidth;
    metrics.maxCharWidth = BitmapFont::cellWidth;
    return metrics;
}

void ImageCanvas::setFont(platform::FontRole role)
{
    m_font = role;
}

}  // namespace headless
