// The demonstration against a real calculator main window: every step by
// Next or by its timer, what the calculator shows after the key steps, the
// lock against the user's input, and the user's settings file back after
// every ending.
#include "DemoTest.h"

#include "InstallerIds.h"
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "framework/Framework.h"

#include <set>

namespace {

// The comment line would be lost if the settings were written back key by key, and Decimals=3
// would show a change saved by the calculator, which the demonstration sets to 2.
const char* const UserSettings = "[Nubrik]\nSyntax=262\nDecimals=3\n; kept as written\n";
const char* const ClosingText = "Thank you for your time.  Demonstration complete.";

std::set<int> selectedLines(HWND list)
{
    std::set<int> selected;
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // LB_GETSEL gives a positive value for a selected line, 0 for others and -1 for an error, so a
    // plain truth test would count errors as selected.
    for (int i = 0; i < count; ++i)
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.insert(i);
    return selected;
}

int height(const RECT& rect) { return rect.bottom - rect.top; }

// Goes through all thirty steps in one run, because later steps build on the tape, window size and
// decimals that earlier ones left. A case is checked after its step has taken effect and before
// the next begins.
TEST_F(DemoTest, EveryStepDrivesTheCalculator)
{
    writeFile(settingsPath(), UserSettings);
    // Filled in after step 4 and compared after steps 6 and 7.
    RECT withTape {};
    runDemo(wholeDemo([&](int step) {
        SCOPED_TRACE("after step " + std::to_string(step));
        EXPECT_EQ(demoLock, 1);
        // Each of these four steps leaves a menu open, and the timed step after it (2, 9, 17 or
        // 25) has closed it again by the time of its check.
        EXPECT_EQ(menuOpen(), step == 1 || step == 8 || step == 16 || step == 24);
        switch (step) {
        case 0:
            EXPECT_EQ(demoText(), "Vesk's Nubrik allows you to decide what to display on the screen.  For example, "
                                  "you probably don't need to show the number pad.");
            EXPECT_EQ(calculator->numberPad.shown, 1);
            break;
        case 2:
            EXPECT_EQ(calculator->numberPad.shown, 0);
            break;
        case 3:
            // The mark follows its number, so the tape reads 5 + 1 + 3 + 6 = 15, with T on the
            // total.
            EXPECT_EQ(tapeLines(), (std::vector<std::string> { "5 +", "1 +", "3 +", "6 =", "15 T" }));
            break;
        case 4:
            // The sum is 0 when all four bars are hidden, so one comparison covers them.
            EXPECT_EQ(calculator->financeBar.shown + calculator->functionsBar.shown +
                          calculator->statisticsBar.shown + calculator->memoryBar.shown,
                      0);
            withTape = calculatorRect();
            break;
        case 5:
            // The second sum starts from the first total: 15 + 2 + 3 + 7 - 25 = 2. The blank entry
            // has index 5, which puts "3 +", "7 -" and "25 =" at 8, 9 and 10, the lines selected
            // later.
            EXPECT_EQ(tapeLines(), (std::vector<std::string> { "5 +", "1 +", "3 +", "6 =", "15 T", "", "15 +", "2 +",
                                                               "3 +", "7 -", "25 =", "2 T" }));
            EXPECT_EQ(entryText(), "2");
            break;
        case 6:
            // Only the entry line: the calculator's own least height.
            EXPECT_EQ(height(calculatorRect()), calculator->minimumHeight);
            EXPECT_LT(height(calculatorRect()), height(withTape));
            // The corner comes from Left=0 and Top=0 in the demonstration's settings.
            EXPECT_EQ(calculatorRect().left, 0);
            EXPECT_EQ(calculatorRect().top, 0);
            break;
        case 7:
            // Both dimensions are back to what step 4 recorded.
            EXPECT_EQ(height(calculatorRect()), height(withTape));
            EXPECT_EQ(calculatorRect().right - calculatorRect().left, withTape.right - withTape.left);
            break;
        case 9:
            // The user selects a line with the mouse; the lock does not stop that.
            SendMessage(calculator->tape.componentWindow, LB_SETSEL, 1, 2);
            break;
        case 10:
            EXPECT_EQ(selectedLines(calculator->tape.componentWindow), (std::set<int> { 8, 9, 10 }));
            // Working on the calculator's list must not take the activation away from the dialog,
            // where the user goes on.
            EXPECT_EQ(GetActiveWindow(), demoDialog());
            break;
        case 11:
            // 3 + 7 - 25 from the selected lines.
            EXPECT_EQ(entryText(), "-15");
            break;
        case 12:
            EXPECT_EQ(calculator->statisticsBar.shown, 1);
            break;
        case 13:
            // The mean of the selected 3, 7 and 25: 35 / 3, shown to twelve decimals.
            EXPECT_EQ(entryText(), "11.666666666667");
            // The selection has outlasted the calculation.
            EXPECT_EQ(selectedLines(calculator->tape.componentWindow), (std::set<int> { 8, 9, 10 }));
            break;
        case 14:
            // The same mean, now rounded to two decimals.
            EXPECT_EQ(decimals, 2);
            EXPECT_EQ(entryText(), "11.67");
            break;
        case 19:
            EXPECT_EQ(calculator->financeBar.shown, 1);
            break;
        case 20:
            // The two decimals set in step 14 still apply here.
            EXPECT_EQ(entryText(), "20,000.00");
            EXPECT_EQ(GetActiveWindow(), demoDialog());
            break;
        case 22:
            EXPECT_EQ(entryText(), "405.53");
            EXPECT_EQ(tapeLines().back(), "405.53 T");
            break;
        case 29:
            EXPECT_EQ(demoText(), ClosingText);
            // With no step left Next is disabled, and the focus on Stop Demo lets Enter close the
            // dialog.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(demoDialog(), ID_DEMO_NEXT)));
            EXPECT_EQ(GetFocus(), GetDlgItem(demoDialog(), ID_DEMO_STOP));
            break;
        default:
            break;
        }
    }));
    // A dialog that closed early would leave the count short, and the checks of the steps not
    // reached would be missed silently.
    EXPECT_EQ(stepsDone, 30);
    EXPECT_FALSE(IsWindow(mainWindowHandle));
    EXPECT_EQ(readFile(settingsPath()), UserSettings);
    EXPECT_FALSE(exists(userCopyPath()));
}

TEST_F(DemoTest, StepsWithoutTheirOwnSentenceKeepTheLastOne)
{
    std::vector<std::string> texts;
    // One text is stored per step, so the index into texts is the step number.
    runDemo(wholeDemo([&](int) { texts.push_back(demoText()); }));
    ASSERT_EQ(texts.size(), 30u);
    // The timed steps and step 16, which Next performs but which only opens a menu.
    for (int step : { 1, 2, 8, 9, 16, 17, 24, 25 })
        EXPECT_EQ(texts[step], texts[step - 1]) << "step " << step;
    EXPECT_EQ(texts[3], "Using the keyboard is generally much more efficient than selecting numbers with the mouse.");
    EXPECT_EQ(texts[28], "We recommend reviewing the 'Getting Started' help section when you first run the program "
                         "(Vesk's Nubrik has an extensive help system).");
}

// Word-wrapped in the dialog's font, as the static control shows it.
int textHeight(HWND control, const std::string& text)
{
    RECT rect {};
    // DrawText wraps at the width of this rectangle.
    GetClientRect(control, &rect);
    HDC dc = GetDC(control);
    // A control that was given no font answers 0; the device context then keeps its default font,
    // the one such a control draws with.
    HFONT font = static_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font ? SelectObject(dc, font) : 0;
    // DT_CALCRECT draws nothing: it keeps the width and moves the bottom to fit the wrapped text.
    // A text of three lines makes the rectangle three line heights tall.
    DrawText(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    // A device context must have its original font back before it is released.
    if (previous)
        SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return rect.bottom - rect.top;
}

TEST_F(DemoTest, EverySentenceFitsItsBox)
{
    std::vector<std::string> texts;
    runDemo(wholeDemo([&](int) {
        HWND control = GetDlgItem(demoDialog(), ID_DEMO_TEXT);
        RECT box {};
        GetClientRect(control, &box);
        // The first check comes after step 0 has already put its own sentence in the box, so the
        // opening text is measured from a literal.
        if (texts.empty()) {
            EXPECT_LE(textHeight(control, "Browse through available capabilities using the <Next> button below.  "
                                          "Halt the demo at any time by pressing the <Stop Demo> button."),
                      box.bottom);
        }
        texts.push_back(demoText());
        // A client rectangle starts at 0, so its bottom is the height available.
        EXPECT_LE(textHeight(control, texts.back()), box.bottom) << texts.back();
    }));
}

TEST_F(DemoTest, TheCalculatorStartsLockedWithTheDemonstrationsSettingsBesideTheInstaller)
{
    writeFile(settingsPath(), UserSettings);
    runDemo({ { Trigger::Next, [this]() {
                   // While the demonstration runs, the user's file lies whole under the other name
                   // and nubrik.ini is the demonstration's own.
                   EXPECT_EQ(readFile(userCopyPath()), UserSettings);
                   for (auto [key, value] : { std::pair { "Exit Style", "1" }, { "Trig", "0" }, { "Left", "0" },
                                              { "Top", "0" } }) {
                       char read[16] = {};
                       GetPrivateProfileString("Nubrik", key, "", read, sizeof read, settingsPath().c_str());
                       EXPECT_STREQ(read, value) << key;
                   }
                   // Shows that the calculator really read the demonstration's file, and not just
                   // that the file was written.
                   EXPECT_EQ(calculator->tape.exitStyle, 1);
                   EXPECT_EQ(demoLock, 1);
                   // Starting from an empty rectangle, AdjustWindowRect yields the frame alone:
                   // left becomes negative and right positive, so right - left is the width of
                   // both side borders.
                   RECT frame {};
                   AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, TRUE);
                   RECT placed {};
                   GetWindowRect(installer->windowHandle(), &placed);
                   // The main dialog begins 116 dialog units plus the borders from the left edge
                   // of the screen, leaving the space at 0, 0 to the calculator.
                   EXPECT_EQ(placed.left, dialogUnitsToPixels(116, 4) + frame.right - frame.left);
                   EXPECT_EQ(placed.top, 0);
                   EXPECT_FALSE(IsWindowEnabled(installer->windowHandle()));
               } } });
    ASSERT_EQ(headless::launchedPrograms().size(), 1u);
    EXPECT_EQ(headless::launchedPrograms()[0][0], pathInWindowsDirectory("nubrik"));
    // The main dialog was disabled during the demonstration and has to be usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(installer->windowHandle()));
}

TEST_F(DemoTest, TheUsersInputDoesNothingBetweenTheSteps)
{
    // Steps 0 to 3 come first, so that the number pad is hidden and the tape has lines: input that
    // got through would then change something visible.
    runDemo({ { Trigger::Next, {} },
              { Trigger::Timer, {} },
              { Trigger::Timer, {} },
              { Trigger::Next, [this]() {
                   const std::vector<std::string> tape = tapeLines();
                   const std::string entry = entryText();
                   // The input comes by several ways: a character sent directly, one posted to the
                   // queue, menu commands, and typing into the active calculator.
                   SendMessage(mainWindowHandle, WM_CHAR, '9', 0);
                   PostMessage(mainWindowHandle, WM_CHAR, '+', 0);
                   SendMessage(mainWindowHandle, WM_COMMAND, CMD_NUMBER_PAD, 0);
                   SendMessage(mainWindowHandle, WM_COMMAND, CMD_FILE_CLEAR, 0);
                   SetActiveWindow(mainWindowHandle);
                   headless::typeText("7*2=");
                   // The dialog gets the activation back, as it had it before the typing.
                   SetActiveWindow(demoDialog());
                   // The posted '+' is still in the queue; without this the comparison would be
                   // made before it arrived.
                   headless::pumpMessages();
                   EXPECT_EQ(tapeLines(), tape);
                   EXPECT_EQ(entryText(), entry);
                   // Step 2 hid the number pad, so the command would have shown it again.
                   EXPECT_EQ(calculator->numberPad.shown, 0);
                   EXPECT_EQ(demoLock, 1);
               } } });
}

// Every way the demonstration can end closes the calculator and gives the
// user back the settings file, or none when there was none.
TEST_F(DemoTest, EveryEndingClosesTheCalculatorAndRestoresTheSettings)
{
    // stepsFirst says how much of the script runs before the ending. An empty end leaves it to
    // runDemo(), which presses Stop Demo.
    struct Ending {
        const char* name;
        int stepsFirst;
        // Given the demonstration's dialog and the main dialog.
        std::function<void(HWND, HWND)> end;
    };
    const Ending endings[] = {
        { "after the last step", 30, {} },
        { "Enter after the last step", 30,
          [](HWND demo, HWND) {
              SetActiveWindow(demo);
              headless::pressKey(VK_RETURN);
          } },
        { "Stop Demo at the first step", 0, {} },
        { "Stop Demo while a step waits for its timer", 1, {} },
        { "Stop Demo while a menu is open", 2, {} },
        { "Esc", 5, [](HWND demo, HWND) {
              SetActiveWindow(demo);
              headless::pressKey(VK_ESCAPE);
          } },
        { "the dialog closed by the window manager", 8,
          [](HWND demo, HWND) { headless::closeByUser(demo); } },
        // The main dialog is disabled while the demonstration runs: a
        // Close on it changes nothing, and Stop Demo still ends it.
        { "the main dialog closed by the window manager, then Stop Demo", 4,
          [](HWND demo, HWND main) {
              headless::closeByUser(main);
              headless::pumpMessages();
              EXPECT_TRUE(IsWindow(demo));
              EXPECT_TRUE(IsWindow(main));
              PostMessage(demo, WM_COMMAND, ID_DEMO_STOP, 0);
          } },
    };
    // The cast gives both elements the same type, which the braced list needs; a bare nullptr
    // would not compile.
    for (const char* userFile : { UserSettings, static_cast<const char*>(nullptr) }) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(ending.name) + (userFile ? ", with settings" : ", without settings"));
            std::remove(settingsPath().c_str());
            if (userFile)
                writeFile(settingsPath(), userFile);
            std::vector<ScriptStep> script = wholeDemo();
            // The script is cut to its first steps: 30 keeps it whole, and 0 leaves nothing, so
            // the ending comes at the dialog's first wait.
            script.resize(static_cast<size_t>(ending.stepsFirst));
            std::function<void()> end;
            // The window handles are looked up when the ending runs, since neither dialog exists
            // yet at this point.
            if (ending.end)
                end = [this, &ending]() { ending.end(demoDialog(), installer->windowHandle()); };
            runDemo(script, end);
            EXPECT_FALSE(IsWindow(mainWindowHandle));
            EXPECT_FALSE(demoDialog());
            // Without a user's file, the demonstration's own must be gone too.
            EXPECT_EQ(exists(settingsPath()), userFile != nullptr);
            if (userFile) {
                EXPECT_EQ(readFile(settingsPath()), userFile);
            }
            EXPECT_FALSE(exists(userCopyPath()));
            // No step timer is left to fire.
            headless::advanceClock(10000);
            // Pumped while the calculator and the installer objects still exist, so a leftover
            // timer would find them and show its effect here.
            headless::pumpMessages();
            calculator.reset();
            installer.reset();
            // runDemo() adds to this count and does not start it afresh.
            stepsDone = 0;
        }
    }
}

