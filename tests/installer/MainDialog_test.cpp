// The main dialog: the installed state drives Demo and Un-Install, and
// every way out ends the program with status 0.
#include "InstallerTest.h"

#include "InstallerIds.h"
#include "InstallerProgram.h"
#include "MessageLoop.h"
#include "NubrikInstaller.h"

#include <sys/stat.h>

namespace {

// Holds one installer at a time and looks at its main dialog through the window handle. Tests that
// loop call start() for each case and reset the installer at the end, because assigning a new one
// would destroy the old only after the new was built.
class MainDialogTest : public InstallerTest {
protected:
    HWND start()
    {
        installer = std::make_unique<NubrikInstaller>();
        HWND dialog = installer->createMainDialog();
        EXPECT_NE(dialog, 0);
        // Handles what the creation has queued before a test looks at the dialog.
        headless::pumpMessages();
        return dialog;
    }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(installer->windowHandle(), id)) != 0; }
    void expectButtons(bool installed) const
    {
        EXPECT_TRUE(enabled(ID_INSTALL));
        EXPECT_TRUE(enabled(ID_EXIT));
        EXPECT_EQ(enabled(ID_DEMO), installed);
        EXPECT_EQ(enabled(ID_UNINSTALL), installed);
    }
    // SendMessage returns only when the command is done, with the dialogs and message boxes it
    // opens. Idle handlers and answers therefore have to be set up before this call.
    void command(int id) { SendMessage(installer->windowHandle(), WM_COMMAND, static_cast<WPARAM>(id), 0); }

    std::unique_ptr<NubrikInstaller> installer;
};

// Only a Path with a value counts as installed. The folder it names is not made here, so the entry
// alone decides. win.ini is written before start(), as the new dialog takes its state from it.
TEST_F(MainDialogTest, TheInstalledStateComesFromWinIni)
{
    struct Case {
        const char* winIni;
        bool installed;
    } cases[] = {
        { "[Nubrik]\nPath=/opt/Nubrik\n", true },
        { "[Nubrik]\nPath=\n", false },
        { "[Nubrik]\nOther=1\n", false },
        { "[windows]\nload=\n", false },
    };
    for (const Case& c : cases) {
        writeFile(pathInWindowsDirectory("win.ini"), c.winIni);
        start();
        SCOPED_TRACE(c.winIni);
        EXPECT_EQ(installer->isInstalled(), c.installed);
        expectButtons(c.installed);
        installer.reset();
    }
}

TEST_F(MainDialogTest, ShowsTheProductAndItsIcon)
{
    HWND dialog = start();
    EXPECT_TRUE(IsWindowVisible(dialog));
    char caption[64];
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Vesk's Nubrik Installation");
    EXPECT_NE(SendDlgItemMessage(dialog, ID_PRODUCT_ICON, STM_GETICON, 0, 0), 0);
    // 1 is the instance handle that SetUp passed to initFramework.
    EXPECT_NE(LoadIcon(1, "INSTALL_ICON"), 0);
}

