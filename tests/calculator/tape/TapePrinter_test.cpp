/*
 * Checks the arithmetic of the printed page without a printer: the layout computed from resolution
 * and font, the page and height given to each line, and the title.
 */
#include "tape/TapePrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TapePrinterTest, LayoutFollowsTheResolutionAndTheFont)
{
    TEXTMETRIC metrics;
    metrics.tmHeight = 50;
    metrics.tmExternalLeading = 4;
    metrics.tmAveCharWidth = 25;
    PrintLayout layout = PrintLayout::compute(300, 300, 3300, metrics);
    // Margins are half the resolution, 300 / 2 = 150. A line is 50 + 4 = 54 high, and the mark
    // column is three characters wide.
    EXPECT_EQ(layout.marginX, 150);
    EXPECT_EQ(layout.marginY, 150);
    EXPECT_EQ(layout.lineHeight, 54);
    EXPECT_EQ(layout.markWidth, 75);
    EXPECT_EQ(layout.right, 25 * 108 / 4 + 150);
    EXPECT_EQ(layout.pageBottom, 3300 - 54 - 150);
    EXPECT_EQ(layout.titleX(), 150 + (layout.right - 150) / 2);
}

TEST(TapePrinterTest, TheFirstPageHolds58EntriesAndEveryFollowingPage61)
{
    TEXTMETRIC metrics;
    metrics.tmHeight = 5;
    metrics.tmAveCharWidth = 4;
    PrintLayout layout = PrintLayout::compute(30, 30, 330, metrics);
    ASSERT_EQ(layout.pageBottom, 310);

    std::vector<PrintedLine> placed = placeLines(layout, 58 + 61 + 3);
    // The first entry starts three lines below the margin of 15, which leaves room for the title.
    // 58 lines of 5 then end with the top at 30 + 57 * 5 = 315. Later pages start at 15 and reach
    // the same 315 with 61.
    EXPECT_EQ(placed.front().top, 30);
    EXPECT_EQ(placed[57].page, 0);
    EXPECT_EQ(placed[57].top, 315);
    EXPECT_EQ(placed[58].page, 1);
    EXPECT_EQ(placed[58].top, 15);
    EXPECT_EQ(placed[58 + 60].page, 1);
    EXPECT_EQ(placed[58 + 60].top, 315);
    EXPECT_EQ(placed[58 + 61].page, 2);
    EXPECT_EQ(placed[58 + 61].top, 15);
    EXPECT_TRUE(placeLines(layout, 0).empty());
}

TEST(TapePrinterTest, TheTitleIsTheFilePartOrTheDefault)
{
    EXPECT_EQ(printTitle(nullptr), "Vesk's Nubrik Tape");
    EXPECT_EQ(printTitle(""), "Vesk's Nubrik Tape");
    // Only what follows the last slash is printed.
    EXPECT_EQ(printTitle("/home/ann/tapes/MAY.QX"), "MAY.QX");
    EXPECT_EQ(printTitle("MAY.QX"), "MAY.QX");
}

}  // namespace