TEST_F(DemoTest, ACalculatorThatCannotStartIsReportedAndTheSettingsComeBack)
{
    writeFile(settingsPath(), UserSettings);
    // The failed launch makes startCalculator() skip makeCalculator, which is why no calculator
    // exists at the end.
    headless::setLaunchResult(false);
    answer({ IDOK });
    runDemo({});
    ASSERT_EQ(boxTexts(), (std::vector<std::string> { "Could not start Nubrik" }));
    EXPECT_EQ(headless::messageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
    // No caption of its own: the desktop's default one.
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Error");
    EXPECT_EQ(readFile(settingsPath()), UserSettings);
    EXPECT_FALSE(exists(userCopyPath()));
    EXPECT_FALSE(calculator);
}

TEST_F(DemoTest, AProgramThatNeverMakesItsWindowCountsAsNotStarted)
{
    // Made without makeInstaller(), so makeCalculator stays empty: the launch succeeds but no
    // calculator window follows.
    installer = std::make_unique<InProcessDemoInstaller>();
    HWND mainDialog = installer->createMainDialog();
    answer({ IDOK });
    SendMessage(mainDialog, WM_COMMAND, ID_DEMO, 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Could not start Nubrik" }));
    EXPECT_EQ(headless::launchedPrograms().size(), 1u);
    // The user had no settings, so the file written for the demonstration must not stay behind.
    EXPECT_FALSE(exists(settingsPath()));
    EXPECT_TRUE(IsWindowEnabled(mainDialog));
}

TEST_F(DemoTest, ARunningCalculatorIsOnlyWarnedAbout)
{
    writeFile(settingsPath(), UserSettings);
    // Started before the installer and outside any demonstration, as a calculator the user already
    // has open.
    startCalculatorHere();
    answer({ IDOK });
    runDemo({});
    ASSERT_EQ(boxTexts(), (std::vector<std::string> { "You must first close any Nubriks you have running!" }));
    EXPECT_EQ(headless::messageBoxes()[0].caption, "Nubrik");
    EXPECT_EQ(headless::messageBoxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(headless::messageBoxes()[0].owner, installer->windowHandle());
    EXPECT_TRUE(headless::launchedPrograms().empty());
    EXPECT_EQ(readFile(settingsPath()), UserSettings);
    EXPECT_FALSE(exists(userCopyPath()));
    // The user's own calculator must not be left locked by the refused demonstration.
    EXPECT_EQ(demoLock, 0);
}

TEST_F(DemoTest, YesToTheQuestionAfterAnInstallRunsTheDemonstration)
{
    makeStandardSource();
    // Takes away the installed folder's entry in win.ini, so the folder used later comes from this
    // install.
    WriteProfileString("Nubrik", nullptr, nullptr);
    makeInstaller();
    installer->createMainDialog();
    // The answers are used in order, the last being Yes to the offer of a demonstration.
    answer({ IDOK, IDOK, IDYES });
    bool filled = false;
    bool demoSeen = false;
    // The install dialog and the demonstration both open inside the one SendMessage below, so a
    // single handler serves the two. Its flags keep it from filling in or stopping either a second
    // time.
    headless::setIdleHandler([&]() {
        if (installDialog() && !filled) {
            filled = true;
            fillFolders(source, destination)();
            PostMessage(installDialog(), WM_COMMAND, IDOK, 0);
            return true;
        }
        if (demoDialog() && !demoSeen) {
            demoSeen = true;
            PostMessage(demoDialog(), WM_COMMAND, ID_DEMO_STOP, 0);
            return true;
        }
        return false;
    });
    SendMessage(installer->windowHandle(), WM_COMMAND, ID_INSTALL, 0);
    headless::setIdleHandler(nullptr);
    EXPECT_TRUE(demoSeen);
    ASSERT_EQ(headless::launchedPrograms().size(), 1u);
    // The calculator is started from the folder just installed to, not from the Windows directory
    // as in the other tests.
    EXPECT_EQ(headless::launchedPrograms()[0][0], destination + "/nubrik");
    EXPECT_FALSE(exists(destination + "/qxuser.ini"));
}

}  // namespace
