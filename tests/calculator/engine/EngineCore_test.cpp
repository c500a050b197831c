/*
 * Checks the behaviour that does not belong to one syntax: number entry, memory, blank lines,
 * refused operators, reminders and the creation of engines. The tests press keys on the fixture's
 * engine and compare the entry line, the entry state, the tape and the pending function. Table
 * tests replace the engine for each row, while the entry line, tape and bars live on through the
 * whole test.
 */
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

#include <cmath>

namespace {

using EngineCoreTest = EngineTest;

// The text, the sign and the value are checked separately because the text carries no sign: -51 is
// the text "51" with sign -1.
struct EntryCase {
    int line;
    const char* keys;
    const char* entryText;  // the typed text, without its sign
    int sign;
    double value;
    EntryState state;
};

TEST_F(EngineCoreTest, NumberEntry)
{
    const EntryCase rows[] = {
        { __LINE__, "2+05", "5", 1, 5, EntryState::Editing },
        { __LINE__, "2+.", "0.", 1, 0, EntryState::Editing },
        { __LINE__, "2+.5", "0.5", 1, 0.5, EntryState::Editing },
        { __LINE__, "1.5.2", "1.52", 1, 1.52, EntryState::Editing },
        { __LINE__, "12{BS}", "1", 1, 1, EntryState::Editing },
        { __LINE__, "7~{BS}", "0", 1, 0, EntryState::Editing },
        // Backspace edits a shown result, and digits extend it.
        { __LINE__, "12+3={BS}7", "17", 1, 17, EntryState::Editing },
        // +/- flips a result and leaves the state Editing.
        { __LINE__, "2+3=~1", "51", -1, -51, EntryState::Editing },
        { __LINE__, "5+3{CE}", "0", 1, 0, EntryState::Shown },
        { __LINE__, "{Pi}", "3.1415926535898", 1, 3.141592653589793, EntryState::Shown },
        { __LINE__, "5{Esc}", "0", 1, 0, EntryState::Result },
        { __LINE__, "3s", "3", 1, 3, EntryState::Result },
    };
    for (const EntryCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.keys);
        // The entry line still holds the previous row's number here. The new engine resets it to
        // 0, so the rows do not affect each other.
        useSyntax(CMD_SYNTAX_CALCULATOR);
        press(row.keys);
        EXPECT_STREQ(parts->entryLine.entryText(), row.entryText);
        EXPECT_EQ(parts->entryLine.sign(), row.sign);
        EXPECT_EQ(parts->entryLine.value(), row.value);
        EXPECT_EQ(engine->entryState(), row.state);
    }
}

TEST_F(EngineCoreTest, SecondPointBeeps)
{
    press("1.5");
    // Beeps accumulate in the backend, so they are cleared to count just the one from the second
    // point.
    headless::clearBeeps();
    press(".");
    EXPECT_EQ(headless::beeps().size(), 1u);
    EXPECT_STREQ(parts->entryLine.entryText(), "1.5");
}

TEST_F(EngineCoreTest, ClearEntryKeepsTheChain)
{
    // CE zeroes the 3 but keeps 5 and the waiting plus, so = works out 5 + 0.
    press("5+3{CE}=");
    EXPECT_EQ(entry(), "5");
}

TEST_F(EngineCoreTest, MemoryKeys)
{
    // S stores 5, and A adds the newly typed 3 to it, making 8. CE in between ends the first
    // number, so that 3 is not appended to the 5.
    press("5S{CE}3A");
    EXPECT_EQ(parts->memoryBar.memory, 8.0);
    // Esc clears the calculation but not the memory, which is why R can still bring back the 8.
    press("{Esc}R");
    EXPECT_EQ(entry(), "8");
    EXPECT_EQ(engine->entryState(), EntryState::Shown);
    press("C");
    EXPECT_EQ(parts->memoryBar.memory, 0.0);
    // Neither memory recall nor Pi writes a tape line.
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "~esc" }));
}

TEST_F(EngineCoreTest, BlankLineKeys)
{
    press("{NL}{Sp}#");
    // Three keys leave two blank lines. They are told apart by opcode: 10 reads "~", and "~sp"
    // stands for any opcode other than 10 and 27.
    EXPECT_EQ(tapeLines(), (std::vector<std::string> { "~", "~sp" }));
}

