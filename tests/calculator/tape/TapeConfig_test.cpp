/*
 * Tests the tape's configuration dialog and the reading and writing of its settings. The dialog is
 * modal, so runDialog installs an idle handler that plays a list of steps, one each time the
 * dialog waits, while tape.configure() blocks. The tests then look at the tape's fields, the menu
 * state, the message boxes and the profile. The settings tests call readSettings and writeSettings
 * with the same profile path.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/TapeConfigDialog.h"

#include <functional>
#include <memory>

namespace {

// Drives the modal dialog as a user would: each step runs when the dialog
// waits for input.
class TapeConfigTest : public TapeWindowTest {
protected:
    using Step = std::function<void(HWND dialog)>;
    bool runDialog(std::vector<Step> steps)
    {
        // The position is shared through a pointer because the handler may be copied and its
        // captures are const; a plain counter could not be advanced.
        auto next = std::make_shared<size_t>(0);
        headless::setIdleHandler([steps, next]() {
            HWND dialog = GetActiveWindow();
            // Without the line count field the active window is not this dialog but, for instance,
            // a message box over it, so the step waits for a later call.
            if (*next >= steps.size() || !dialog || !GetDlgItem(dialog, TapeConfigDialog::LinesEdit))
                return false;
            // The position moves on before the step runs, so a step that lets messages through
            // cannot be started twice.
            steps[(*next)++](dialog);
            return true;
        });
        bool accepted = tape.configure();
        // Removed so that leftover steps do not act on a dialog opened later.
        headless::setIdleHandler(nullptr);
        return accepted;
    }
    static Step type(const char* lines)
    {
        return [lines](HWND dialog) { SetDlgItemText(dialog, TapeConfigDialog::LinesEdit, lines); };
    }
    static Step press(int id)
    {
        // Posted, not sent: the handler returns first and the dialog's own loop then takes the
        // button. Sent, an OK with a bad count would open its message box inside the step.
        return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, id, 0); };
    }
    static Step click(int id)
    {
        // Sent, so the check box or radio button has changed before the next step runs.
        return [id](HWND dialog) { SendDlgItemMessage(dialog, id, BM_CLICK, 0, 0); };
    }
    std::string profile() { return pathInWindowsDirectory("nubrik.ini"); }
};

TEST_F(TapeConfigTest, OutOfRangeLineCountsKeepTheDialogOpen)
{
    // Covers both sides of the range 1 to 25, text that is no number, and 65535, which has the
    // same 16 bits as -1.
    for (const char* bad : { "0", "26", "100", "-1", "abc", "65535" }) {
        SCOPED_TRACE(bad);
        headless::clearMessageBoxes();
        // Each pass ends with 25 lines, so the start is set again; otherwise the final check could
        // pass on the previous round's value.
        tape.lines = 8;
        tape.shown = 1;
        headless::answerNextMessageBox(IDOK);
        // The third and fourth steps need the dialog's line count field, so they run only if the
        // first OK left the dialog open.
        EXPECT_TRUE(runDialog({ type(bad), press(IDOK), type("25"), press(IDOK) }));
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        EXPECT_EQ(headless::messageBoxes()[0].text, "Number lines must be between 1 and 25!");
        EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(tape.lines, 25);
    }
}

TEST_F(TapeConfigTest, AHiddenListStillValidatesItsLineCount)
{
    tape.shown = 1;
    headless::answerNextMessageBox(IDOK);
    // The list starts as shown, so the click hides it; the 0 is refused all the same, and 1 is the
    // smallest count accepted.
    EXPECT_TRUE(runDialog({ click(TapeConfigDialog::ShowListCheck), type("0"), press(IDOK), type("1"), press(IDOK) }));
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(tape.shown, 0);
    EXPECT_EQ(tape.lines, 1);
    EXPECT_TRUE((GetMenuState(mainMenu, CMD_COPY, MF_BYCOMMAND) & MF_GRAYED) != 0);
    EXPECT_FALSE((GetMenuState(mainMenu, CMD_TAPE, MF_BYCOMMAND) & MF_CHECKED) != 0);
}

TEST_F(TapeConfigTest, CancelLeavesEveryFieldAsItWas)
{
    tape.shown = 1;
    tape.lines = 8;
    tape.exitStyle = 2;
    EXPECT_FALSE(runDialog({ click(TapeConfigDialog::ShowListCheck), type("3"),
                             click(TapeConfigDialog::SaveTapeRadio), press(IDCANCEL) }));
    EXPECT_EQ(tape.shown, 1);
    EXPECT_EQ(tape.lines, 8);
    EXPECT_EQ(tape.exitStyle, 2);
}

TEST_F(TapeConfigTest, AHiddenTapeOpensWithTheLineCountDisabled)
{
    tape.shown = 0;
    bool disabledAtStart = false;
    bool enabledAfterCheck = false;
    // The steps may capture the local flags by reference, since runDialog returns only after the
    // dialog has closed.
    runDialog({ [&](HWND dialog) { disabledAtStart = !IsWindowEnabled(GetDlgItem(dialog, TapeConfigDialog::LinesEdit)); },
                click(TapeConfigDialog::ShowListCheck),
                [&](HWND dialog) { enabledAfterCheck = IsWindowEnabled(GetDlgItem(dialog, TapeConfigDialog::LinesEdit)); },
                press(IDOK) });
    EXPECT_TRUE(disabledAtStart);
    EXPECT_TRUE(enabledAfterCheck);
    EXPECT_EQ(tape.shown, 1);
}

TEST_F(TapeConfigTest, TheChosenExitStyleIsKeptAndWritten)
{
    tape.exitStyle = 1;
    EXPECT_TRUE(runDialog({ click(TapeConfigDialog::AskAboutSavingRadio), press(IDOK) }));
    EXPECT_EQ(tape.exitStyle, 2);
    tape.writeSettings(profile().c_str());
    // The default 9 is no value the test sets, so a missing key would fail here instead of passing
    // for 2.
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "Exit Style", 9, profile().c_str()), 2u);
    EXPECT_EQ(GetPrivateProfileInt("Nubrik", "HistLines", 0, profile().c_str()), tape.lines);
}

TEST_F(TapeConfigTest, MissingSettingsGiveAShownTapeOfEightLinesThatAsks)
{
    tape.readSettings(profile().c_str());
    EXPECT_EQ(tape.shown, 1);
    EXPECT_EQ(tape.lines, 8);
    EXPECT_EQ(tape.exitStyle, 2);
    EXPECT_TRUE((GetMenuState(mainMenu, CMD_TAPE, MF_BYCOMMAND) & MF_CHECKED) != 0);
    EXPECT_STREQ(tape.file.defaultName().text(), "TAPE.QX");
    EXPECT_STREQ(tape.file.defaultExtension().text(), ".QX");
}

TEST_F(TapeConfigTest, TheDefaultFileNameLiesInTheInstallDirectory)
{
    // The path goes into the general Windows profile, whereas the tape's settings below go into
    // the program's own file; readSettings draws on both.
    WriteProfileString("Nubrik", "Path", "/opt/nubrik");
    WritePrivateProfileString("Nubrik", "History", "0", profile().c_str());
    WritePrivateProfileString("Nubrik", "HistLines", "30", profile().c_str());
    WritePrivateProfileString("Nubrik", "Exit Style", "0", profile().c_str());
    tape.readSettings(profile().c_str());
    EXPECT_STREQ(tape.file.defaultName().text(), "/opt/nubrik/TAPE.QX");
    EXPECT_EQ(tape.shown, 0);
    // A stored count is taken as it stands: the range 1 to 25 is checked by the dialog, not on
    // reading.
    EXPECT_EQ(tape.lines, 30);
    EXPECT_EQ(tape.exitStyle, 0);
}

}  // namespace
