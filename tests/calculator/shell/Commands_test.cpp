// The command switch, the demonstration lock and the routing of typed keys.
#include "ShellTest.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/EntryList.h"
#include "tape/TapeEntry.h"

#include <cmath>
#include <functional>

namespace {

// Runs the calculator's commands and keys end to end and checks what they leave in the settings,
// the tape, the entry line, the bars and the focus. Input enters by several routes: onCommand
// called directly when its return value matters, sendCommand and typeKeys for ordinary use, and
// raw messages or mouse clicks where the route itself is under test. The fixture starts a
// calculator for each test, so tests begin from the default settings. Several tests compare the
// locked with the unlocked calculator, because the lock swallows input without reporting it as
// unhandled.
class CommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        startCalculator();
    }

    WORD tapeLines() const { return window->tape.entries.count(); }
    WORD selectedLines() const
    {
        // The list only receives the selection; the helper is after the count that collectSelected
        // returns.
        EntryList selected;
        return window->tape.collectSelected(selected);
    }
};

// One row of the command table: before prepares the state, command and low are passed to
// onCommand, and effect judges the result. For CMD_KEY, low carries the key's code.
struct CommandCase {
    const char* name;
    WORD command;
    WORD low;
    std::function<void(ShellTest&, MainWindow&)> before;
    std::function<bool(MainWindow&)> effect;
};

TEST_F(CommandsTest, EachCommandHasItsEffect)
{
    auto none = [](ShellTest&, MainWindow&) {};
    const CommandCase cases[] = {
        { "New Line", CMD_NEW_LINE, 0, none, [](MainWindow& w) { return w.tape.entries.count() == 1; } },
        { "Keep On Top", CMD_KEEP_ON_TOP, 0, none,
          [](MainWindow& w) { return w.keepOnTop == 1 && headless::isTopmost(mainWindowHandle); } },
        { "Negatives Red", CMD_NEGATIVES_RED, 0, none, [](MainWindow&) { return redNegatives == 0; } },
        { "Decimals 3", CMD_DECIMALS_0 + 3, 0, none, [](MainWindow&) { return decimals == 3; } },
        { "Decimals 0", CMD_DECIMALS_0, 0, none, [](MainWindow&) { return decimals == 0; } },
        { "As Needed", CMD_DECIMALS_AS_NEEDED, 0, [](ShellTest& t, MainWindow&) { t.sendCommand(CMD_DECIMALS_0 + 2); },
          [](MainWindow&) { return decimals == -1; } },
        { "RPN", CMD_SYNTAX_RPN, 0, none, [](MainWindow&) { return syntaxCommand == CMD_SYNTAX_RPN; } },
        { "Nubrik", CMD_SYNTAX_NUBRIK, 0, none, [](MainWindow&) { return syntaxCommand == CMD_SYNTAX_NUBRIK; } },
        { "Statistics", CMD_STATISTICS, 0, none,
          [](MainWindow& w) { return w.statisticsBar.shown == 0 && w.statisticsBar.componentWindow == 0; } },
        { "Finance", CMD_FINANCE, 0, none, [](MainWindow& w) { return w.financeBar.componentWindow == 0; } },
        { "Functions", CMD_FUNCTIONS, 0, none, [](MainWindow& w) { return w.functionsBar.componentWindow == 0; } },
        { "Number Pad", CMD_NUMBER_PAD, 0, none, [](MainWindow& w) { return w.numberPad.componentWindow == 0; } },
        { "Clear Entry", CMD_CLEAR_ENTRY, 0, [](ShellTest& t, MainWindow&) { t.sendCommand(CMD_KEY, '9'); },
          [](MainWindow& w) { return w.entryLine.value() == 0.0; } },
        { "Rad", CMD_RAD, 0, none, [](MainWindow& w) { return w.trigBar.angleMode == CMD_RAD; } },
        { "Inv", CMD_INV, 0, none, [](MainWindow& w) { return w.trigBar.inverse == 1; } },
        { "Hyp", CMD_HYP, 0, none, [](MainWindow& w) { return w.trigBar.hyperbolic == 1; } },
        { "Sin", CMD_SIN, 0, [](ShellTest& t, MainWindow&) { t.typeKeys("30"); },
          [](MainWindow& w) { return std::abs(w.entryLine.value() - 0.5) < 1e-12; } },
        { "Pi", CMD_PI, 0, none, [](MainWindow& w) { return std::abs(w.entryLine.value() - 3.14159265358979) < 1e-12; } },
        { "Key", CMD_KEY, '7', none, [](MainWindow& w) { return w.entryLine.value() == 7.0; } },
        { "Focus", CMD_FOCUS, 0, [](ShellTest&, MainWindow& w) { SetFocus(w.tape.componentWindow); },
          [](MainWindow&) { return GetFocus() == mainWindowHandle; } },
        { "Select All", CMD_SELECT_ALL, 0, [](ShellTest& t, MainWindow&) { t.typeKeys("1+2+"); },
          [](MainWindow& w) {
              // Requiring more than zero lines keeps the comparison from passing as 0 == 0 on an
              // empty tape.
              EntryList selected;
              return w.tape.collectSelected(selected) == w.tape.entries.count() && w.tape.entries.count() > 0;
          } },
        { "Delete", CMD_DELETE, 0,
          [](ShellTest& t, MainWindow&) {
              // The tape needs lines, and they must be selected, or the final count of zero would
              // hold without anything having been deleted.
              t.typeKeys("1+2+");
              t.sendCommand(CMD_SELECT_ALL);
          },
          [](MainWindow& w) { return w.tape.entries.count() == 0; } },
        { "Exit", CMD_FILE_EXIT, 0, none, [](MainWindow&) { return !IsWindow(mainWindowHandle); } },
    };
    for (const CommandCase& c : cases) {
        // Each row gets a new calculator because many commands are toggles: the expected result,
        // such as keepOnTop being 1 or a bar being hidden, depends on the starting state. SetUp
        // has already started one, so even the first row stops it.
        stopCalculator();
        // Written while no calculator is running, so the next start reads this profile and not
        // whatever the previous row left.
        writeFile(profilePath(), "[Nubrik]\nExit Style=1\n");
        startCalculator();
        c.before(*this, *window);
        // Called directly because the return value is part of the check: 1 means the command was
        // handled.
        EXPECT_EQ(window->onCommand(c.command, c.low, 0), 1) << c.name;
        EXPECT_TRUE(c.effect(*window)) << c.name;
    }
}

