// The user's settings file around a demonstration: what the next installer
// does with what a killed one left, and the cases where the set-aside must
// not go ahead.
#include "DemoTest.h"

#include "DemoSettings.h"
#include "InstallerIds.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two user files differ in their Syntax value (263 and 261), so a check can tell which of them
// ended up under which name.
const std::string UserSettings = "[Nubrik]\nSyntax=263\nLeft=40\n";
const std::string OlderUserSettings = "[Nubrik]\nSyntax=261\n";

// The id of a process that has ended.
pid_t goneProcess()
{
    // _exit ends the child without running the exit handlers and buffered output it inherited from
    // the test program.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child remains as a zombie whose id still counts as an
    // existing process. Reaping it here makes the id one of a process that is gone.
    waitpid(child, nullptr, 0);
    return child;
}

// The extra text lands after Top=0, so a plain "Syntax=262" line belongs to [Nubrik], while text
// with its own headers adds sections ahead of [Demonstration].
std::string demoFile(long installer, const std::string& extra = "")
{
    return "[Nubrik]\nExit Style=1\nTrig=0\nLeft=0\nTop=0\n" + extra + "[Demonstration]\nInstaller=" +
           std::to_string(installer) + "\n";
}

class DemoSettingsTest : public DemoTest {
protected:
    // What is in the folder: nubrik.ini and qxuser.ini, "-" for no file.
    void lay(const std::string& settings, const std::string& userCopy)
    {
        // Both files go first, so nothing of the previous case shows through a "-"; removing a
        // file that is not there does no harm.
        std::remove(settingsPath().c_str());
        std::remove(userCopyPath().c_str());
        if (settings != "-")
            writeFile(settingsPath(), settings);
        if (userCopy != "-")
            writeFile(userCopyPath(), userCopy);
    }
    // Gives back the same "-" that lay() takes, so a missing file differs from an empty one in the
    // comparisons.
    std::string contentOr(const std::string& path) const { return exists(path) ? readFile(path) : "-"; }
};

