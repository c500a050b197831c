/*
 * Keys lines onto the tape, selects them and presses a statistic key, whose result appears in the
 * entry. The numbers come from the selected tape lines and not from the running calculation, so
 * recorded totals and percentage results count as well. The syntax matters because the adding
 * machine gives lines marked - a negative sign.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"

namespace {

class StatisticsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        showTapeList();
    }
    // Records the keys' lines, selects them all and shows the statistic.
    std::string statisticOf(WORD syntax, const char* keys, char statistic)
    {
        useSyntax(syntax);
        parts->tape.clearTape();
        // Reset with the tape, so that a total keyed by the previous row does not affect this one.
        parts->tape.afterTotal = false;
        press(keys);
        // Selected only after keying, so that the selection covers the lines just recorded.
        selectAllLines();
        press(std::string(1, statistic));
        return entry();
    }
};

struct StatisticCase {
    int line;
    WORD syntax;
    const char* keys;
    char statistic;
    const char* result;
};

TEST_F(StatisticsTest, StatisticsOfTheSelectedLines)
{
    const StatisticCase rows[] = {
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+4+4+4+5+5+7+9+", 'd', "2.1380899352994" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+4+4+4+5+5+7+9+", 'a', "5" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+4+4+4+5+5+7+9+", 'c', "8" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+4+4+4+5+5+7+9+", 'm', "40" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "7+", 'd', "0" },
        // The adding machine counts the lines marked - as negative.
        { __LINE__, CMD_SYNTAX_NUBRIK, "5+3-2+", 'm', "4" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "5+3-2+", 'm', "10" },
        { __LINE__, CMD_SYNTAX_RPN, "5E3-2+", 'm', "10" },
        // Blank lines are skipped; totals count like any number.
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+{NL}3+", 'c', "2" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+3=", 'c', "3" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+3=", 'm', "10" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "5+3+T", 'm', "16" },
        // Only plain minus lines count negative: a -% line is a result.
        { __LINE__, CMD_SYNTAX_NUBRIK, "200x5%-", 'm', "405" },
    };
    for (const StatisticCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.keys);
        EXPECT_EQ(statisticOf(row.syntax, row.keys, row.statistic), row.result);
        EXPECT_EQ(engine->entryState(), EntryState::Shown);
    }
}

TEST_F(StatisticsTest, WritesNoTapeLine)
{
    press("2+4+");
    selectAllLines();
    press("d");
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "2 +", "4 +" }));
}

TEST_F(StatisticsTest, OnlyTheSelectedLinesCount)
{
    press("2+4+10+");
    // Indexes count from 0, so this picks 2 and 10 with average 6; all three lines would give
    // 5.33.
    selectLines({ 0, 2 });
    press("a");
    EXPECT_EQ(entry(), "6");
}

TEST_F(StatisticsTest, NoValidLineWarns)
{
    press("{NL}{NL}");
    selectAllLines();
    // A nonzero entry, so that the 0 expected below shows that the statistic replaced it.
    press("5");
    expectBoxes(1);
    // The key counts as handled although there is nothing to compute; the warning is the only
    // report.
    EXPECT_TRUE(press("m"));
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "No Valid Tape Lines Selected!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Warning");
    EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(entry(), "0");
    EXPECT_EQ(engine->entryState(), EntryState::Shown);
    // It is not a failed evaluation: no blank line is added.
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "~", "~" }));
}

}  // namespace