TEST_F(CommandsTest, MenuChecksFollowTheSettings)
{
    sendCommand(CMD_SYNTAX_RPN);
    EXPECT_TRUE(isChecked(CMD_SYNTAX_RPN));
    EXPECT_FALSE(isChecked(CMD_SYNTAX_CALCULATOR));
    sendCommand(CMD_DECIMALS_0 + 2);
    EXPECT_TRUE(isChecked(CMD_DECIMALS_0 + 2));
    EXPECT_FALSE(isChecked(CMD_DECIMALS_AS_NEEDED));
    // The command is a toggle, so sending it twice must set and then clear both the menu check and
    // the window's topmost state.
    sendCommand(CMD_KEEP_ON_TOP);
    EXPECT_TRUE(isChecked(CMD_KEEP_ON_TOP));
    sendCommand(CMD_KEEP_ON_TOP);
    EXPECT_FALSE(isChecked(CMD_KEEP_ON_TOP));
    EXPECT_FALSE(headless::isTopmost(mainWindowHandle));
    // This setting is on at the start, so a single command is expected to clear its check.
    EXPECT_TRUE(isChecked(CMD_NEGATIVES_RED));
    sendCommand(CMD_NEGATIVES_RED);
    EXPECT_FALSE(isChecked(CMD_NEGATIVES_RED));
}

TEST_F(CommandsTest, UnknownCommandIsNotHandled)
{
    EXPECT_EQ(window->onCommand(999, 0, 0), 0);
    // The same unknown id with a list box notification must also fall through to 0.
    EXPECT_EQ(window->onCommand(999, 0, LBN_SELCHANGE), 0);
}

TEST_F(CommandsTest, LockIgnoresEverythingButTheLock)
{
    sendCommand(CMD_LOCK, 1);
    EXPECT_EQ(demoLock, 1);
    // While locked, onCommand returns 1 for known and unknown commands alike, although 999 gives 0
    // when unlocked. The checks below therefore look at the state to show that nothing was carried
    // out.
    EXPECT_EQ(window->onCommand(CMD_NEW_LINE, 0, 0), 1);
    EXPECT_EQ(window->onCommand(999, 0, 0), 1);
    typeKeys("5");
    sendCommand(CMD_SYNTAX_RPN);
    EXPECT_EQ(tapeLines(), 0);
    EXPECT_EQ(entryText(), "0");
    EXPECT_EQ(syntaxCommand, CMD_SYNTAX_CALCULATOR);

    // The lock command has to get through the lock, otherwise it could not be lifted again.
    sendCommand(CMD_LOCK, 0);
    EXPECT_EQ(demoLock, 0);
    typeKeys("5");
    EXPECT_EQ(entryText(), "5");
    sendCommand(CMD_NEW_LINE);
    EXPECT_EQ(tapeLines(), 1);
}