TEST_F(DemoSettingsTest, TheNextInstallerPutsBackWhatAKilledOneLeft)
{
    const pid_t gone = goneProcess();
    // The parent of the test is a process that is surely running and is not the test itself.
    const pid_t running = getppid();
    // The outcome hangs on whether the named installer still runs and whether the marked file
    // holds more than the demonstration's own four keys. With Syntax=262 added, the file stays and
    // loses just its [Demonstration] section, and the older copy stays beside it.
    struct Case {
        const char* what;
        std::string settings, userCopy;
        std::string settingsAfter, userCopyAfter;
    } cases[] = {
        { "killed during the demonstration", demoFile(gone), UserSettings, UserSettings, "-" },
        { "killed, the user had no settings", demoFile(gone), "-", "-", "-" },
        { "killed between the two moves", "-", UserSettings, UserSettings, "-" },
        { "a demonstration still running", demoFile(running), UserSettings, demoFile(running), UserSettings },
        { "the calculator saved settings into the demonstration's file", demoFile(gone, "Syntax=262\n"),
          OlderUserSettings, "[Nubrik]\nExit Style=1\nTrig=0\nLeft=0\nTop=0\nSyntax=262\n", OlderUserSettings },
        { "an old copy beside the user's file", UserSettings, OlderUserSettings, UserSettings, OlderUserSettings },
        { "nothing left over", UserSettings, "-", UserSettings, "-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay(c.settings, c.userCopy);
        // Constructing the installer is enough to put the files back; no dialog is opened.
        NubrikInstaller next;
        EXPECT_EQ(contentOr(settingsPath()), c.settingsAfter);
        EXPECT_EQ(contentOr(userCopyPath()), c.userCopyAfter);
    }
}

// However many sections a file holds, one the calculator saved settings
// into is the user's and stays.
TEST_F(DemoSettingsTest, AMarkedFileTooBigToListIsKept)
{
    // The 400 section names alone come to nearly 12,000 characters, and [Demonstration] stands
    // after all of them.
    std::string extra;
    for (int i = 0; i < 400; ++i)
        extra += "[The settings of bar number " + std::to_string(i) + "]\nShown=1\n";
    lay(demoFile(goneProcess(), extra), OlderUserSettings);
    NubrikInstaller next;
    // Bar 399 is the last one added, so a file cut short on the way would fail here.
    EXPECT_NE(contentOr(settingsPath()).find("[The settings of bar number 399]"), std::string::npos);
    EXPECT_EQ(contentOr(userCopyPath()), OlderUserSettings);
}

TEST_F(DemoSettingsTest, AnInstallerWithNothingInstalledTouchesNothing)
{
    // A null key removes the whole [Nubrik] section from win.ini, and with it the record of an
    // installed folder. The files laid below would otherwise be put back, as in the first case
    // above.
    WriteProfileString("Nubrik", nullptr, nullptr);
    const std::string left = demoFile(goneProcess());
    lay(left, UserSettings);
    NubrikInstaller next;
    EXPECT_EQ(contentOr(settingsPath()), left);
    EXPECT_EQ(contentOr(userCopyPath()), UserSettings);
}

// Where the user's file cannot be set aside the demonstration says why and
// starts nothing; the files stay as they are.
TEST_F(DemoSettingsTest, TheDemonstrationDoesNotStartWhereItWouldLoseSettings)
{
    struct Case {
        const char* what;
        std::string settings, userCopy;
        std::string message;
    } cases[] = {
        { "another demonstration running", demoFile(getppid()), UserSettings,
          "Another demonstration of Nubrik is running.  Please end it first." },
        { "an old copy in the way", UserSettings, OlderUserSettings,
          "Your settings could not be set aside for the demonstration: an older copy, " + userCopyPath() +
              ", is in the way.  Move or delete it, then start the demonstration again." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::clearMessageBoxes();
        lay(c.settings, c.userCopy);
        answer({ IDOK });
        // An empty script suffices, since the dialog should not open; if it did, runDemo() would
        // press Stop Demo and the checks below would fail instead of the test hanging.
        runDemo({});
        ASSERT_EQ(boxTexts(), std::vector<std::string> { c.message });
        EXPECT_EQ(headless::messageBoxes()[0].caption, "Nubrik");
        EXPECT_TRUE(headless::launchedPrograms().empty());
        EXPECT_EQ(contentOr(settingsPath()), c.settings);
        EXPECT_EQ(contentOr(userCopyPath()), c.userCopy);
        // makeInstaller() constructs the new installer before its assignment destroys the old one,
        // so the old one is dropped here, before the next case lays its files.
        installer.reset();
    }
}

TEST_F(DemoSettingsTest, AUsersFileThatCannotBeMovedIsNeverWrittenTo)
{
    writeFile(settingsPath(), UserSettings);
    // A folder where no name can be added or removed.
    chmod(windowsDirectory().c_str(), 0555);
    DemoSettings settings(windowsDirectory());
    DemoSettings::SetAside result = settings.setAside();
    // Made writable again before the skip and the checks, as either may leave the test and the
    // folder still has to be cleaned up.
    chmod(windowsDirectory().c_str(), 0755);
    if (geteuid() == 0)
        GTEST_SKIP() << "root renames in any folder";
    EXPECT_EQ(result, DemoSettings::SetAside::CouldNotMove);
    // A read-only folder stops renames but not writes into a file already there, so going on after
    // the failed move would overwrite the user's settings.
    EXPECT_EQ(readFile(settingsPath()), UserSettings);
    EXPECT_FALSE(exists(userCopyPath()));
}

TEST_F(DemoSettingsTest, TheDemonstrationsFileNamesItsInstaller)
{
    writeFile(settingsPath(), UserSettings);
    DemoSettings settings(windowsDirectory());
    ASSERT_EQ(settings.setAside(), DemoSettings::SetAside::Done);
    EXPECT_EQ(readFile(userCopyPath()), UserSettings);
    // The default of 0 is not the id of this process, so a missing key fails the comparison.
    EXPECT_EQ(GetPrivateProfileInt("Demonstration", "Installer", 0, settingsPath().c_str()),
              static_cast<UINT>(getpid()));
    // This process runs: the next installer leaves the demonstration alone.
    recoverInterruptedDemo(windowsDirectory());
    EXPECT_EQ(readFile(userCopyPath()), UserSettings);
    settings.restore();
    EXPECT_EQ(readFile(settingsPath()), UserSettings);
    EXPECT_FALSE(exists(userCopyPath()));
}

}  // namespace