TEST_F(MainDialogTest, AnInstallEnablesDemoAndUnInstallWhateverTheDemoAnswer)
{
    makeStandardSource();
    for (int demoAnswer : { IDNO, IDYES }) {
        // A null key deletes the whole section, so the second round starts as not installed again.
        // Clearing the recorded boxes makes the indexes below count from 0 in both rounds.
        WriteProfileString("Nubrik", nullptr, nullptr);
        headless::clearMessageBoxes();
        start();
        expectButtons(false);
        // The first two answers go to the boxes shown before the demonstration question, which is
        // therefore box 2; the failed start after a Yes adds box 3.
        answer({ IDOK, IDOK, demoAnswer });
        // Yes starts the demonstration; the test's stand-in program never
        // makes the calculator's window.
        if (demoAnswer == IDYES)
            answer({ IDOK });
        int step = 0;
        headless::setIdleHandler([&]() {
            HWND dialog = installDialog();
            // The count rises only while the dialog is open, because || stops at a missing dialog.
            // Idle calls before it opens do not use up the single turn.
            if (!dialog || step++ > 0)
                return false;
            // fillFolders only builds the step; the second pair of parentheses runs it at once.
            // The answer's number at the end of the folder name gives each round a fresh
            // destination.
            fillFolders(source, destination + std::to_string(demoAnswer))();
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        command(ID_INSTALL);
        headless::setIdleHandler(nullptr);
        ASSERT_EQ(boxTexts().size(), demoAnswer == IDYES ? 4u : 3u);
        if (demoAnswer == IDYES) {
            EXPECT_EQ(boxTexts()[3], "Could not start Nubrik");
        }
        EXPECT_EQ(boxTexts()[2], "Program installed.  Would you like to see a demonstration?");
        EXPECT_EQ(headless::messageBoxes()[2].caption, "Nubrik");
        EXPECT_EQ(headless::messageBoxes()[2].type, MB_YESNO | MB_ICONINFORMATION);
        EXPECT_EQ(headless::messageBoxes()[2].owner, installer->windowHandle());
        expectButtons(true);
        installer.reset();
    }
}

TEST_F(MainDialogTest, ACancelledInstallOrDeclinedRemovalChangesNothing)
{
    WriteProfileString("Nubrik", "Path", destination.c_str());
    start();
    headless::setIdleHandler([&]() {
        if (!installDialog())
            return false;
        PostMessage(installDialog(), WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    command(ID_INSTALL);
    headless::setIdleHandler(nullptr);
    expectButtons(true);
    answer({ IDNO });
    command(ID_UNINSTALL);
    expectButtons(true);
    // The Path went missing behind the installer's back.
    WriteProfileString("Nubrik", nullptr, nullptr);
    // The removal is confirmed, then fails with a box to dismiss. The buttons stay enabled because
    // a failed removal leaves the state the dialog already had, even though win.ini no longer has
    // the entry.
    answer({ IDYES, IDOK });
    command(ID_UNINSTALL);
    expectButtons(true);
    EXPECT_EQ(boxTexts().back(), "Program not currently installed.");
}

TEST_F(MainDialogTest, ARemovalDisablesDemoAndUnInstall)
{
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    // An empty list can be opened but names no files to delete.
    writeFile(destination + "/PACKING.LST", "");
    WriteProfileString("Nubrik", "Path", destination.c_str());
    start();
    // The settings file was never written: its deletion fails and says so.
    answer({ IDYES, IDOK, IDNO, IDOK, IDOK });
    command(ID_UNINSTALL);
    expectButtons(false);
}

TEST_F(MainDialogTest, ExitEscapeAndTheCloseButtonEndTheProgramWithStatusZero)
{
    // Each way is played from the idle handler, since runInstallerLoop returns only once the
    // program is to end. The last one posts the same command as the Exit button.
    const std::function<void(HWND)> ways[] = {
        [](HWND) { headless::pressKey(VK_ESCAPE); },
        [](HWND) { headless::pressKey('X', headless::Alt, U"x"); },
        [](HWND dialog) { headless::closeByUser(dialog); },
        [](HWND dialog) { PostMessage(dialog, WM_COMMAND, ID_EXIT, 0); },
    };
    for (const auto& way : ways) {
        HWND dialog = start();
        bool given = false;
        headless::setIdleHandler([&]() {
            if (given)
                return false;
            given = true;
            way(dialog);
            return true;
        });
        EXPECT_EQ(runInstallerLoop(dialog), 0);
        headless::setIdleHandler(nullptr);
        // Checked before the reset, so that it is the way out, not the installer's destructor,
        // that has destroyed the window.
        EXPECT_FALSE(IsWindow(dialog));
        installer.reset();
    }
}

}  // namespace

namespace {

using InstallerProgramTest = LayerTest;

// Uses LayerTest directly because InstallerTest's SetUp would register the resources. The answer
// is queued first, as runInstaller waits in the message box.
TEST_F(InstallerProgramTest, WithoutItsMainDialogTheInstallerSaysSoAndEndsWithStatusOne)
{
    // No resources registered: "MAIN_DLG" cannot be made.
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(runInstaller(1, 0), 1);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could not create the installation dialog.");
}

}  // namespace
