/*
 * Checks the colours of the tape's lines by painting the list window into an image and counting
 * the pixels of an exact colour in one line. The expected colours of a selected line come from
 * selectionColoursFor, which the later tests check by itself against several highlight colours,
 * with contrastRatio as the measure. The drawing tests depend on the shared settings redNegatives
 * and syntaxCommand; after changing them they call reformatAll, so that lines already on the tape
 * follow.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/SelectionColours.h"

namespace {

// A COLORREF keeps red in its lowest byte, the image's pixels keep it above green and blue with an
// opaque alpha on top: RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000.
std::uint32_t argbOf(COLORREF color)
{
    return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

class TapeDrawingTest : public TapeWindowTest {
protected:
    // How many pixels of the colour the list shows in line `index`.
    int pixelsInLine(int index, COLORREF color)
    {
        headless::Image image = headless::paintWindow(tape.componentWindow);
        int by = GetSystemMetrics(SM_CYBORDER);
        int count = 0;
        for (int y = by + index * 16; y < by + (index + 1) * 16 && y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                count += image.at(x, y) == argbOf(color);
        return count;
    }
};

TEST_F(TapeDrawingTest, NegativeLinesAreRedOnlyWithTheSetting)
{
    redNegatives = 1;
    showList(5);
    append(-5, '+');
    append(5, '+');
    append(5, '-');
    EXPECT_GT(pixelsInLine(0, RGB(255, 0, 0)), 0);
    EXPECT_EQ(pixelsInLine(1, RGB(255, 0, 0)), 0);
    // A subtraction is red only on the adding machine's tape.
    EXPECT_EQ(pixelsInLine(2, RGB(255, 0, 0)), 0);
    syntaxCommand = CMD_SYNTAX_NUBRIK;
    tape.reformatAll();
    EXPECT_GT(pixelsInLine(2, RGB(255, 0, 0)), 0);
    redNegatives = 0;
    tape.reformatAll();
    EXPECT_EQ(pixelsInLine(0, RGB(255, 0, 0)), 0);
}

TEST_F(TapeDrawingTest, ASelectedLineIsDrawnOnTheTapesSelectionColourAndStaysRed)
{
    redNegatives = 1;
    showList(5);
    append(-5, '+');
    append(7, '+');
    select(0);
    const SelectionColours colours = selectionColoursFor(GetSysColor(COLOR_HIGHLIGHT));
    // The background fills most of the line, so it must give many pixels; for the thin strokes of
    // the text one is enough.
    EXPECT_GT(pixelsInLine(0, colours.background), 100);
    EXPECT_GT(pixelsInLine(0, colours.negative), 0);
    EXPECT_EQ(pixelsInLine(1, colours.background), 0);
    select(1);
    EXPECT_GT(pixelsInLine(1, colours.text), 0);
    SendMessage(tape.componentWindow, LB_SETSEL, FALSE, 0);
    SendMessage(tape.componentWindow, LB_SETSEL, FALSE, 1);
    headless::pumpMessages();
    EXPECT_EQ(pixelsInLine(0, colours.background), 0);
    EXPECT_GT(pixelsInLine(0, RGB(255, 0, 0)), 0) << "unselected, a negative is the plain red again";
}

// The highlights of a light desktop (Qt's default and a few themes') and of
// dark ones: the selected line's text and its red for negatives read on it.
TEST(SelectionColoursTest, TextAndNegativesReadOnTheSelectionOfEveryPalette)
{
    const COLORREF highlights[] = { RGB(0x30, 0x8C, 0xC6), RGB(0x2A, 0x82, 0xDA), RGB(0x3D, 0xAE, 0xE9),
                                    RGB(0x35, 0x84, 0xE4), RGB(0x00, 0x00, 0x80), RGB(0xE9, 0x54, 0x20),
                                    RGB(0x14, 0x14, 0x14), RGB(0xFF, 0xFF, 0x00) };
    for (COLORREF highlight : highlights) {
        // The trace shows the COLORREF itself, blue first: RGB(0x30, 0x8C, 0xC6) appears as
        // c68c30.
        SCOPED_TRACE(testing::Message() << std::hex << highlight);
        const SelectionColours colours = selectionColoursFor(highlight);
        // 4.5 is the least contrast that the web accessibility guidelines (WCAG, level AA) ask of
        // normal text.
        EXPECT_GE(contrastRatio(colours.background, colours.text), 4.5);
        EXPECT_GE(contrastRatio(colours.background, colours.negative), 4.5);
        EXPECT_NE(colours.background, RGB(255, 255, 255)) << "a tint, not white";
        EXPECT_NE(colours.negative, colours.text) << "a negative stays red";
    }
    // The old look failed: red on the default highlight.
    EXPECT_LT(contrastRatio(RGB(0x30, 0x8C, 0xC6), RGB(255, 0, 0)), 1.5);
}

TEST(SelectionColoursTest, ContrastIsMeasuredAsTheGuidelinesDo)
{
    // Black on white is the largest ratio there is, and equal colours give the smallest, 1. The
    // grey 0x77 on white lies just under the 4.5 limit, so a small error in the formula would show
    // there.
    EXPECT_NEAR(contrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(RGB(0x77, 0x77, 0x77), RGB(255, 255, 255)), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(RGB(10, 20, 30), RGB(10, 20, 30)), 1.0);
}

}  // namespace
