/*
 * Runs key sequences that cannot be evaluated in each of the three syntaxes and checks that they
 * are all reported and cleaned up in the same way. One table drives the main test, which also
 * performs a small calculation after every failure to show that the engine is usable again. The
 * remaining tests pin down the return value of successful keys, the tape after a failed = and the
 * state of the trigonometry bar. An answer is queued before each key sequence that raises a
 * message box.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"

#include <string>

namespace {

using FailuresTest = EngineTest;

constexpr const char* LegalRange = "Value Outside of Legal Range!";
constexpr const char* Factorial = "Factorial Requires A Positive Whole Number!";

// The keys are a std::string because some rows are put together at run time from Huge.
struct FailureCase {
    int line;
    WORD syntax;
    std::string keys;
    const char* message;
};

constexpr WORD Calculator = CMD_SYNTAX_CALCULATOR;
constexpr WORD Nubrik = CMD_SYNTAX_NUBRIK;
constexpr WORD Rpn = CMD_SYNTAX_RPN;

// 1 followed by 307 zeros: the largest power of ten the entry takes.
const std::string Huge = "1" + std::string(307, '0');

// The limits are those of a double, about 1.8e308. Huge x 100 would be 1e309, and 171! is about
// 1.24e309. In the Nubrik row each further plus adds 1e307 again, so 17 of them still fit and the
// 18th reaches 1.8e308, just past the limit. 10 ^ -400 lies below the smallest double and would
// become 0.
const FailureCase failureCases[] = {
    { __LINE__, Calculator, "1/0=", LegalRange },
    { __LINE__, Calculator, "0/0=", LegalRange },
    { __LINE__, Calculator, "0r", LegalRange },
    { __LINE__, Calculator, "1~q", LegalRange },
    { __LINE__, Calculator, "0l", LegalRange },
    { __LINE__, Calculator, "1~l", LegalRange },
    { __LINE__, Calculator, "0{Ln}", LegalRange },
    { __LINE__, Calculator, "1~{Ln}", LegalRange },
    { __LINE__, Calculator, "{Inv}2{Sin}", LegalRange },
    { __LINE__, Calculator, "{Inv}2~{Cos}", LegalRange },
    { __LINE__, Calculator, "{Inv}{Hyp}.5{Cos}", LegalRange },
    { __LINE__, Calculator, "{Inv}{Hyp}1{Tan}", LegalRange },
    { __LINE__, Calculator, "{Inv}{Hyp}2{Tan}", LegalRange },
    { __LINE__, Calculator, "{Inv}1000{Ln}", LegalRange },
    { __LINE__, Calculator, "{Inv}400l", LegalRange },
    { __LINE__, Calculator, "10^400=", LegalRange },
    { __LINE__, Calculator, Huge + "x100=", LegalRange },
    { __LINE__, Calculator, Huge + "+" + Huge + "=" + "x1000=", LegalRange },
    // Underflow fails as well.
    { __LINE__, Calculator, "{Inv}1000~{Ln}", LegalRange },
    { __LINE__, Calculator, "10^400~=", LegalRange },
    { __LINE__, Calculator, "171f", LegalRange },
    { __LINE__, Calculator, "176f", LegalRange },
    { __LINE__, Calculator, "2.5f", Factorial },
    { __LINE__, Calculator, "0f", Factorial },
    { __LINE__, Calculator, "3~f", Factorial },
    { __LINE__, Calculator, ".5!", Factorial },
    { __LINE__, Calculator, "100000P0%30=", LegalRange },
    { __LINE__, Calculator, "500L0=5=", LegalRange },
    { __LINE__, Calculator, "500F0=5=", LegalRange },
    { __LINE__, Calculator, "1000I0=100=10=", LegalRange },
    { __LINE__, Nubrik, "6/0=", LegalRange },
    { __LINE__, Nubrik, "0r", LegalRange },
    { __LINE__, Nubrik, "100000P0%30=", LegalRange },
    { __LINE__, Nubrik, Huge + std::string(18, '+'), LegalRange },
    { __LINE__, Rpn, "1E0/", LegalRange },
    { __LINE__, Rpn, "10E400^", LegalRange },
    { __LINE__, Rpn, "100000E0E30P", LegalRange },
    { __LINE__, Rpn, "2.5f", Factorial },
};

// Every failure: one beep, the message with the default caption and the
// exclamation icon, the entry 0, a cleared calculation and a blank line.
TEST_F(FailuresTest, EveryFailureIsReportedAndResets)
{
    for (const FailureCase& row : failureCases) {
        // Cuts the keys to 40 characters, because rows with Huge would fill the trace with
        // hundreds of zeros.
        testing::ScopedTrace trace(__FILE__, row.line, row.keys.substr(0, 40));
        useSyntax(row.syntax);
        parts->tape.removeAllEntries();
        parts->tape.afterTotal = false;
        // A failing function leaves Inv and Hyp set, so they are cleared here or they would change
        // the functions of the next row.
        parts->trigBar.clearInvHyp(0);
        headless::clearMessageBoxes();
        headless::clearBeeps();
        expectBoxes(1);
        // The failure is raised by the last key of each row, so nothing pressed afterwards can
        // hide the reset state checked below.
        EXPECT_FALSE(press(row.keys));
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        const headless::MessageBoxCall& box = headless::messageBoxes()[0];
        EXPECT_EQ(box.text, row.message);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(headless::beeps().size(), 1u);
        EXPECT_EQ(entry(), "0");
        EXPECT_EQ(engine->accumulator(), 0.0);
        EXPECT_EQ(engine->pending(), 0);
        ASSERT_FALSE(tapeLines().empty());
        EXPECT_EQ(tapeLines().back(), "~sp");
        // The next calculation starts afresh.
        EXPECT_TRUE(press(row.syntax == Rpn ? "2E3+" : row.syntax == Nubrik ? "2+3+T" : "2+3="));
        // Each syntax reaches 5 in its own way: RPN separates its operands with E, Nubrik asks for
        // the total with T, and the calculator uses =.
        EXPECT_EQ(entry(), "5");
    }
}

TEST_F(FailuresTest, SuccessfulKeysReturnTrue)
{
    EXPECT_TRUE(press("2+3x4="));
    // 170! is about 7.26e306 and still fits in a double, which makes it the counterpart of the
    // failing 171f row.
    EXPECT_TRUE(press("170f"));
}

TEST_F(FailuresTest, FailedEqualsRecordsAZeroTotal)
{
    expectBoxes(1);
    press("5/0=");
    // The operand and a total of 0 are written before the blank line, so the tape shows where the
    // calculation broke off.
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "5 /", "0 =", "0 T", "~sp" }));
}

TEST_F(FailuresTest, FailureLeavesInvAndHypAlone)
{
    expectBoxes(1);
    // The reciprocal of 0 fails without using Hyp, which therefore has to stay ticked.
    press("{Hyp}0r");
    EXPECT_EQ(parts->trigBar.hyperbolic, 1);
}

}  // namespace
