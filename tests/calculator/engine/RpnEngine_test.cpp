/*
 * Keys RPN sequences and checks the entry, the tape and the engine's stack together. E pushes the
 * entry; an operator combines a typed entry with the top of the stack and leaves its result there,
 * both shown and pushed. When the entry is already such a result, the operator takes both operands
 * from the stack. Finance results are the exception: they are shown but not pushed until E is
 * pressed.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "engine/RpnEngine.h"

namespace {

class RpnEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        useSyntax(CMD_SYNTAX_RPN);
    }
    // The cast holds only while the RPN syntax is in use. The engine is looked up at each call
    // because useSyntax() replaces it.
    RpnEngine& rpn() { return static_cast<RpnEngine&>(*engine); }
};

TEST_F(RpnEngineTest, WorkedSequences)
{
    // In 2E3E4++ the first + makes 7 of 3 and 4; the second takes 7 and 2 off the stack and
    // records the lower one, hence "2 +E". With nothing below, as in 5E+, the missing operand
    // counts as 0.
    checkRows(__FILE__, CMD_SYNTAX_RPN, {
        { __LINE__, "2E3+", "5", { "2 E@=", "3 +" } },
        { __LINE__, "2E3E4++", "9", { "2 E@=", "3 E@=", "4 +", "2 +E" } },
        { __LINE__, "2E10^", "1,024", { "2 E@=", "10 ^" } },
        { __LINE__, "100000E.08E30P", "733.76457387938", { "100,000 E@=", "0.08 E@=", "30 P" } },
        { __LINE__, "500E.06E5L", "25,862.780375565", { "500 E@=", "0.06 E@=", "5 L" } },
        { __LINE__, "1000E.06E100E10I", "18,207.331414678", { "1,000 E@=", "0.06 E@=", "100 E@=", "10 I" } },
        // Enter and = are the same key.
        { __LINE__, "6=4/", "1.5", { "6 E@=", "4 /" } },
        { __LINE__, "5E+", "5", { "5 E@=", "0 +E" } },
        { __LINE__, "7-", "-7", { "7 -" } },
        { __LINE__, "9E{Sp}", "9", { "9 E@=", "~sp" } },
        // Functions act on the entry only.
        { __LINE__, "9Eq+", "12", { "9 E@=", "3 +" } },
        { __LINE__, "50%E", "0.5", { "0.5 E@=" } },
        // A finance function in state Result records the value it took.
        { __LINE__, "100000E.08E30EP", "733.76457387938", { "100,000 E@=", "0.08 E@=", "30 E@=", "30 PE" } },
    });
}

TEST_F(RpnEngineTest, StackFollowsTheKeys)
{
    // 4 + replaces the 3 by 7 and leaves the 2 below it, so the depth stays 2.
    press("2E3E4+");
    EXPECT_EQ(rpn().depth(), 2);
    EXPECT_EQ(rpn().topValue(), 7.0);
    press("+");
    EXPECT_EQ(rpn().depth(), 1);
    EXPECT_EQ(rpn().topValue(), 9.0);
    press("{Esc}");
    EXPECT_EQ(rpn().depth(), 0);
    // An empty stack reads as 0.
    EXPECT_EQ(rpn().topValue(), 0.0);
}

TEST_F(RpnEngineTest, FinanceResultIsNotOnTheStack)
{
    press("100000E.08E30P");
    EXPECT_EQ(rpn().depth(), 0);
    EXPECT_EQ(engine->entryState(), EntryState::Result);
    // The next operator takes the stack's top, 0, instead of the result.
    press("+");
    EXPECT_EQ(entry(), "0");
    // E pushes the result first, so 1 + finds it: 733.76457387938 + 1.
    press("100000E.08E30PE1+");
    EXPECT_EQ(entry(), "734.76457387938");
}

TEST_F(RpnEngineTest, SubtotalShowsTheEntryWithoutPushing)
{
    press("4E6s");
    EXPECT_EQ(entry(), "6");
    EXPECT_EQ(rpn().depth(), 1);
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "4 E@=", "6 S@s" }));
    // The subtotal ended the typing of 6, so + takes the 4 from the stack and adds the 0 of an
    // empty one, instead of giving 10.
    press("+");
    EXPECT_EQ(entry(), "4");
}

TEST_F(RpnEngineTest, PercentLeavesTheStack)
{
    // 50% is plainly 0.5 here, not half of the 8 waiting on the stack.
    press("8E50%");
    EXPECT_EQ(entry(), "0.5");
    EXPECT_EQ(rpn().depth(), 1);
    EXPECT_EQ(engine->entryState(), EntryState::Shown);
}

TEST_F(RpnEngineTest, TotalBeeps)
{
    press("5E");
    headless::clearBeeps();
    press("T");
    EXPECT_EQ(headless::beeps().size(), 1u);
    EXPECT_EQ(rpn().depth(), 1);
}

TEST_F(RpnEngineTest, FailureEmptiesTheStack)
{
    // The failed 3 / 0 also discards the 1 and 2 that took no part in it.
    press("1E2E3E");
    expectBoxes(1);
    EXPECT_FALSE(press("0/"));
    EXPECT_EQ(entry(), "0");
    EXPECT_EQ(rpn().depth(), 0);
    EXPECT_EQ(tapeLines().back(), "~sp");
}

TEST_F(RpnEngineTest, DeepStackIsReleased)
{
    for (int i = 0; i < 10000; ++i)
        engine->handleKey('E');
    EXPECT_EQ(rpn().depth(), 10000);
    press("{Esc}");
    EXPECT_EQ(rpn().depth(), 0);
    for (int i = 0; i < 1000; ++i)
        engine->handleKey('E');
    // Destroying the engine with elements on the stack frees them (checked under the sanitizers).
    useSyntax(CMD_SYNTAX_RPN);
    EXPECT_EQ(rpn().depth(), 0);
}

}  // namespace
