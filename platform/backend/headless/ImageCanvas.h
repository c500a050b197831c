// A canvas that draws into an ARGB image in memory: the headless backend's
// window surfaces and printer pages. Text uses the built-in bitmap font, so
// its metrics are fixed (8 x 16 cells, ascent 12).
#pragma once

#include "layer/Backend.h"

#include <cstdint>
#include <vector>

namespace headless {

class ImageCanvas : public platform::Canvas {
public:
    static constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;

    ImageCanvas(int width, int height, std::uint32_t background = opaqueWhite);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // 0xAARRGGBB, row by row.
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    std::uint32_t pixel(int x, int y) const;
    // A new size drops the content and fills with background; the clip becomes the whole image.
    void resize(int width, int height, std::uint32_t background = opaqueWhite);

    static std::uint32_t argbFromColor(COLORREF color);

    // Canvas
    void setClip(const RECT& rect) override;
    void fillRect(const RECT& rect, COLORREF color) override;
    void drawLine(int x1, int y1, int x2, int y2, COLORREF color) override;
    void drawText(int x, int y, std::string_view utf8, COLORREF color) override;
    void drawImage(const RECT& target, int width, int height, const std::uint32_t* argb) override;
    int textWidth(std::string_view utf8) override;
    platform::FontMetrics metrics() override;
    void setFont(platform::FontRole role) override;

private:
    void plot(int x, int y, std::uint32_t argb);
    void blend(int x, int y, std::uint32_t argb);
    void drawGlyph(int x, int y, char32_t codePoint, std::uint32_t argb);
    bool insideClip(int x, int y) const;

    int m_width { 0 };
    int m_height { 0 };
    std::vector<std::uint32_t> m_pixels;
    RECT m_clip;
    platform::FontRole m_font { platform::FontRole::Ui };
};

}  // namespace headless
