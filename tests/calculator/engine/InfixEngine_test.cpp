/*
 * Checks the calculator syntax, in which operators are applied in the order they are keyed and =
 * closes the chain with a total. The main test compares the entry and the whole tape for a table
 * of key sequences, each on a fresh engine and an emptied tape. The others cover unknown keys,
 * recovery after a failure and the difference between the shown and the stored value.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/InfixEngine.h"

namespace {

using InfixEngineTest = EngineTest;

TEST_F(InfixEngineTest, WorkedSequences)
{
    // An operator keyed without a new number uses the shown one: in 2+x3= the x first adds 2 to
    // itself, and 4 x 3 is 12. The % key simply divides by 100, so 200+5%= is 200.05 and not 210.
    // A second = opens a new chain with the previous total, after a blank line.
    checkRows(__FILE__, CMD_SYNTAX_CALCULATOR, {
        { __LINE__, "2+3x4=", "20", { "2 +", "3 x", "4 =", "20 T" } },
        { __LINE__, "10/4==", "2.5", { "10 /", "4 =", "2.5 T", "~", "2.5 =", "2.5 T" } },
        { __LINE__, "7+=", "14", { "7 +", "7 =", "14 T" } },
        { __LINE__, "2+x3=", "12", { "2 +", "2 x", "3 =", "12 T" } },
        { __LINE__, "200x5%=", "10", { "200 x", "0.05 =", "10 T" } },
        { __LINE__, "200+5%=", "200.05", { "200 +", "0.05 =", "200.05 T" } },
        // After = a new number starts a new chain; an operator continues it.
        { __LINE__, "2+3=4x5=", "20", { "2 +", "3 =", "5 T", "~", "4 x", "5 =", "20 T" } },
        { __LINE__, "2+3=x5=", "25", { "2 +", "3 =", "5 T", "~", "5 x", "5 =", "25 T" } },
        // % with nothing pending writes no line.
        { __LINE__, "50%", "0.5", {} },
        { __LINE__, "100000P8%30=", "733.76457387938", { "100,000 P", "8 %", "30 =", "733.76457387938 T" } },
        { __LINE__, "2^10=", "1,024", { "2 ^", "10 =", "1,024 T" } },
        // A function result joins the chain like a typed number.
        { __LINE__, "1+2^3=", "9", { "1 +", "2 ^", "3 =", "9 T" } },
        { __LINE__, "2^3P5%1=", "0.68485985430774", { "2 ^", "3 P", "5 %", "1 =", "0.68485985430774 T" } },
        { __LINE__, "1000D5%10=", "613.91325354076", { "1,000 D", "5 %", "10 =", "613.91325354076 T" } },
        { __LINE__, "500L6%5=", "25,862.780375565", { "500 L", "6 %", "5 =", "25,862.780375565 T" } },
        { __LINE__, "500F6%5=", "25,992.094277443", { "500 F", "6 %", "5 =", "25,992.094277443 T" } },
        { __LINE__, "1000I6%100=10=", "18,207.331414678", { "1,000 I", "6 %", "100 =", "10 =", "18,207.331414678 T" } },
        // The rate keyed with = is a fraction.
        { __LINE__, "100000P.08=30=", "733.76457387938", { "100,000 P", "0.08 =", "30 =", "733.76457387938 T" } },
        // The subtotal records the entry and leaves the chain alone.
        { __LINE__, "2+3s=", "5", { "2 +", "3 S@s", "3 =", "5 T" } },
        // Esc abandons a pending function; + then goes to the chain again.
        { __LINE__, "5P{Esc}2+3=", "5", { "5 P", "~esc", "2 +", "3 =", "5 T" } },
    });
}

TEST_F(InfixEngineTest, UnknownKeysBeepAndChangeNothing)
{
    press("12+3");
    headless::clearBeeps();
    // T and E have a meaning in other syntaxes but not in this one, and each of the three keys
    // beeps once.
    press("TEz");
    EXPECT_EQ(headless::beeps().size(), 3u);
    EXPECT_EQ(entry(), "3");
    // The total of 15 shows that the 12 and the waiting plus survived the unknown keys as well.
    press("=");
    EXPECT_EQ(entry(), "15");
}

TEST_F(InfixEngineTest, DivisionByZeroResetsTheChain)
{
    expectBoxes(1);
    EXPECT_FALSE(press("5/0="));
    EXPECT_EQ(entry(), "0");
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "5 /", "0 =", "0 T", "~sp" }));
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Value Outside of Legal Range!");
    EXPECT_EQ(engine->accumulator(), 0.0);
    // After the reset the waiting operator is '=', meaning that no chain is open. The cast is
    // valid because the fixture's default syntax creates an InfixEngine.
    EXPECT_EQ(static_cast<InfixEngine&>(*engine).pendingOperator(), '=');
    EXPECT_TRUE(press("2+3="));
    EXPECT_EQ(entry(), "5");
}

TEST_F(InfixEngineTest, FixedDecimalsKeepTheFullValue)
{
    // Changes just the formatting, and SetUp restores -1 for the next test.
    decimals = 2;
    press("2/3=");
    EXPECT_EQ(entry(), "0.67");
    press("x3=");
    // The stored value is compared exactly: a chain that went on from the rounded 0.67 would give
    // 2.01.
    EXPECT_EQ(parts->entryLine.value(), 2.0);
    EXPECT_EQ(entry(), "2.00");
}

}  // namespace
