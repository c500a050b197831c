/*
 * Prints whole tapes to a simulated printer and examines the recorded job: its title, its pages,
 * and the text, position and colour of each piece. A page lists its texts in printing order, the
 * title first on page one, then value and mark for each entry, so the indexes used here depend on
 * that order. The last test takes the printer away and expects a message and no job.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

namespace {

class TapePrintingTest : public TapeWindowTest {
protected:
    void SetUp() override
    {
        TapeWindowTest::SetUp();
        // The default printer is read from this profile entry as name, driver and port. The port
        // is a file in the test's own folder, so the base fixture has to be set up first.
        WriteProfileString("windows", "device", ("Test Printer,PDF," + pathInWindowsDirectory("out.pdf")).c_str());
    }
};

TEST_F(TapePrintingTest, PagesFollowTheGeometryAndOnlyTheFirstCarriesTheTitle)
{
    // marginY 15, lines 5 high, pages 330 high: 58 entries on the first page, 61 on the next.
    headless::setPrinterGeometry(30, 255, 330, 5, 4);
    // 121 entries fill the first two pages and leave two for a third.
    for (int i = 0; i < 58 + 61 + 2; ++i)
        append(i, '+');
    tape.fileCommand(CMD_FILE_PRINT);
    ASSERT_EQ(headless::printJobs().size(), 1u);
    const headless::PrintJob& job = headless::printJobs()[0];
    EXPECT_EQ(job.title, "Vesk's Nubrik Tape");
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 3u);
    // Each entry prints its value and its mark.
    EXPECT_EQ(job.pages[0].texts.size(), 1u + 2 * 58);
    EXPECT_EQ(job.pages[1].texts.size(), 2u * 61);
    EXPECT_EQ(job.pages[2].texts.size(), 2u * 2);
    const headless::PrintedText& title = job.pages[0].texts[0];
    EXPECT_EQ(title.text, "Vesk's Nubrik Tape");
    EXPECT_EQ(title.y, 15);
    EXPECT_EQ(job.pages[0].texts[1].y, 30);
    EXPECT_EQ(job.pages[0].texts.back().y, 315);
    EXPECT_EQ(job.pages[1].texts[0].y, 15);
    EXPECT_EQ(job.pages[1].texts.back().y, 315);
    EXPECT_EQ(job.pages[0].texts[1].text, "0.00");
    EXPECT_EQ(job.pages[0].texts[2].text, " +");
    // Right edge of the mark column 123, mark column 12 wide: values end at
    // 111, marks are centred at 117 and the title between 15 and 123. The
    // pages record each text's left edge; characters are 4 units wide.
    auto width = [](const headless::PrintedText& text) { return static_cast<int>(text.text.size()) * 4; };
    // The title has 18 characters, so it is 72 wide and starts at 33: 33 + 36 = 69. "0.00" is 16
    // wide and starts at 95 to end at 111.
    EXPECT_EQ(title.x + width(title) / 2, 69);
    EXPECT_EQ(job.pages[0].texts[1].x + width(job.pages[0].texts[1]), 111);
    EXPECT_EQ(job.pages[0].texts[2].x + width(job.pages[0].texts[2]) / 2, 117);
}

TEST_F(TapePrintingTest, ANamedTapePrintsUnderItsFileName)
{
    tape.file.setName(pathInWindowsDirectory("MAY.QX").c_str());
    tape.fileCommand(CMD_FILE_PRINT);
    ASSERT_EQ(headless::printJobs().size(), 1u);
    EXPECT_EQ(headless::printJobs()[0].title, "MAY.QX");
    ASSERT_EQ(headless::printJobs()[0].pages.size(), 1u);
    // An empty tape still prints one page that carries nothing but the title.
    EXPECT_EQ(headless::printJobs()[0].pages[0].texts.size(), 1u);
}

TEST_F(TapePrintingTest, NegativesPrintRedWhenTheSettingIsOn)
{
    redNegatives = 1;
    append(-5, '+');
    append(5, '+');
    tape.printTape();
    // The setting is global. It is reset before the first ASSERT, which could leave the test early
    // and pass the colour on to others.
    redNegatives = 0;
    ASSERT_EQ(headless::printJobs().size(), 1u);
    const std::vector<headless::PrintedText>& texts = headless::printJobs()[0].pages.at(0).texts;
    // The title and two texts for each of the two entries.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[1].text, "-5.00");
    EXPECT_EQ(texts[1].color, RGB(255, 0, 0));
    // The mark takes the colour of its value, although the mark itself is a plus.
    EXPECT_EQ(texts[2].color, RGB(255, 0, 0));
    EXPECT_NE(texts[3].color, RGB(255, 0, 0));
}

TEST_F(TapePrintingTest, WithoutAPrinterNothingPrintsAndTheUserIsTold)
{
    // A null value deletes the entry, so no default printer is named any more.
    WriteProfileString("windows", "device", nullptr);
    headless::setPrinterAvailable(false);
    headless::answerNextMessageBox(IDOK);
    tape.printTape();
    EXPECT_TRUE(headless::printJobs().empty());
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could not connect to printer!");
}

}  // namespace
