#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "engine/AddingEngine.h"

namespace {

class AddingEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        useSyntax(CMD_SYNTAX_NUBRIK);
    }
    AddingEngine& adding() { return static_cast<AddingEngine&>(*engine); }
};

TEST_F(AddingEngineTest, WorkedSequences)
{
    checkRows(__FILE__, CMD_SYNTAX_NUBRIK, {
        { __LINE__, "5+3+2-T", "6", { "5 +", "3 +", "2 -", "6 T" } },
        { __LINE__, "5+++T", "15", { "5 +", "5 +", "5 +", "15 T" } },
        { __LINE__, "5+3+=", "8", { "5 +", "3 +", "8 T" } },
        { __LINE__, "6x7=", "42", { "6 x", "7 =", "42 T" } },
        { __LINE__, "6x7=+", "42", { "6 x", "7 =", "42 T", "~", "42 +" } },
        { __LINE__, "200x5%+", "210", { "200 x", "5 %", "10 T", "~", "210 +%" } },
        { __LINE__, "200x5%-", "190", { "200 x", "5 %", "10 T", "~", "190 -%" } },
        { __LINE__, "50/200%", "25", { "50 /", "200 %", "25 T" } },
        // + after T takes the shown total as the new addend.
        { __LINE__, "5+3+T+T", "8", { "5 +", "3 +", "8 T", "~", "8 +", "8 T" } },
        // + after a subtotal repeats the last addend.
        { __LINE__, "5+3+s+T", "11", { "5 +", "3 +", "8 S@s", "3 +", "11 T" } },
        // The second = finds no chain and totals the empty accumulator.
        { __LINE__, "5x3==", "0", { "5 x", "3 =", "15 T", "~", "0 T" } },
        // A product joins the total only when + is keyed after it.
        { __LINE__, "10+6x7=T", "10", { "10 +", "6 x", "7 =", "42 T", "~", "10 T" } },
        { __LINE__, "2x3x4=", "24", { "2 x", "3 x", "4 =", "24 T" } },
        // A fresh engine is in state Result, so + first adds 0.
        { __LINE__, "+T", "0", { "0 +", "0 T" } },
        { __LINE__, "100000P8%30=", "733.76457387938", { "100,000 P", "8 %", "30 =", "733.76457387938 T" } },
        { __LINE__, "2^3=", "8", { "2 ^", "3 =", "8 T" } },
        // A function result joins the total with +.
        { __LINE__, "5+2^3+T", "13", { "5 +", "2 ^", "3 +", "13 T" } },
    });
}

TEST_F(AddingEngineTest, ClearForgetsTheLastAddendAndProduct)
{
    press("7+");
    press("{Esc}");
    EXPECT_EQ(adding().lastAddend(), 0.0);
    EXPECT_EQ(adding().lastProduct(), 0.0);
    press("+T");
    EXPECT_EQ(entry(), "0");
    press("200x5%{Esc}+T");
    EXPECT_EQ(entry(), "0");
}

TEST_F(AddingEngineTest, ClearLeavesTheMemory)
{
    press("5S{Esc}R");
    EXPECT_EQ(entry(), "5");
    EXPECT_EQ(engine->entryState(), EntryState::Shown);
}

TEST_F(AddingEngineTest, EnterBeeps)
{
    press("5");
    headless::clearBeeps();
    press("E");
    EXPECT_EQ(headless::beeps().size(), 1u);
    EXPECT_TRUE(tapeLines().empty());
}

TEST_F(AddingEngineTest, FailureResetsTotalAndChain)
{
    press("9+");
    expectBoxes(1);
    EXPECT_FALSE(press("6/0="));
    EXPECT_EQ(entry(), "0");
    EXPECT_EQ(engine->accumulator(), 0.0);
    EXPECT_EQ(adding().productRegister(), 0.0);
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "9 +", "6 /", "0 =", "0 T", "~sp" }));
    press("4+T");
    EXPECT_EQ(entry(), "4");
}

}  // namespace
