// Drawing through a device context onto an image, checked in pixels.
#include "gdi/DeviceContexts.h"
#include "headless/ImageCanvas.h"
#include "platform/Api.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);

// The smallest rectangle around matching pixels. It starts inside out, with huge left and top and
// right and bottom at -1, so the first match sets all four sides, and a right still at -1 means
// nothing matched.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
    bool empty() const { return right < 0; }
};

// A 200 x 60 white image with a context whose origin is at (10, 5).
class DeviceContextTest : public ::testing::Test {
protected:
    void SetUp() override { hdc = platform::createDeviceContext(&canvas, POINT { 10, 5 }, RECT { 0, 0, 200, 60 }, 0); }
    void TearDown() override { platform::destroyDeviceContext(hdc); }

    // Scans the whole image for exact matches in canvas coordinates, so results include the
    // context's origin of (10, 5).
    Box boxOf(COLORREF color) const
    {
        const std::uint32_t argb = headless::ImageCanvas::argbFromColor(color);
        Box box;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) == argb) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
    bool is(int x, int y, COLORREF color) const { return canvas.pixel(x, y) == headless::ImageCanvas::argbFromColor(color); }

    headless::ImageCanvas canvas { 200, 60 };
    HDC hdc = 0;
};

TEST_F(DeviceContextTest, TextAppearsInTheTextColourAtTheContextsOrigin)
{
    SetTextColor(hdc, red);
    SetBkMode(hdc, TRANSPARENT);
    // A count of -1 means that the string runs to its terminating null.
    ASSERT_TRUE(TextOut(hdc, 0, 0, "H", -1));
    const Box box = boxOf(red);
    ASSERT_FALSE(box.empty());
    // The H's strokes fill columns 1..5 and rows 5..11 of its 8 x 16 cell.
    EXPECT_EQ(box.left, 11);
    // Origin plus glyph column, 10 + 5; the rows below are 5 + 5 = 10 and 5 + 11 = 16.
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.bottom, 16);
}

TEST_F(DeviceContextTest, OpaqueBackgroundModeFillsTheTextCell)
{
    SetTextColor(hdc, red);
    SetBkColor(hdc, blue);
    // Two cells of 8 x 16 from (10, 5) cover columns 10 to 25 and rows 5 to 20, so column 26 is
    // the first to stay white.
    TextOut(hdc, 0, 0, "AB", 2);
    const Box box = boxOf(blue);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_TRUE(is(26, 5, white));
}

TEST_F(DeviceContextTest, TransparentModeLeavesTheBackground)
{
    // The background colour is set on purpose: only the transparent mode may keep it off the
    // canvas.
    SetBkColor(hdc, blue);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, 0, 0, "AB", 2);
    EXPECT_TRUE(boxOf(blue).empty());
}

TEST_F(DeviceContextTest, ExtTextOutOpaqueFillsTheRectangleWithTheBackgroundColour)
{
    SetBkColor(hdc, blue);
    const RECT rect { 0, 0, 50, 20 };
    // With no string, ETO_OPAQUE still fills the rectangle. Its right and bottom are exclusive, so
    // the last pixels are 10 + 50 - 1 = 59 and 5 + 20 - 1 = 24.
    ASSERT_TRUE(ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    const Box box = boxOf(blue);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 59);
    EXPECT_EQ(box.bottom, 24);
}

TEST_F(DeviceContextTest, ExtTextOutClippedDropsTextOutsideTheRectangle)
{
    SetTextColor(hdc, red);
    SetBkMode(hdc, TRANSPARENT);
    const RECT rect { 0, 0, 8, 16 };
    ExtTextOut(hdc, 0, 0, ETO_CLIPPED, &rect, "HHHH", 4, nullptr);
    // The clip ends at 10 + 8 = 18, exclusive. The second H would put its first stroke at 10 + 8 +
    // 1 = 19, so any unclipped letter breaks the limit of 17.
    EXPECT_LE(boxOf(red).right, 17);
}

