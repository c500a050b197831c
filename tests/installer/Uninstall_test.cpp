// The removal: the listed files, the settings file, the load= entry and the
// win.ini section go; nothing outside the installed folder is touched.
#include "DdeTestServer.h"
#include "InstallerTest.h"

#include "NubrikInstaller.h"

#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* AreYouSure = "Are you sure you want to delete this program from your system?";
constexpr const char* GroupQuestion = "Do you wish to remove the 'Vesk's Applications' group from Program Manager?";
// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Shown when the user answers No to the group question: the icons stay but their program is gone.
constexpr const char* IconsDead = "Note that the application icons will no longer function.";

// Each test lays out an installation with installed(), queues one answer for each box it expects,
// and runs uninstall(). The answers are given in the order of the boxes, so a box that is added or
// dropped shifts all answers after it.
class UninstallTest : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    }

    // An installation as the install leaves it.
    void installed(const std::string& list = "1 nubrik\n1 install\n0 nubrik.hlp\n0 PACKING.LST\n")
    {
        // Each file holds its own name as content. The settings file nubrik.ini is not in the
        // default list, so its removal shows that it goes without being listed.
        for (const char* name : { "nubrik", "install", "nubrik.hlp", "nubrik.ini" })
            writeFile(destination + "/" + name, name);
        writeFile(destination + "/PACKING.LST", list);
        // This entry marks the program as installed; without it the removal stops with "Program
        // not currently installed."
        WriteProfileString("Nubrik", "Path", destination.c_str());
    }

    // Gives 1 when the removal ran to its farewell, even if some files or the group stayed, and 0
    // when the user declined or nothing was installed.
    int uninstall()
    {
        NubrikInstaller installer;
        installer.createMainDialog();
        return installer.uninstall();
    }

    std::string farewell() const
    {
        return "This program has been removed from your system.  You may also wish to remove the directory in "
               "which it was installed: '" + destination + "'.";
    }
};

TEST_F(UninstallTest, RemovesTheListedFilesTheSettingsAndTheWinIniEntries)
{
    installed();
    // A file in the installed folder that the list does not name; it must survive, and the folder
    // with it.
    writeFile(destination + "/TAPE.QX", "a tape of the user's");
    WriteProfileString("windows", "load", ("/usr/bin/clock," + destination + "/nubrik").c_str());
    // Yes to the removal, No to the group, then OK for the note about the icons and for the
    // farewell.
    answer({ IDYES, IDNO, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { AreYouSure, GroupQuestion, IconsDead, farewell() }));
    // MB_DEFBUTTON2 makes No the default, so pressing Enter without reading deletes nothing.
    EXPECT_EQ(headless::messageBoxes()[0].type, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    for (const char* name : { "nubrik", "install", "nubrik.hlp", "nubrik.ini", "PACKING.LST" })
        EXPECT_FALSE(exists(destination + "/" + name)) << name;
    EXPECT_EQ(readFile(destination + "/TAPE.QX"), "a tape of the user's");
    EXPECT_TRUE(exists(destination));
    EXPECT_EQ(profileValue("windows", "load"), "/usr/bin/clock");
    // The whole section has to go, heading included, not only its Path entry.
    EXPECT_EQ(winIni().find("[Nubrik]"), std::string::npos);
}

TEST_F(UninstallTest, AnsweringNoChangesNothing)
{
    installed();
    answer({ IDNO });
    EXPECT_EQ(uninstall(), 0);
    EXPECT_TRUE(exists(destination + "/nubrik"));
    EXPECT_EQ(profileValue("Nubrik", "Path"), destination);
}

TEST_F(UninstallTest, WithoutAnInstallationItSaysSo)
{
    // The folder exists from SetUp, but installed() was not called, so win.ini has no Path. The
    // question still comes first, and the missing installation is reported only after Yes.
    answer({ IDYES, IDOK });
    EXPECT_EQ(uninstall(), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { AreYouSure, "Program not currently installed." }));
    EXPECT_EQ(headless::messageBoxes()[1].caption, "Nubrik");
}

TEST_F(UninstallTest, WithoutProgramManagerTheGroupIsLeftWithAMessage)
{
    installed();
    // No DDE server runs in this test, so the request to delete the group finds no partner. The
    // failure costs one extra box but does not stop the removal, which still returns 1.
    answer({ IDYES, IDYES, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              AreYouSure, GroupQuestion,
                              "Could not remove icons from Program Manager.  You may wish to do this manually.",
                              farewell() }));
    EXPECT_EQ(headless::messageBoxes()[2].caption, "Information");
}

TEST_F(UninstallTest, TheGroupIsDeletedThroughProgramManager)
{
    // The server has to exist before uninstall() starts its conversation, and it answers as
    // Program Manager until the test ends.
    DdeTestServer server;
    installed();
    answer({ IDYES, IDYES, IDOK });
    EXPECT_EQ(uninstall(), 1);
    // With the group deleted there are no dead icons to warn of, so the farewell follows the
    // question directly.
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { AreYouSure, GroupQuestion, farewell() }));
    EXPECT_EQ(server.commands, (std::vector<std::string> { "[DeleteGroup(Vesk's Applications)]" }));
}

