#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "framework/String.h"
#include "tape/PasteParser.h"
#include "tape/TapeEntry.h"

#include <vector>

namespace {

class ReplayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        showTapeList();
    }
};

struct ReplayCase {
    int line;
    WORD syntax;
    const char* keys;
    const char* result;
};

// Keys a calculation, selects its lines, clears, and uses them: the
// replay shows the same result.
TEST_F(ReplayTest, UseReproducesTheResult)
{
    const ReplayCase rows[] = {
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+3x4=", "20" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "10/4==", "2.5" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+x3=", "12" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "200+5%=", "200.05" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "100000P8%30=", "733.76457387938" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "1000I6%100=10=", "18,207.331414678" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "2+3s+4=", "9" },
        { __LINE__, CMD_SYNTAX_CALCULATOR, "5+{Esc}2+3=", "5" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "5+3+2-T", "6" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "5+++T", "15" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "6x7=+T", "42" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "200x5%+", "210" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "200x5%-", "190" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "50/200%", "25" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "5+3+s+T", "11" },
        { __LINE__, CMD_SYNTAX_NUBRIK, "100000P8%30=", "733.76457387938" },
        { __LINE__, CMD_SYNTAX_RPN, "2E3+", "5" },
        { __LINE__, CMD_SYNTAX_RPN, "2E3E4++", "9" },
        { __LINE__, CMD_SYNTAX_RPN, "2E10^", "1,024" },
        { __LINE__, CMD_SYNTAX_RPN, "100000E.08E30P", "733.76457387938" },
        // Operators that took their operand off the stack (the +E lines) must
        // not swap their operands when replayed.
        { __LINE__, CMD_SYNTAX_RPN, "2E3E4--", "3" },
        { __LINE__, CMD_SYNTAX_RPN, "2E3E4//", "2.6666666666667" },
        { __LINE__, CMD_SYNTAX_RPN, "2E3E^", "8" },
        { __LINE__, CMD_SYNTAX_RPN, "100000E.08E30EP", "733.76457387938" },
    };
    for (const ReplayCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.keys);
        useSyntax(row.syntax);
        parts->tape.clearTape();
        parts->tape.afterTotal = false;
        press(row.keys);
        ASSERT_EQ(entry(), row.result);
        selectAllLines();
        press("{Esc}");
        EXPECT_TRUE(press("u"));
        EXPECT_EQ(entry(), row.result);
    }
}

TEST_F(ReplayTest, ReplayWritesTheLinesAgain)
{
    useSyntax(CMD_SYNTAX_NUBRIK);
    press("200x5%+");
    selectAllLines();
    press("{Esc}u");
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "200 x", "5 %", "10 T", "~", "210 +%", "~esc", "200 x", "5 %",
                                                       "10 T", "~", "210 +%" }));
}

TEST_F(ReplayTest, AFailedLineDoesNotStopTheOthers)
{
    expectBoxes(1);
    press("5/0=");
    press("2+3=");
    selectAllLines();
    expectBoxes(1);
    press("u");
    EXPECT_EQ(headless::messageBoxes().size(), 2u);
    EXPECT_EQ(entry(), "5");
}

// Replaying a full tape appends lines and so drops the oldest, selected
// ones, while the replay is still reading them.
TEST_F(ReplayTest, FullTapeReplaysEveryLine)
{
    for (int i = 0; i < 150; ++i)
        press("1+");
    ASSERT_EQ(parts->tape.entries.count(), 150);
    selectAllLines();
    press("u");
    EXPECT_EQ(entry(), "300");
    EXPECT_EQ(parts->tape.entries.count(), 150);
}

// An RPN operator line recorded from the stack ("2 +E") keys its operator
// on the stack that the replay built. As the first line of a replay it has
// no such stack behind it: it shows its recorded value and keys the
// operator. The lines replayed come from the tape typed first, "2E3E4++":
// 0 "2 E", 1 "3 E", 2 "4 +", 3 "2 +E". Each row is replayed by Use and by
// a Use Paste of the same lines copied; a + keyed afterwards shows what
// the replay left below its result on the stack.
TEST_F(ReplayTest, RpnStackOperatorLineWorksOnTheStackTheReplayBuilt)
{
    struct Row {
        int line;
        const char* typedAfter;
        std::vector<int> replayed;
        const char* entryAfterUse;
        const char* entryAfterPlus;
    };
    const Row rows[] = {
        { __LINE__, "", { 0, 1, 2, 3 }, "9", "18" },           // as the tape computed; the typed 9 stays below
        { __LINE__, "{Esc}5E7E", { 3 }, "9", "14" },            // the recorded 2 shown, + on 7; the stack keeps 5
        { __LINE__, "{Esc}5E7E", { 2, 3 }, "16", "16" },        // 4 + 7 = 11, then + on the stack: 5 + 11
    };
    enum class Replay { Use, UsePaste };
    for (const Row& row : rows) {
        for (Replay replay : { Replay::Use, Replay::UsePaste }) {
            testing::ScopedTrace trace(__FILE__, row.line, replay == Replay::Use ? "Use" : "Use Paste");
            useSyntax(CMD_SYNTAX_RPN);
            parts->tape.clearTape();
            press("2E3E4++");
            ASSERT_EQ(entry(), "9");
            press(row.typedAfter);
            selectLines(row.replayed);
            if (replay == Replay::Use) {
                EXPECT_TRUE(press("u"));
            } else {
                String plain, rtf;
                parts->tape.buildCopyText(CMD_COPY, plain, rtf);
                EXPECT_TRUE(parsePaste(*engine, plain.text(), CMD_USE_PASTE));
            }
            EXPECT_EQ(entry(), row.entryAfterUse);
            press("+");
            EXPECT_EQ(entry(), row.entryAfterPlus);
        }
    }
}

// Empty lines before it do not make a stack for a +E line.
TEST_F(ReplayTest, RpnStackOperatorLineAfterEmptyLinesIsStillTheFirst)
{
    useSyntax(CMD_SYNTAX_RPN);
    press("5E7E");
    EXPECT_TRUE(parsePaste(*engine, "\r\n\r\n\r\n2\t+E", CMD_USE_PASTE));
    EXPECT_EQ(entry(), "9");
}

TEST_F(ReplayTest, ReplayItemShowsTheValueAndKeysTheOpcode)
{
    EXPECT_TRUE(engine->replayItem(4, '+'));
    EXPECT_TRUE(engine->replayItem(5, '='));
    EXPECT_EQ(entry(), "9");
    // A total line is skipped: the = made it.
    EXPECT_TRUE(engine->replayItem(9, 'T'));
    EXPECT_TRUE(engine->replayItem(0, 10));
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "4 +", "5 =", "9 T", "~" }));
}

}  // namespace
