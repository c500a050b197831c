/*
 * Checks complete calculations through the main window, from typed characters, button commands and
 * menu commands to the entry line, the tape list and the message boxes. Each test gets a new
 * window from the fixture. Tests that expect a message box queue its answer before sending the key
 * that raises it.
 */
#include "CalculatorWindowTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(CalculatorWindowTest, TypedKeysCalculateAndShow)
{
    ASSERT_NE(window->tape.componentWindow, 0);
    typeKeys("1234567.5");
    EXPECT_EQ(shownEntry(), "1,234,567.5");
    // The chain runs strictly left to right: 1,234,567.5 + 2.5 is 1,234,570, and doubling that
    // gives 2,469,140.
    typeKeys("+2.5*2\r");
    EXPECT_EQ(shownEntry(), "2,469,140");
    EXPECT_EQ(shownTape(), (Lines { "1,234,567.5 +", "2.5 x", "2 =", "2,469,140 T" }));
}

TEST_F(CalculatorWindowTest, BarButtonsSendTheirKeys)
{
    typeKeys("2");
    clickKey('^');
    typeKeys("10");
    clickKey('=');
    EXPECT_EQ(shownEntry(), "1,024");
    // The square root acts on the shown result, so 1,024 becomes 32.
    clickKey('q');
    EXPECT_EQ(shownEntry(), "32");
    clickKey(CMD_PI);
    EXPECT_EQ(shownEntry(), "3.1415926535898");
    clickKey(12);
    EXPECT_EQ(shownEntry(), "0");
}

TEST_F(CalculatorWindowTest, ExclamationMarkComputesTheFactorial)
{
    typeKeys("6!");
    EXPECT_EQ(shownEntry(), "720");
}

TEST_F(CalculatorWindowTest, FailureShowsItsMessageOverTheMainWindow)
{
    headless::answerNextMessageBox(IDOK);
    typeKeys("5/0\r");
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes()[0];
    EXPECT_EQ(box.text, "Value Outside of Legal Range!");
    EXPECT_EQ(box.owner, mainWindowHandle);
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_FALSE(headless::beeps().empty());
    EXPECT_EQ(shownEntry(), "0");
    // The failed division still leaves a zero total, and the empty string at the end is the blank
    // line that follows it.
    EXPECT_EQ(shownTape(), (Lines { "5 /", "0 =", "0 T", "" }));
    typeKeys("2+3\r");
    EXPECT_EQ(shownEntry(), "5");
}

TEST_F(CalculatorWindowTest, DecimalsSettingFormatsResults)
{
    // The Decimals commands are consecutive, so the offset from CMD_DECIMALS_0 is the number of
    // places.
    sendCommand(CMD_DECIMALS_0 + 2);
    ASSERT_EQ(decimals, 2);
    typeKeys("2/3\r");
    EXPECT_EQ(shownEntry(), "0.67");
    typeKeys("*3\r");
    // The unrounded quotient is carried on; multiplying the displayed 0.67 by 3 would show 2.01.
    EXPECT_EQ(shownEntry(), "2.00");
}

TEST_F(CalculatorWindowTest, EachSyntaxThroughTheMenu)
{
    struct Case {
        WORD command;
        const char* keys;
        const char* shown;
    } cases[] = {
        { CMD_SYNTAX_NUBRIK, "5+3+2-T", "6" },
        { CMD_SYNTAX_NUBRIK, "200*5p+", "210" },
        { CMD_SYNTAX_RPN, "2\r3\r4++", "9" },
        { CMD_SYNTAX_CALCULATOR, "2+3*4\r", "20" },
    };
    // All rows share one window, so Esc (character 27) clears the previous row's calculation. In
    // Nubrik syntax the operator follows its number, so 5+3+2- is 5 + 3 - 2 = 6, and 5p+ adds 5%
    // of 200. In RPN the two pluses make 3 + 4 = 7, then 2 + 7 = 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        sendCommand(c.command);
        typeKeys("\x1b");
        typeKeys(c.keys);
        EXPECT_EQ(shownEntry(), c.shown);
    }
}

TEST_F(CalculatorWindowTest, UseReplaysTheSelectedLines)
{
    sendCommand(CMD_SYNTAX_NUBRIK);
    typeKeys("200*5p+");
    selectAll();
    // Esc zeroes the entry but leaves the selection in place, so the 210 below can come only from
    // the replay.
    typeKeys("\x1b");
    EXPECT_EQ(shownEntry(), "0");
    clickKey('u');
    EXPECT_EQ(shownEntry(), "210");
}

TEST_F(CalculatorWindowTest, StatisticsOfTheSelectedLines)
{
    // The eight values sum to 40, so the mean is 5. Their squared deviations sum to 32, and the
    // square root of 32 / 7 is 2.138, which is the sample deviation with n - 1.
    typeKeys("2+4+4+4+5+5+7+9+");
    selectAll();
    clickKey('d');
    EXPECT_EQ(shownEntry(), "2.1380899352994");
    clickKey('a');
    EXPECT_EQ(shownEntry(), "5");
}

TEST_F(CalculatorWindowTest, UseWithNothingSelectedReminds)
{
    typeKeys("5+");
    headless::answerNextMessageBox(IDOK);
    clickKey('u');
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "No Tape Lines Selected!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Reminder");
    EXPECT_EQ(headless::messageBoxes()[0].owner, mainWindowHandle);
}

}  // namespace