TEST_F(DeviceContextTest, DrawingStaysInsideTheContextsClip)
{
    // The fixture's context is replaced by one with a small clip; storing it in hdc lets TearDown
    // destroy the new one.
    platform::destroyDeviceContext(hdc);
    hdc = platform::createDeviceContext(&canvas, POINT { 0, 0 }, RECT { 0, 0, 20, 20 }, 0);
    HBRUSH brush = CreateSolidBrush(red);
    const RECT everything { 0, 0, 200, 60 };
    FillRect(hdc, &everything, brush);
    DeleteObject(brush);
    const Box box = boxOf(red);
    // The clip's edge at 20 is exclusive, so 19 is the last column and row painted, though the
    // rectangle asked for the whole image.
    EXPECT_EQ(box.right, 19);
    EXPECT_EQ(box.bottom, 19);
}

// An alignment and the logical top left corner that the text cell should get when the reference
// point is (40, 30).
struct AlignCase {
    UINT align;
    int expectedCellLeft;
    int expectedCellTop;
};

class TextAlignTest : public DeviceContextTest, public ::testing::WithParamInterface<AlignCase> {};

// "HH" is 16 pixels wide and 16 high with its baseline 12 below the top.
TEST_P(TextAlignTest, ReferencePointMovesTheCell)
{
    SetTextColor(hdc, red);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, GetParam().align);
    TextOut(hdc, 40, 30, "HH", 2);
    const Box box = boxOf(red);
    // Turns the ink's position back into the cell's: the H's strokes begin 1 column and 5 rows
    // into the cell, and the origin adds 10 and 5. For TA_RIGHT the ink starts at 35, and 35 - 1 -
    // 10 = 24.
    EXPECT_EQ(box.left - 1 - 10, GetParam().expectedCellLeft);
    EXPECT_EQ(box.top - 5 - 5, GetParam().expectedCellTop);
}

// Right alignment gives 40 - 16 = 24 and centring 40 - 8 = 32. Vertically, TA_BOTTOM gives 30 - 16
// = 14 and TA_BASELINE 30 - 12 = 18.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase { TA_LEFT | TA_TOP, 40, 30 }, AlignCase { TA_RIGHT | TA_TOP, 24, 30 },
                                           AlignCase { TA_CENTER | TA_TOP, 32, 30 },
                                           AlignCase { TA_LEFT | TA_BOTTOM, 40, 14 },
                                           AlignCase { TA_RIGHT | TA_BASELINE, 24, 18 }));

TEST_F(DeviceContextTest, AttributeSettersReturnThePreviousValue)
{
    // The first call of each setter returns the default of a fresh context: black text, white
    // background, left alignment and opaque mode.
    EXPECT_EQ(SetTextColor(hdc, red), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(hdc), red);
    EXPECT_EQ(SetBkColor(hdc, blue), white);
    EXPECT_EQ(SetTextAlign(hdc, TA_RIGHT), TA_LEFT);
    EXPECT_EQ(GetTextAlign(hdc), TA_RIGHT);
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(0, red), 0u);
}

TEST_F(DeviceContextTest, MetricsAndExtentsComeFromTheCanvasFont)
{
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent, 12);
    EXPECT_EQ(metrics.tmAveCharWidth, 8);
    // The extent packs the width into the low word and the height into the high word. The two-byte
    // é counts as one character, so the width is 3 x 8 = 24.
    const DWORD extent = GetTextExtent(hdc, "12\xc3\xa9", -1);  // 3 characters, 4 bytes
    EXPECT_EQ(LOWORD(extent), 24);
    EXPECT_EQ(HIWORD(extent), 16);
}

