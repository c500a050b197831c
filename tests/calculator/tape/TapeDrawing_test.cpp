#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

namespace {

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

TEST_F(TapeDrawingTest, ASelectedLineIsDrawnOnTheHighlightAndStaysRed)
{
    redNegatives = 1;
    showList(5);
    append(-5, '+');
    append(7, '+');
    select(0);
    EXPECT_GT(pixelsInLine(0, GetSysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(pixelsInLine(0, RGB(255, 0, 0)), 0);
    EXPECT_EQ(pixelsInLine(1, GetSysColor(COLOR_HIGHLIGHT)), 0);
    SendMessage(tape.componentWindow, LB_SETSEL, FALSE, 0);
    headless::pumpMessages();
    EXPECT_EQ(pixelsInLine(0, GetSysColor(COLOR_HIGHLIGHT)), 0);
}

}  // namespace