TEST_F(EngineCoreTest, ClearUnticksInvAndHypButLeavesTheAngleUnit)
{
    press("{Inv}{Hyp}{Rad}{Esc}");
    EXPECT_EQ(parts->trigBar.inverse, 0);
    EXPECT_EQ(parts->trigBar.hyperbolic, 0);
    EXPECT_EQ(parts->trigBar.angleMode, CMD_RAD);
}

TEST_F(EngineCoreTest, ExclamationMarkIsTheFactorial)
{
    press("5!");
    EXPECT_EQ(entry(), "120");
    EXPECT_EQ(engine->entryState(), EntryState::Shown);
    // The factorial acts as an ordinary operand, so the chain goes on with 120 + 1.
    press("+1=");
    EXPECT_EQ(entry(), "121");
}

struct WarningCase {
    int line;
    const char* keys;   // leave a function waiting for its rate or deposit
    const char* entry;  // what stays shown after the refused +
};

TEST_F(EngineCoreTest, OperatorWhileAFunctionWaitsForItsRateIsRefused)
{
    const WarningCase rows[] = {
        { __LINE__, "100000P8", "8" },
        { __LINE__, "1000I6%100", "100" },
    };
    for (const WarningCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.keys);
        useSyntax(CMD_SYNTAX_CALCULATOR);
        press(row.keys);
        // The tape is not emptied between rows, so the refusal is checked against a snapshot and
        // not against fixed lines.
        std::vector<std::string> before = tapeLines();
        WORD pending = engine->pending();
        headless::clearBeeps();
        headless::clearMessageBoxes();
        expectBoxes(1);
        // A refusal is not a failed evaluation: the key reports success although it shows a
        // warning and beeps.
        EXPECT_TRUE(press("+"));
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        const headless::MessageBoxCall& box = headless::messageBoxes()[0];
        EXPECT_EQ(box.text, "Intermediate operations not allowed within function!");
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.owner, 0);
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(headless::beeps().size(), 1u);
        EXPECT_EQ(tapeLines(), before);
        EXPECT_EQ(entry(), row.entry);
        // The function must still be waiting after the warning, so that the user can go on with %
        // or = and lose nothing.
        EXPECT_EQ(engine->pending(), pending);
        EXPECT_EQ(engine->entryState(), EntryState::Editing);
    }
}

TEST_F(EngineCoreTest, DigitsFunctionsAndMemoryWorkWhileARateIsAwaited)
{
    // The root of 64 gives 8, which S stores and R recalls. The % then takes that 8 as the rate,
    // so the result equals 100000P8%30=.
    press("100000P64q");
    EXPECT_EQ(entry(), "8");
    press("SR%30=");
    EXPECT_EQ(entry(), "733.76457387938");
    EXPECT_EQ(parts->memoryBar.memory, 8.0);
}

TEST_F(EngineCoreTest, AFunctionKeyCompletesTheWaitingPower)
{
    // P finishes 2 ^ 3 first and takes the 8 as its own first operand. The last result is
    // therefore the payment for 8 at 8% over 30, which is 733.76457387938 * 8 / 100000.
    press("2^3P");
    EXPECT_EQ(entry(), "8");
    EXPECT_EQ(engine->pending(), 'R');
    press("8%30=");
    EXPECT_EQ(entry(), "0.05870116591035");
}

TEST_F(EngineCoreTest, UseWithoutSelectionReminds)
{
    press("5+");
    std::vector<std::string> before = tapeLines();
    expectBoxes(1);
    EXPECT_TRUE(press("u"));
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "No Tape Lines Selected!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Reminder");
    EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(tapeLines(), before);
}

TEST_F(EngineCoreTest, CreateEngineFallsBackToTheCalculator)
{
    // 0 is no syntax command. The result 20 shows the left-to-right chain of the calculator
    // syntax, (2 + 3) x 4.
    useSyntax(0);
    press("2+3x4=");
    EXPECT_EQ(entry(), "20");
    EXPECT_EQ(engine->entryState(), EntryState::Result);
}

TEST_F(EngineCoreTest, ANewEngineShowsZero)
{
    // Leaves a number in the shared entry line, so the zero seen in the first pass has to come
    // from creating the engine.
    press("123");
    for (WORD syntax : { CMD_SYNTAX_CALCULATOR, CMD_SYNTAX_NUBRIK, CMD_SYNTAX_RPN }) {
        useSyntax(syntax);
        EXPECT_EQ(entry(), "0");
        EXPECT_EQ(engine->entryState(), EntryState::Result);
        EXPECT_EQ(engine->accumulator(), 0.0);
        EXPECT_EQ(engine->pending(), 0);
    }
}

}  // namespace
