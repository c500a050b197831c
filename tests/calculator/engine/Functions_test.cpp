/*
 * Checks functions of one operand through the keys, and the financial formulas by direct calls.
 * The key tests set the trigonometry bar first, type the operand and then press the function,
 * which replaces the entry with its result. They also check which of Inv and Hyp a function uses
 * up, and that these functions leave no tape line.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "engine/Finance.h"

namespace {

using FunctionsTest = EngineTest;

struct FunctionCase {
    int line;
    const char* keys;
    const char* entry;
};

TEST_F(FunctionsTest, OneOperandFunctions)
{
    const FunctionCase rows[] = {
        { __LINE__, "4r", "0.25" },
        { __LINE__, "9q", "3" },
        { __LINE__, "1f", "1" },
        { __LINE__, "5f", "120" },
        { __LINE__, "170f", "7.257415615308e+306" },
        { __LINE__, "2l", "0.30102999566398" },
        { __LINE__, "{Inv}2l", "100" },
        { __LINE__, "1{Ln}", "0" },
        { __LINE__, "{Inv}1{Ln}", "2.718281828459" },
        { __LINE__, "30{Sin}", "0.5" },
        { __LINE__, "{Inv}.5{Sin}", "30" },
        { __LINE__, "60{Cos}", "0.5" },
        { __LINE__, "45{Tan}", "1" },
        { __LINE__, "{Inv}1{Tan}", "45" },
        { __LINE__, "{Rad}{Pi}{Cos}", "-1" },
        { __LINE__, "{Rad}{Inv}1{Tan}", "0.78539816339745" },
        // The hyperbolic functions and their inverses ignore the angle unit.
        { __LINE__, "{Inv}{Hyp}1{Sin}", "0.88137358701954" },
        { __LINE__, "{Rad}{Inv}{Hyp}1{Sin}", "0.88137358701954" },
        { __LINE__, "{Hyp}1{Sin}", "1.1752011936438" },
        { __LINE__, "{Hyp}1{Cos}", "1.5430806348152" },
        { __LINE__, "{Inv}{Hyp}2{Cos}", "1.3169578969248" },
        { __LINE__, "{Inv}{Hyp}.5{Tan}", "0.54930614433405" },
    };
    for (const FunctionCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.keys);
        useSyntax(CMD_SYNTAX_CALCULATOR);
        // Some rows switch to radians and a new engine does not undo that, so degrees are restored
        // before each row.
        parts->trigBar.angleMode = CMD_DEG;
        EXPECT_TRUE(press(row.keys));
        EXPECT_EQ(entry(), row.entry);
        EXPECT_EQ(engine->entryState(), EntryState::Shown);
        // The tape is not emptied between rows, so a line written by one row would also fail the
        // rows after it.
        EXPECT_TRUE(tapeLines().empty());
        parts->trigBar.clearInvHyp(0);
    }
}

TEST_F(FunctionsTest, TrigonometryClearsInvAndHyp)
{
    press("{Inv}{Hyp}1{Sin}");
    EXPECT_EQ(parts->trigBar.inverse, 0);
    EXPECT_EQ(parts->trigBar.hyperbolic, 0);
    // Here Hyp is set without Inv, to show that it is cleared on its own as well.
    press("{Hyp}1{Cos}");
    EXPECT_EQ(parts->trigBar.hyperbolic, 0);
}

TEST_F(FunctionsTest, LogarithmsTakeOnlyInv)
{
    // Inv turns the logarithm into 10 ^ 2 = 100 and is used up. Hyp has no meaning for a logarithm
    // and stays ticked.
    press("{Inv}{Hyp}2l");
    EXPECT_EQ(entry(), "100");
    EXPECT_EQ(parts->trigBar.inverse, 0);
    EXPECT_EQ(parts->trigBar.hyperbolic, 1);
    // Inv has to be pressed again for e ^ 0 = 1, because the previous logarithm cleared it.
    press("{Inv}0{Ln}");
    EXPECT_EQ(entry(), "1");
    EXPECT_EQ(parts->trigBar.hyperbolic, 1);
}

TEST_F(FunctionsTest, FunctionsWorkInEverySyntax)
{
    for (WORD syntax : { CMD_SYNTAX_CALCULATOR, CMD_SYNTAX_NUBRIK, CMD_SYNTAX_RPN }) {
        testing::ScopedTrace trace(__FILE__, __LINE__, std::to_string(syntax));
        useSyntax(syntax);
        press("25q");
        EXPECT_EQ(entry(), "5");
        // No digit is typed in between, so the factorial takes the shown root: 5! = 120.
        press("f");
        EXPECT_EQ(entry(), "120");
    }
}

// The reference values, as the entry shows them with 14 significant digits.
TEST(Finance, ReferenceValues)
{
    // Rates are passed as fractions, 0.08 for 8%. The tolerances follow the digits given: eleven
    // decimals allow 1e-10, and the larger values with nine decimals need 1e-8.
    EXPECT_NEAR(finance::payment(100000, 0.08, 30), 733.76457387938, 1e-10);
    EXPECT_NEAR(finance::loan(500, 0.06, 5), 25862.780375565, 1e-8);
    EXPECT_NEAR(finance::fund(500, 0.06, 5), 25992.094277443, 1e-8);
    EXPECT_NEAR(finance::discount(1000, 0.05, 10), 613.91325354076, 1e-10);
    EXPECT_NEAR(finance::investment(1000, 0.06, 100, 10), 18207.331414678, 1e-8);
}

}  // namespace