TEST_F(DeviceContextTest, DrawTextCentresASingleLineInItsRectangle)
{
    SetTextColor(hdc, red);
    SetBkMode(hdc, TRANSPARENT);
    RECT rect { 0, 0, 100, 40 };
    DrawText(hdc, "HH", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const Box box = boxOf(red);
    // Centring 16 x 16 text in 100 x 40 leaves (100 - 16) / 2 = 42 on the left and (40 - 16) / 2 =
    // 12 above.
    EXPECT_EQ(box.left - 1 - 10, 42);
    EXPECT_EQ(box.top - 5 - 5, 12);
}

TEST_F(DeviceContextTest, DrawTextRightAlignsAndUnderlinesTheMnemonic)
{
    SetTextColor(hdc, red);
    SetBkMode(hdc, TRANSPARENT);
    RECT rect { 0, 0, 80, 16 };
    DrawText(hdc, "&File", -1, &rect, DT_RIGHT | DT_SINGLELINE);
    // "File" is 32 wide, so its cell starts at 48; the underline runs under the F at baseline + 1.
    for (int x = 58; x < 66; ++x)
        EXPECT_TRUE(is(x, 5 + 13, red)) << x;
    // The F's cell covers columns 58 to 65, so the underline must not go on under the next letter.
    EXPECT_FALSE(is(67, 5 + 13, red));
}

TEST_F(DeviceContextTest, DrawTextCalcRectMeasuresWrappedLines)
{
    RECT rect { 0, 0, 40, 0 };
    // A width of 40 holds five characters of 8 pixels, so each word gets its own line, "three"
    // fitting exactly, and the height is 3 x 16 = 48.
    EXPECT_EQ(DrawText(hdc, "one two three", -1, &rect, DT_WORDBREAK | DT_CALCRECT), 48);
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, 48);
    // DT_CALCRECT only measures; text in the default black would show up here if it were drawn.
    EXPECT_TRUE(boxOf(RGB(0, 0, 0)).empty());
}

TEST_F(DeviceContextTest, RectangleUsesTheSelectedPenAndBrush)
{
    HBRUSH brush = CreateSolidBrush(blue);
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    const HGDIOBJ oldBrush = SelectObject(hdc, brush);
    const HGDIOBJ oldPen = SelectObject(hdc, pen);
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    Rectangle(hdc, 0, 0, 10, 10);
    // Right and bottom are exclusive, so the border runs from (10, 5) to (19, 14) and the brush
    // fills what lies inside it.
    EXPECT_TRUE(is(10, 5, red));
    EXPECT_TRUE(is(19, 14, red));
    EXPECT_TRUE(is(12, 7, blue));
    // Selecting the old brush returns the one it displaces, and takes it out of the context before
    // it is deleted.
    EXPECT_EQ(SelectObject(hdc, oldBrush), brush);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST_F(DeviceContextTest, NullBrushPaintsNothingAndStockObjectsSurviveDeletion)
{
    const RECT rect { 0, 0, 50, 50 };
    EXPECT_EQ(FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_TRUE(boxOf(RGB(0, 0, 0)).empty());
    // Deleting a stock object reports success but has no effect, as the fill with the same brush
    // then shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_NE(FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(boxOf(RGB(0, 0, 0)).empty());
}

TEST_F(DeviceContextTest, LinesRunFromTheCurrentPosition)
{
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    SelectObject(hdc, pen);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, 20, 0);
    const Box box = boxOf(red);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 29);  // the end point itself is not drawn
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.bottom, 5);
    // MoveTo returns the previous position, x in the low word and y in the high one. It is the
    // line's end point (20, 0), although that pixel was not drawn.
    EXPECT_EQ(MoveTo(hdc, 1, 2), static_cast<DWORD>(MAKELONG(20, 0)));
    DeleteObject(pen);
}

TEST_F(DeviceContextTest, BadHandlesAreRefused)
{
    EXPECT_FALSE(TextOut(0xFFF0, 0, 0, "x", 1));
    TEXTMETRIC metrics;
    EXPECT_FALSE(GetTextMetrics(0xFFF0, &metrics));
    EXPECT_EQ(SelectObject(hdc, 0x7777), 0);
    // The refused handle must leave the context usable and still tied to its canvas.
    EXPECT_EQ(platform::canvasOf(hdc), &canvas);
}

}  // namespace