TEST_F(UninstallTest, AGroupTheServerWillNotDeleteIsReported)
{
    DdeTestServer server;
    // With this status the server turns the command down; the user gets the same message as when
    // no server is there.
    server.status = 0;
    installed();
    answer({ IDYES, IDYES, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts()[2], "Could not remove icons from Program Manager.  You may wish to do this manually.");
}

TEST_F(UninstallTest, WithoutAListTheFilesStayAndWinIniIsCleaned)
{
    installed();
    unlink((destination + "/PACKING.LST").c_str());
    // The missing list brings two boxes, one for the file and one for the list, before the group
    // question; the removal then goes on to its end.
    answer({ IDYES, IDOK, IDOK, IDNO, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { AreYouSure, "Could not open file!",
                                                      "Could not open list of files to delete!", GroupQuestion,
                                                      IconsDead, farewell() }));
    EXPECT_EQ(headless::messageBoxes()[2].caption, destination + "/PACKING.LST");
    EXPECT_TRUE(exists(destination + "/nubrik"));
    // The settings file stays too: without a list no file is deleted, though the win.ini entries
    // still go.
    EXPECT_TRUE(exists(destination + "/nubrik.ini"));
    EXPECT_EQ(profileValue("Nubrik", "Path"), "<none>");
}

TEST_F(UninstallTest, AFileThatCannotBeDeletedIsReportedAndTheRestGoes)
{
    // gone.txt was never created, so deleting it fails. It stands between two real files, and the
    // check on install, listed after it, shows that the loop carries on.
    installed("1 nubrik\n0 gone.txt\n1 install\n");
    answer({ IDYES, IDOK, IDNO, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts()[1], "Could not delete file");
    EXPECT_EQ(headless::messageBoxes()[1].caption, destination + "/gone.txt");
    EXPECT_FALSE(exists(destination + "/install"));
}

TEST_F(UninstallTest, NothingOutsideTheInstalledFolderIsDeleted)
{
    std::string outside = root + "/outside";
    ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
    writeFile(outside + "/victim", "keep me");
    writeFile(root + "/victim", "keep me too");
    ASSERT_EQ(symlink(outside.c_str(), (destination + "/link").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/victim").c_str(), (destination + "/shortcut").c_str()), 0);
    installed("1 nubrik\n0 ../victim\n0 " + outside + "/victim\n0 link/victim\n0 shortcut\n");
    answer({ IDYES, IDOK, IDOK, IDOK, IDNO, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    std::vector<std::string> texts = boxTexts();
    // The checks below read the boxes by index, so a wrong count has to end the test here.
    ASSERT_EQ(texts.size(), 7u);
    // Searching with rfind from position 0 can match only at the start, so this tests the
    // beginning of the message and leaves its end open.
    EXPECT_EQ(texts[1].rfind("Line 2 of the list of files was skipped: its file name leads out", 0), 0u);
    EXPECT_EQ(texts[2].rfind("Line 3 of the list of files was skipped", 0), 0u);
    EXPECT_EQ(texts[3], "This file lies outside the program's directory and was not deleted.");
    EXPECT_EQ(headless::messageBoxes()[3].caption, destination + "/link/victim");
    EXPECT_EQ(readFile(outside + "/victim"), "keep me");
    EXPECT_EQ(readFile(root + "/victim"), "keep me too");
    // The link itself lies inside and goes; what it pointed at stays.
    EXPECT_FALSE(exists(destination + "/shortcut"));
    EXPECT_FALSE(exists(destination + "/nubrik"));
}

TEST_F(UninstallTest, TheLoadLineLosesOnlyTheInstalledProgram)
{
    installed();
    const std::string self = destination + "/nubrik";
    // The value of load= before and after the removal. An entry goes together with one separator
    // next to it, be it comma, blank or semicolon. In "/a/clock, <self>" only the blank goes, so
    // the comma stays behind. A longer name that merely begins with the program's path is no
    // match.
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        { "/a/clock," + self + ",/b/mail", "/a/clock,/b/mail" },
        { self + " /b/mail", "/b/mail" },
        { "/a/clock;" + self, "/a/clock" },
        { self, "" },
        { "/a/clock, " + self, "/a/clock," },
        { "/a/clock," + self + "-help", "/a/clock," + self + "-help" },
        // Other letter case is another file here.
        { "/a/clock," + upperCased(self), "/a/clock," + upperCased(self) },
    };
    for (const Case& c : cases) {
        headless::clearMessageBoxes();
        // The round before deleted the files and the Path entry, so every case needs a new
        // installation.
        installed();
        WriteProfileString("windows", "load", c.before.c_str());
        answer({ IDYES, IDNO, IDOK, IDOK });
        EXPECT_EQ(uninstall(), 1) << c.before;
        EXPECT_EQ(profileValue("windows", "load"), c.after) << c.before;
    }
}

TEST_F(UninstallTest, ALoadLineLongerThanItsBufferIsLeftWithAMessage)
{
    installed();
    // The program's entry stands at the very end, behind 15400 other characters. Writing back a
    // copy cut off at the buffer's end would lose part of the user's line.
    std::string longLine = std::string(15400, 'a') + "," + destination + "/nubrik";
    WriteProfileString("windows", "load", longLine.c_str());
    // The OK after the first Yes is for the message about the long line, which comes before the
    // group question.
    answer({ IDYES, IDOK, IDNO, IDOK, IDOK });
    EXPECT_EQ(uninstall(), 1);
    EXPECT_EQ(boxTexts()[1], "The win.ini 'Load=' line is too long to be changed.  It was left as it is.");
    EXPECT_EQ(profileValue("windows", "load"), longLine);
}

}  // namespace