TEST_F(CommandsTest, EchoMapsEnterPercentStarAndCtrlEnter)
{
    // Code 13 is Enter, 10 is Ctrl+Enter and 27 is Escape. Codes without a mapping come back
    // unchanged, and 'C' and 'c' stay apart because case tells different keys from each other.
    struct Case {
        WORD typed;
        WORD mapped;
    } cases[] = {
        { 13, '=' }, { 'p', '%' }, { '*', 'x' }, { 10, 's' }, { '5', '5' }, { 'C', 'C' }, { 'c', 'c' }, { 27, 27 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(window->echoKey(c.typed), c.mapped) << c.typed;
}

TEST_F(CommandsTest, TypedKeysTakeTheEchoMapping)
{
    // The echo turns this into 6x7=, so the entry line ends at 42.
    typeKeys("6*7\r");
    EXPECT_EQ(entryText(), "42");
    // The literal is split because a hex escape takes every hex digit that follows, and \x1b would
    // otherwise swallow the 200. After Escape clears the old result, p acts as percent on the
    // second operand alone: 5 becomes 0.05, whatever the 200 before it.
    typeKeys("\x1b" "200*5p");
    EXPECT_EQ(window->entryLine.value(), 0.05);
}

TEST_F(CommandsTest, InsertSendsNewLineWithoutTheEchoMapping)
{
    typeKeys("5");
    sendCommand(CMD_NEW_LINE);
    // Key 10 is a new line, not the subtotal that a typed Ctrl+Enter gives.
    ASSERT_EQ(tapeLines(), 1);
    EXPECT_TRUE(window->tape.entries.first()->isBlank());
}

TEST_F(CommandsTest, TabMovesIntoTheTapeAndATypedKeyComesBack)
{
    // The sums put lines on the tape first; with an empty tape the focus would not stay there.
    typeKeys("1+2+");
    typeKeys("\t");
    EXPECT_EQ(GetFocus(), window->tape.componentWindow);
    // A list box sends this message to its owner for a typed character. The answer -2 tells the
    // list that the owner dealt with the key and that it should do nothing more.
    LRESULT result = SendMessage(mainWindowHandle, WM_CHARTOITEM, '7', window->tape.componentWindow);
    EXPECT_EQ(result, -2);
    EXPECT_EQ(GetFocus(), mainWindowHandle);
    EXPECT_EQ(entryText(), "7");
}

// An empty tape has no line to select: the list it draws for its focus
// sends the keyboard back, so typing goes on reaching the calculator.
TEST_F(CommandsTest, TabIntoAnEmptyTapeGivesTheKeyboardBack)
{
    ASSERT_EQ(tapeLines(), 0);
    typeKeys("\t");
    // The focus comes back while the queue is drained, so it can't be checked straight after the
    // Tab key.
    runQueue();
    EXPECT_EQ(GetFocus(), mainWindowHandle);
    headless::pressKey('4', 0, U"4");
    runQueue();
    EXPECT_EQ(entryText(), "4");
}

// Cut is a plain Copy (marks included) followed by the deletion; Ctrl+X and
// Shift+Delete reach it through the accelerators.
TEST_F(CommandsTest, CutCopiesTheLinesWithTheirMarksThenDeletesThem)
{
    // The text field holds the characters the key press produces: Ctrl+X gives control character
    // 0x18, while Shift+Delete gives none.
    struct Case {
        const char* name;
        unsigned key;  // 0: the menu command
        unsigned modifiers;
        std::u32string text;
    } cases[] = {
        { "menu", 0, 0, U"" },
        { "Ctrl+X", 'X', headless::Control, U"\x18" },
        { "Shift+Delete", VK_DELETE, headless::Shift, U"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two decimals are set so that the copied numbers have the known form 5.00 and 3.00.
        sendCommand(CMD_DECIMALS_0 + 2);
        // Lines are added directly to the tape, which gives exactly two known lines without a
        // calculation by the engine.
        window->tape.appendEntry(new TapeEntry(5, '+', 0, ' '));
        window->tape.appendEntry(new TapeEntry(3, '+', 0, ' '));
        sendCommand(CMD_SELECT_ALL);
        runQueue();
        if (c.key == 0) {
            sendCommand(CMD_CUT);
        } else {
            headless::pressKey(c.key, c.modifiers, c.text);
            runQueue();
        }
        ASSERT_TRUE(OpenClipboard(mainWindowHandle));
        // The handle belongs to the clipboard, so the test locks and unlocks it but must not free
        // it.
        HANDLE data = GetClipboardData(CF_TEXT);
        const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
        // Each line is the number, a tab, a space, the mark and a line end. If there is no data,
        // text is null, which EXPECT_STREQ reports as a mismatch without reading it.
        EXPECT_STREQ(text, "5.00\t +\r\n3.00\t +\r\n");
        if (text)
            GlobalUnlock(data);
        // The clipboard has to be closed in every round, because an open one would keep the next
        // Cut from using it.
        CloseClipboard();
        // The empty tape is also what the next round starts from, so leftover lines would spoil
        // its expected text as well.
        EXPECT_EQ(tapeLines(), 0);
        EXPECT_TRUE(isGrayed(CMD_CUT));
        EXPECT_EQ(GetFocus(), mainWindowHandle);
    }
}

TEST_F(CommandsTest, DoubleClickOnTheTapeShowsTheTopmostSelectedLine)
{
    typeKeys("5+7+");
    ASSERT_GE(tapeLines(), 2);
    sendCommand(CMD_SELECT_ALL);
    ASSERT_GE(selectedLines(), 2);
    // A notification comes as control id 0 here, with the list's handle and the notification code.
    // Both lines are selected, and the upper one, 5, is the one brought to the entry line.
    EXPECT_EQ(window->onCommand(0, window->tape.componentWindow, LBN_DBLCLK), 1);
    EXPECT_EQ(entryText(), "5");
    EXPECT_EQ(window->engine->entryState(), EntryState::Shown);
}

TEST_F(CommandsTest, DoubleClickWithNothingSelectedChangesNothing)
{
    typeKeys("9");
    // With no line selected the double click still counts as handled, but the 9 being typed has to
    // survive.
    EXPECT_EQ(window->onCommand(0, 0, LBN_DBLCLK), 1);
    EXPECT_EQ(entryText(), "9");
}

TEST_F(CommandsTest, DeleteKeyFlashesCEAndClearsTheEntry)
{
    typeKeys("12");
    sendCommand(CMD_CLEAR_ENTRY);
    EXPECT_EQ(entryText(), "0");
    typeKeys("34\x0c");  // Ctrl+L is the same key through the echo
    EXPECT_EQ(entryText(), "0");
    EXPECT_EQ(GetFocus(), mainWindowHandle);
}

TEST_F(CommandsTest, TrigonometryStateCommandsWorkWithTheBarHidden)
{
    // The command hides the bar and its window is gone, so the angle mode and the hyperbolic flag
    // must live in the trigBar object and not in its buttons.
    sendCommand(CMD_TRIGONOMETRY);
    ASSERT_EQ(window->trigBar.componentWindow, 0);
    sendCommand(CMD_RAD);
    EXPECT_EQ(window->trigBar.angleMode, CMD_RAD);
    sendCommand(CMD_DEG);
    EXPECT_EQ(window->trigBar.angleMode, CMD_DEG);
    // Deg and Rad each select a mode, while Hyp flips its flag, so a second Hyp brings it back to
    // 0.
    sendCommand(CMD_HYP);
    EXPECT_EQ(window->trigBar.hyperbolic, 1);
    sendCommand(CMD_HYP);
    EXPECT_EQ(window->trigBar.hyperbolic, 0);
}

TEST_F(CommandsTest, BarButtonSendsItsIdAsAKey)
{
    HWND bar = window->memoryBar.componentWindow;
    typeKeys("8");
    // A bar's button ids are key codes. Sending WM_COMMAND to the bar does what a click on the
    // button would, and the bar passes the id on as a key.
    SendMessage(bar, WM_COMMAND, 'S', 0);  // MS
    EXPECT_EQ(window->memoryBar.memory, 8.0);
    EXPECT_EQ(windowText(window->memoryBar.indicator), "M");
    SendMessage(bar, WM_COMMAND, 'C', 0);  // MC
    EXPECT_EQ(window->memoryBar.memory, 0.0);
    EXPECT_EQ(windowText(window->memoryBar.indicator), "");
    EXPECT_EQ(GetFocus(), mainWindowHandle);
}

}  // namespace

// Typed characters with the codes of the trigonometry functions (U+03E9 is
// 1001, Sin; U+03EE is 1006, Pi) are unknown characters, not the functions.
TEST_F(CommandsTest, TypedCharactersNeverBecomeBarFunctions)
{
    // The range covers the ids around the trigonometry functions; 0x20AC is the euro sign and
    // 0xFFFF the largest value a WORD can hold.
    for (WORD character : { 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 0x20AC, 0xFFFF }) {
        // Each round starts again from 30 so that a leak would show: taken as Sin, 1001 would turn
        // 30 degrees into 0.5.
        typeKeys("\x1b" "30");
        // Cleared after the typing, so the single beep expected below can only come from the
        // character itself.
        headless::clearBeeps();
        SendMessage(mainWindowHandle, WM_CHAR, character, 0);
        EXPECT_EQ(entryText(), "30") << character;
        EXPECT_EQ(headless::beeps().size(), 1u) << character;
        EXPECT_EQ(window->trigBar.angleMode, CMD_DEG) << character;
        EXPECT_EQ(window->trigBar.inverse, 0) << character;
        EXPECT_EQ(window->trigBar.hyperbolic, 0) << character;
    }
    // The same character from the tape list comes back to the main window.
    SendMessage(mainWindowHandle, WM_CHARTOITEM, 1001, 0);
    EXPECT_EQ(entryText(), "30");
    // The bar's own Sin button still sends 1001.
    SendMessage(window->trigBar.componentWindow, WM_COMMAND, 1001, 0);
    // The same number now does act, as the sine of 30 degrees is 0.5. The route decides whether a
    // code is a function, not its value.
    EXPECT_EQ(entryText(), "0.5");
}

TEST_F(CommandsTest, LockedCalculatorDoesNotBeepForAnUnknownCharacter)
{
    sendCommand(CMD_LOCK, 1);
    headless::clearBeeps();
    // Unlocked, this character beeps once. Under the lock it must be dropped before it gets as far
    // as being judged unknown.
    SendMessage(mainWindowHandle, WM_CHAR, 1001, 0);
    EXPECT_TRUE(headless::beeps().empty());
    sendCommand(CMD_LOCK, 0);
}

// The lock covers the trigonometry bar's Deg, Rad, Inv and Hyp, which the
// bar handles itself: a click changes neither the state nor what the
// buttons show.
TEST_F(CommandsTest, LockCoversTheTrigonometryStateControls)
{
    HWND bar = window->trigBar.componentWindow;
    ASSERT_NE(bar, 0);
    // Clicks the middle of a control with the mouse, so the button's own handling runs too, which
    // a WM_COMMAND sent to the bar would skip. A client rectangle starts at 0,0, so half of right
    // and bottom is its centre.
    auto clickControl = [&](WORD id) {
        HWND control = GetDlgItem(bar, id);
        RECT rect;
        GetClientRect(control, &rect);
        headless::click(control, { rect.right / 2, rect.bottom / 2 });
        runQueue();
    };
    sendCommand(CMD_LOCK, 1);
    for (WORD id : { CMD_RAD, CMD_INV, CMD_HYP }) {
        clickControl(id);
        EXPECT_EQ(window->trigBar.angleMode, CMD_DEG) << id;
        EXPECT_EQ(window->trigBar.inverse, 0) << id;
        EXPECT_EQ(window->trigBar.hyperbolic, 0) << id;
        // The buttons are checked apart from the state, because a button could change its look on
        // a click even though the bar refused the change.
        EXPECT_EQ(IsDlgButtonChecked(bar, CMD_DEG), BST_CHECKED) << id;
        EXPECT_EQ(IsDlgButtonChecked(bar, CMD_RAD), BST_UNCHECKED) << id;
        EXPECT_EQ(IsDlgButtonChecked(bar, CMD_INV), BST_UNCHECKED) << id;
        EXPECT_EQ(IsDlgButtonChecked(bar, CMD_HYP), BST_UNCHECKED) << id;
        EXPECT_EQ(GetFocus(), mainWindowHandle) << id;
    }
    // The same clicks must work once the lock is off, which also shows that the refusals above did
    // not come from clicks that missed.
    sendCommand(CMD_LOCK, 0);
    clickControl(CMD_RAD);
    EXPECT_EQ(window->trigBar.angleMode, CMD_RAD);
    clickControl(CMD_INV);
    EXPECT_EQ(window->trigBar.inverse, 1);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_INV), BST_CHECKED);

    // Locked again, Deg is refused with Rad and Inv kept as they are.
    sendCommand(CMD_LOCK, 1);
    clickControl(CMD_DEG);
    clickControl(CMD_INV);
    EXPECT_EQ(window->trigBar.angleMode, CMD_RAD);
    EXPECT_EQ(window->trigBar.inverse, 1);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_RAD), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(bar, CMD_INV), BST_CHECKED);
    sendCommand(CMD_LOCK, 0);
}
