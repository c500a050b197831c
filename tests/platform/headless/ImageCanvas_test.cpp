/*
 * Checks the in-memory canvas by reading back what it measured or painted: cell metrics, glyph
 * shapes, clipping, image scaling with alpha, and broken UTF-8. Each test makes a canvas of its
 * own, so no state passes between them. Pixels are compared as ARGB values with alpha in the top
 * byte.
 */
#include "headless/BitmapFont.h"
#include "headless/ImageCanvas.h"

#include <gtest/gtest.h>

using headless::BitmapFont;
using headless::ImageCanvas;

namespace {

TEST(ImageCanvas, MetricsAreTheFixedCell)
{
    ImageCanvas canvas(10, 10);
    EXPECT_EQ(canvas.metrics().height, 16);
    EXPECT_EQ(canvas.metrics().ascent, 12);
    EXPECT_EQ(canvas.metrics().descent, 4);
    EXPECT_EQ(canvas.textWidth("abc"), 24);
    // The literal is split because "\xac1" would be read as one hex escape. Two characters of 8
    // make 16.
    EXPECT_EQ(canvas.textWidth("\xe2\x82\xac" "1"), 16);  // the euro sign is one character
}

TEST(ImageCanvas, EveryPrintableCharacterHasItsOwnVisibleGlyph)
{
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const BitmapFont::Glyph glyph = BitmapFont::glyph(c);
        int set = 0;
        for (std::uint8_t row : glyph.rows)
            set += __builtin_popcount(row);
        EXPECT_GT(set, 0) << static_cast<char>(c);
    }
    const BitmapFont::Glyph zero = BitmapFont::glyph(U'0');
    const BitmapFont::Glyph oh = BitmapFont::glyph(U'O');
    EXPECT_NE(std::vector<std::uint8_t>(zero.rows, zero.rows + 7), std::vector<std::uint8_t>(oh.rows, oh.rows + 7));
}

TEST(ImageCanvas, ClipDropsPixelsOutsideIt)
{
    ImageCanvas canvas(20, 20);
    // Right and bottom lie outside the rectangle, so 9 is the last painted row and column.
    canvas.setClip(RECT { 5, 5, 10, 10 });
    canvas.fillRect(RECT { -100, -100, 100, 100 }, RGB(0, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 4), ImageCanvas::opaqueWhite);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(9, 9), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(10, 10), ImageCanvas::opaqueWhite);
}

TEST(ImageCanvas, ImagesAreScaledAndBlendedByAlpha)
{
    ImageCanvas canvas(4, 4, 0xFF000000u);
    const std::uint32_t source[] = { 0xFFFF0000u, 0x00FFFFFFu, 0x80FFFFFFu, 0xFF00FF00u };
    // Doubling the 2 by 2 source makes each pixel a 2 by 2 block: (0, 3) falls in source[2], whose
    // alpha 0x80 over black leaves 0x80.
    canvas.drawImage(RECT { 0, 0, 4, 4 }, 2, 2, source);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(3, 0), 0xFF000000u);  // fully transparent
    EXPECT_EQ(canvas.pixel(0, 3) & 0xFF, 0x80u);  // half over black
    EXPECT_EQ(canvas.pixel(3, 3), 0xFF00FF00u);
}

TEST(ImageCanvas, MalformedUtf8NeitherCrashesNorOverruns)
{
    ImageCanvas canvas(64, 16);
    const std::string broken = "\xe2\x82";
    // The two bytes of the cut-off sequence count together as one cell.
    EXPECT_EQ(canvas.textWidth(broken), 8);
    canvas.drawText(0, 0, broken, RGB(0, 0, 0));
    
}

}  // namespace
