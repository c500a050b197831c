// The install dialog's work: the copy, the profile entries and every way
// it can stop.
#include "DdeTestServer.h"
#include "InstallerTest.h"

#include "InstallerIds.h"
#include "support/FaultyFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using InstallTest = InstallerTest;

// The tests compare whole message texts, so these must match the installer's wording to the
// letter, down to the two blanks between the sentences of NotFullyInstalled.
constexpr const char* CreateQuestion = "Destination directory does not exist -- Create it?";
constexpr const char* NotFullyInstalled = "Error encountered during installation.  Program not fully installed.";
constexpr const char* CouldNotCopy = "Could not copy program files!";
constexpr const char* Overwrite = "File already exists -- overwrite?";

// The destination does not exist yet, so the first IDOK creates it and the second closes the note
// about the Program Manager, which appears because no DDE server is running in this test. A
// message more or fewer breaks the comparison of boxTexts(), so the test also proves that nothing
// else was asked.
TEST_F(InstallTest, FreshInstallCopiesEveryListedFileAndRecordsTheFolder)
{
    makeStandardSource();
    answer({ IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);

    EXPECT_EQ(boxTexts(), (std::vector<std::string> { CreateQuestion, noProgramManagerText(destination) }));
    EXPECT_EQ(headless::messageBoxes()[0].caption, destination);
    for (const SourceFile& file : standardFiles()) {
        EXPECT_EQ(readFile(destination + "/" + file.name), file.content) << file.name;
        // The mode is checked beside the content because a program copied without its execute bits
        // would have the right bytes and still not start.
        EXPECT_EQ(permissions(destination + "/" + file.name), file.mode) << file.name;
    }
    EXPECT_EQ(readFile(destination + "/PACKING.LST"), readFile(source + "/PACKING.LST"));
    EXPECT_EQ(profileValue("Nubrik", "Path"), destination);
    // 261 is the number of the calculator syntax, the button that is already chosen when the
    // dialog opens. No step here touches the radio buttons.
    EXPECT_EQ(readFile(destination + "/nubrik.ini"), "[Nubrik]\nSyntax=261\n");
    // Not asked to start with the desktop: the load= line is left alone.
    EXPECT_EQ(profileValue("windows", "load"), "<none>");
    // The progress window must be gone once the dialog has returned.
    EXPECT_FALSE(FindWindow(DIALOG_CLASS, "STATUS"));
}

// Source and destination are the same folder in each round, so the files are only checked and no
// overwrite question comes up. That leaves one message to answer per round.
TEST_F(InstallTest, TheChosenSyntaxIsWrittenAsItsCommandNumber)
{
    struct Case {
        int button;
        const char* syntax;
    } cases[] = {
        { ID_SYNTAX_CALCULATOR, "261" },
        { ID_SYNTAX_ADDING, "262" },
        { ID_SYNTAX_RPN, "263" },
    };
    makeStandardSource();
    for (const Case& c : cases) {
        headless::clearMessageBoxes();
        unlink((destination + "/nubrik.ini").c_str());
        answer({ IDOK });  // Program Manager
        // The button is chosen between filling in the folders and pressing OK, while the dialog's
        // controls exist. CheckRadioButton clears the other buttons of the range, so one syntax is
        // chosen at a time.
        std::vector<Step> steps = { fillFolders(source, source), [this, c]() {
            CheckRadioButton(installDialog(), ID_SYNTAX_CALCULATOR, ID_SYNTAX_RPN, c.button);
        }, press(IDOK) };
        EXPECT_EQ(runInstallDialog(steps), 1) << c.syntax;
        char value[16];
        // The default is an empty string, so a missing entry fails the comparison below instead of
        // passing for one of the numbers.
        GetPrivateProfileString("Nubrik", "Syntax", "", value, sizeof value, (source + "/nubrik.ini").c_str());
        EXPECT_STREQ(value, c.syntax);
    }
}

// Runs the dialog twice without pressing OK, reading the fields as they are first offered. Without
// a Path entry "To:" holds the Nubrik folder under home; once Path is written, its value wins,
// blank included. "From:" follows the current folder, which is why the test changes to the source
// first.
TEST_F(InstallTest, TheFieldsOfferTheHomeFolderOrTheInstalledOneAndTheCurrentFolder)
{
    ASSERT_EQ(chdir(source.c_str()), 0);
    std::string from, to;
    bool calculatorChosen = false;
    // The fields have to be read from a step, while the dialog is up; after runInstallDialog
    // returns there are no controls left to ask. The values are kept in the variables outside for
    // the checks.
    auto read = [&]() {
        char text[4096];
        GetDlgItemText(installDialog(), ID_FROM, text, sizeof text);
        from = text;
        GetDlgItemText(installDialog(), ID_TO, text, sizeof text);
        to = text;
        calculatorChosen = IsDlgButtonChecked(installDialog(), ID_SYNTAX_CALCULATOR) != 0;
    };
    EXPECT_EQ(runInstallDialog({ read }), 0);
    EXPECT_EQ(from, source);
    EXPECT_EQ(to, home + "/Nubrik");
    EXPECT_TRUE(calculatorChosen);

    WriteProfileString("Nubrik", "Path", "/opt/Nubrik Tools");
    EXPECT_EQ(runInstallDialog({ read }), 0);
    EXPECT_EQ(to, "/opt/Nubrik Tools");
    EXPECT_TRUE(boxTexts().empty());
}

// Two of the listed files are already there, so two questions come, in the order of the packing
// list, and the third answer is for the Program Manager note. The files that are new to the folder
// are copied without a question.
TEST_F(InstallTest, ReinstallingAsksOncePerExistingFileAndReplacesIt)
{
    makeStandardSource();
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    writeFile(destination + "/nubrik", "old calculator");
    writeFile(destination + "/nubrik.hlp", "old help");
    answer({ IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { Overwrite, Overwrite, noProgramManagerText(destination) }));
    EXPECT_EQ(headless::messageBoxes()[0].caption, destination + "/nubrik");
    EXPECT_EQ(headless::messageBoxes()[1].caption, destination + "/nubrik.hlp");
    EXPECT_EQ(readFile(destination + "/nubrik"), standardFiles()[0].content);
    // The replaced file takes the mode of its source, not whatever mode the old file had.
    EXPECT_EQ(permissions(destination + "/nubrik"), 0755u);
    EXPECT_EQ(readFile(destination + "/nubrik.hlp"), standardFiles()[3].content);
}

// The IDCANCEL answers the overwrite question for install, a required file. The two IDOKs only
// close the error messages that follow. The dialog returns 0 and Path is not written, so a
// broken-off install is never recorded as the installed one.
TEST_F(InstallTest, CancelOnARequiredFileEndsTheInstallAndKeepsTheOldFile)
{
    makeStandardSource();
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    writeFile(destination + "/install", "old installer");
    answer({ IDCANCEL, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { Overwrite, CouldNotCopy, NotFullyInstalled }));
    EXPECT_EQ(readFile(destination + "/install"), "old installer");
    // The loop ended after the refused file: the ones after it were not copied.
    EXPECT_TRUE(exists(destination + "/nubrik"));
    EXPECT_FALSE(exists(destination + "/nubrik-help"));
    EXPECT_EQ(profileValue("Nubrik", "Path"), "<none>");
}

// The same refusal as for a required file, but nubrik.hlp is a support file: the copy carries on,
// one summary message tells of it, and the dialog still returns 1.
TEST_F(InstallTest, CancelOnASupportFileKeepsItAndTheInstallGoesOn)
{
    makeStandardSource();
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    writeFile(destination + "/nubrik.hlp", "the user's own help");
    answer({ IDCANCEL, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              Overwrite,
                              "Non-fatal error encountered during installation. Some support files were not copied.",
                              noProgramManagerText(destination) }));
    EXPECT_EQ(readFile(destination + "/nubrik.hlp"), "the user's own help");
    EXPECT_EQ(readFile(destination + "/nubrik"), standardFiles()[0].content);
}

// Write calls are counted over the whole install: the first is nubrik's content, the second is
// broken's. This holds because both contents are short enough for a single write; a larger first
// file could take the second call itself and move the fault to the wrong file.
TEST_F(InstallTest, ACopyThatFailsLeavesTheOldFileAndNoPartOfTheNewOne)
{
    makeSource({ { "nubrik", "calculator", 0755 }, { "broken", "new content", 0644 } }, "1 nubrik\n0 broken\n");
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    writeFile(destination + "/broken", "old content");
    answer({ IDOK, IDOK, IDOK, IDOK });
    {
        // The disk fills up while the second file is written.
        FaultyFileSystem disk;
        disk.failCall(FaultyFileSystem::Call::Write, 2, ENOSPC);
        EXPECT_EQ(runInstallDialog(), 1);
    }
    // The overwrite question was answered with OK before the write failed, so the user had already
    // agreed to lose the old file. It must survive all the same.
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              Overwrite, "Error writing file!",
                              "Non-fatal error encountered during installation. Some support files were not copied.",
                              noProgramManagerText(destination) }));
    EXPECT_EQ(headless::messageBoxes()[1].caption, destination + "/broken");
    EXPECT_EQ(readFile(destination + "/broken"), "old content");
    std::vector<std::string> left;
    // The lock file of the settings may stay and is left out by its prefix. Any other name is kept
    // in the list, hidden ones too, so a temporary file of the failed copy would show up. The
    // names are sorted because a directory is read in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(destination))
        if (entry.path().filename().string().rfind(".nubrik.ini.lock", 0) != 0)
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> { "broken", "nubrik", "nubrik.ini" }));
}

// Program files are as large as they are: no reader's size limit applies
// to a copy.
TEST_F(InstallTest, AProgramFileOfManyMegabytesIsCopiedWhole)
{
    // 40u << 20 is 41,943,040 bytes. The comparison below covers length and content, so a copy cut
    // off at some buffer or limit fails it.
    const std::string large(40u << 20, 'x');
    makeSource({ { "nubrik", large, 0755 } }, "1 nubrik\n");
    answer({ IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(readFile(destination + "/nubrik"), large);
}

// A folder or a pipe named in the packing list is no file to copy: it is
// refused when opened, and the file of that name in "To:" stays as it was.
TEST_F(InstallTest, ASourceThatIsNoRegularFileIsRefusedAndTheOldFileKept)
{
    // The packing list names broken, but makeSource gets no such file; a folder is made in its
    // place.
    makeSource({ { "nubrik", "calculator", 0755 } }, "1 nubrik\n0 broken\n");
    ASSERT_EQ(mkdir((source + "/broken").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    writeFile(destination + "/broken", "old content");
    answer({ IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    // There is no overwrite question in this list although an old broken exists: the source is
    // opened first, and a source that cannot be opened never gets as far as asking about its
    // target.
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              "Could not open file!",
                              "Non-fatal error encountered during installation. Some support files were not copied.",
                              noProgramManagerText(destination) }));
    EXPECT_EQ(headless::messageBoxes()[0].caption, source + "/broken");
    EXPECT_EQ(readFile(destination + "/broken"), "old content");
}

// Each missing support file gets its own message with its path as the caption, and the summary
// comes once after the loop. The required install stands last in the list to show that the two
// failures before it did not stop the copy.
TEST_F(InstallTest, AMissingSupportFileIsReportedOnceAtTheEndAndTheRestIsCopied)
{
    makeSource({ { "nubrik", "calculator", 0755 }, { "install", "installer", 0755 } },
               "1 nubrik\n0 nubrik.hlp\n0 tips.txt\n1 install\n");
    answer({ IDOK, IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              CreateQuestion, "Could not open file!", "Could not open file!",
                              "Non-fatal error encountered during installation. Some support files were not copied.",
                              noProgramManagerText(destination) }));
    EXPECT_EQ(headless::messageBoxes()[1].caption, source + "/nubrik.hlp");
    EXPECT_EQ(readFile(destination + "/install"), "installer");
}

// nubrik is marked 1 and stands first, so the loop ends before install is reached, though install
// is there to copy. No support file failed, and so the message about non-fatal errors is absent.
TEST_F(InstallTest, AMissingRequiredFileStopsTheCopy)
{
    makeSource({ { "install", "installer", 0755 } }, "1 nubrik\n1 install\n");
    answer({ IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 0);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string> { CreateQuestion, "Could not open file!", CouldNotCopy, NotFullyInstalled }));
    EXPECT_FALSE(exists(destination + "/install"));
}

// Comparing the typed names would miss most of these spellings and copy files onto themselves. The
// checks are that no overwrite question appears and that the contents stay whole, since opening a
// file for writing over itself could empty it before it is read.
TEST_F(InstallTest, TheSameFolderInAnotherSpellingIsOnlyChecked)
{
    makeStandardSource();
    ASSERT_EQ(symlink(source.c_str(), (root + "/link").c_str()), 0);
    // The two relative spellings name the source only from its parent folder.
    ASSERT_EQ(chdir(root.c_str()), 0);
    const std::string spellings[] = { source, source + "/", source + "/.", source + "/../dist", root + "/link",
                                      "dist", "./dist/" };
    for (const std::string& to : spellings) {
        headless::clearMessageBoxes();
        // A relative settings file is one in the Windows directory, where no
        // "dist" folder is: the syntax cannot be written there, and the user hears so.
        const bool relative = to[0] != '/';
        answer({ IDOK });
        if (relative)
            answer({ IDOK });
        EXPECT_EQ(runInstallDialog({ fillFolders(source, to), press(IDOK) }), 1) << to;
        // The note shows the folder without its last slash, so "./dist/" becomes "./dist", while a
        // spelling ending in "/." stays as it is. Path, checked further down, keeps the slash as
        // typed.
        std::vector<std::string> expected { noProgramManagerText(to.back() == '/' ? to.substr(0, to.size() - 1) : to) };
        if (relative)
            expected.push_back("Error writing file!");
        EXPECT_EQ(boxTexts(), expected) << to;
        for (const SourceFile& file : standardFiles())
            EXPECT_EQ(readFile(source + "/" + file.name), file.content) << to << " " << file.name;
        EXPECT_EQ(profileValue("Nubrik", "Path"), to);
    }
}

// A missing support file does not end the check, so both absent files are named. The required one
// then ends the install, and the summary for support files still comes before the two fatal
// messages. With nothing to copy from, the wording is about verifying instead of opening.
TEST_F(InstallTest, InItsOwnFolderAMissingFileCannotBeVerified)
{
    makeSource({ { "nubrik", "calculator", 0755 } }, "0 nubrik.hlp\n1 nubrik\n1 install\n");
    answer({ IDOK, IDOK, IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog({ fillFolders(source, source), press(IDOK) }), 0);
    const char* verify = "Could not verify presence of program file.";
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {
                              verify, verify,
                              "Non-fatal error encountered during installation. Some support files were not copied.",
                              CouldNotCopy, NotFullyInstalled }));
    EXPECT_EQ(headless::messageBoxes()[1].caption, source + "/install");
}

// Every case returns 0 only because the dialog is closed without success afterwards; what matters
// is that it was still up after the failed attempt. The answers in a row match its boxes one for
// one, and the destination must not have been made in any of them.
TEST_F(InstallTest, EachRefusedStepLeavesTheDialogOpenForAnotherTry)
{
    makeStandardSource();
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<int> answers;
        std::vector<std::string> boxes;
    } cases[] = {
        { "no source", root + "/nowhere", destination, { IDOK, IDOK },
          { "Cannot access source directory!", NotFullyInstalled } },
        { "source is a file", source + "/nubrik", destination, { IDOK, IDOK },
          { "Cannot access source directory!", NotFullyInstalled } },
        { "create cancelled", source, destination, { IDCANCEL, IDOK }, { CreateQuestion, NotFullyInstalled } },
        { "cannot create", source, root + "/a/b", { IDOK, IDOK, IDOK },
          { CreateQuestion, "Could not create directory!", NotFullyInstalled } },
    };
    for (const Case& c : cases) {
        headless::clearMessageBoxes();
        for (int a : c.answers)
            headless::answerNextMessageBox(a);
        // Starts as false so that the check below fails if the dialog ended before the third step
        // could look at it.
        bool stillOpen = false;
        EXPECT_EQ(runInstallDialog({ fillFolders(c.from, c.to), press(IDOK),
                                     [&]() { stillOpen = IsWindowVisible(installDialog()) != 0; } }),
                  0)
            << c.what;
        EXPECT_TRUE(stillOpen) << c.what;
        EXPECT_EQ(boxTexts(), c.boxes) << c.what;
        EXPECT_FALSE(exists(destination)) << c.what;
    }
    EXPECT_EQ(profileValue("Nubrik", "Path"), "<none>");
}

// The source folder itself can be reached, so the failure comes from opening the list. Two
// messages tell of it, a general one and then one that names PACKING.LST, before the usual pair
// for a failed install.
TEST_F(InstallTest, WithoutAPackingListNothingIsCopied)
{
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    answer({ IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Could not open file!", "Could not open list of files to copy!",
                                                      CouldNotCopy, NotFullyInstalled }));
    EXPECT_EQ(headless::messageBoxes()[1].caption, source + "/PACKING.LST");
}

TEST_F(InstallTest, LinesThatNameNoFileInsideTheFolderAreSkippedWithAMessage)
{
    makeSource({ { "nubrik", "calculator", 0755 }, { "tips.txt", "tips", 0644 } },
               "1 nubrik\n\n   \nnubrik.hlp\n1\n0 ../escaped\n0 /etc/passwd\n0 " + std::string(150, 'x') +
                   "\n0 sub/../../up\n0 tips.txt extra words\n");
    writeFile(root + "/escaped", "outside");
    answer({ IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    std::vector<std::string> texts = boxTexts();
    // One create question, six skipped lines (4 to 9) and the Program Manager note make eight. The
    // size is asserted because the checks below index into the list.
    ASSERT_EQ(texts.size(), 8u);
    // rfind with position 0 can match only at the start, so it tests for a prefix; the rest of the
    // message, which quotes the line, is left open.
    EXPECT_EQ(texts[1].rfind("Line 4 of the list of files was skipped: it does not hold a number and a file name.", 0), 0u);
    EXPECT_EQ(texts[2].rfind("Line 5 of the list of files was skipped: it does not hold a number", 0), 0u);
    EXPECT_EQ(texts[3].rfind("Line 6 of the list of files was skipped: its file name leads out of", 0), 0u);
    EXPECT_NE(texts[3].find("\"0 ../escaped\""), std::string::npos);
    EXPECT_EQ(texts[4].rfind("Line 7 of the list", 0), 0u);
    EXPECT_EQ(texts[5].rfind("Line 8 of the list of files was skipped: its file name has 150 characters or more.", 0),
              0u);
    EXPECT_EQ(texts[6].rfind("Line 9 of the list", 0), 0u);
    EXPECT_EQ(headless::messageBoxes()[1].caption, source + "/PACKING.LST");
    // The file above the source would be the one read by "../escaped", and one level above the
    // destination is the same place, so unchanged content shows that nothing was written through
    // that name.
    EXPECT_EQ(readFile(root + "/escaped"), "outside");
    EXPECT_EQ(readFile(destination + "/tips.txt"), "tips");
    EXPECT_EQ(readFile(destination + "/nubrik"), "calculator");
}

// 4100 characters are more than the 4096 bytes Linux allows for a path. The refusal comes before
// the question about creating the folder, and nothing is made, not even the part of the path that
// would have fitted.
TEST_F(InstallTest, AFolderNameLongerThanAPathIsRefusedNotCut)
{
    makeStandardSource();
    std::string tooLong = destination + "/" + std::string(4100, 'd');
    answer({ IDOK, IDOK });
    EXPECT_EQ(runInstallDialog({ fillFolders(source, tooLong), press(IDOK) }), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "The directory name is too long.", NotFullyInstalled }));
    EXPECT_FALSE(exists(destination));
}

TEST_F(InstallTest, TheFolderIsRecordedAsTypedAndNamesAreJoinedWithOneSlash)
{
    makeStandardSource();
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    answer({ IDOK });
    // The typed slash is what could go wrong here: simple joining would put "//nubrik" on the
    // load= line. Path keeps the name as typed, while the load= line and the note use it without
    // the slash.
    EXPECT_EQ(runInstallDialog({ fillFolders(source, destination + "/"), check(ID_START_WITH_DESKTOP), press(IDOK) }),
              1);
    EXPECT_EQ(profileValue("Nubrik", "Path"), destination + "/");
    EXPECT_EQ(profileValue("windows", "load"), destination + "/nubrik");
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { noProgramManagerText(destination) }));
    EXPECT_EQ(readFile(destination + "/nubrik.ini"), "[Nubrik]\nSyntax=261\n");
}

// A program counts as already listed when the last part of one of the line's entries is exactly
// nubrik, in that case of letters. So "/usr/bin/clock nubrik;/x/y" matches on its second entry,
// whereas "/opt/NUBRIK" does not. When there is no match the new path is added after a comma, or
// alone if the line was empty.
TEST_F(InstallTest, StartingWithTheDesktopExtendsTheLoadLine)
{
    struct Case {
        const char* before;
        std::string after;
        bool warned;
    } cases[] = {
        { "", "<dest>/nubrik", false },
        { "/usr/bin/clock", "/usr/bin/clock,<dest>/nubrik", false },
        { "/old/place/nubrik", "/old/place/nubrik", true },
        { "/usr/bin/clock nubrik;/x/y", "/usr/bin/clock nubrik;/x/y", true },
        // Neither a longer name nor a folder called nubrik is the program.
        { "/opt/x/nubrik-help", "/opt/x/nubrik-help,<dest>/nubrik", false },
        { "/home/nubrik/tool", "/home/nubrik/tool,<dest>/nubrik", false },
        { "/opt/NUBRIK", "/opt/NUBRIK,<dest>/nubrik", false },
    };
    makeStandardSource();
    for (const Case& c : cases) {
        headless::clearMessageBoxes();
        // The line is set afresh in each round; the entry added by the round before would
        // otherwise count as the same program and bring up the warning.
        WriteProfileString("windows", "load", c.before);
        if (c.warned)
            answer({ IDOK });
        answer({ IDOK });
        EXPECT_EQ(runInstallDialog({ fillFolders(source, source), check(ID_START_WITH_DESKTOP), press(IDOK) }), 1);
        std::string expected = c.after;
        // The six characters of "<dest>" stand for the source folder, which is also the
        // destination here. The path is not known when the table is written as plain text, and the
        // rows that keep their line have no such mark.
        if (size_t at = expected.find("<dest>"); at != std::string::npos)
            expected.replace(at, 6, source);
        EXPECT_EQ(profileValue("windows", "load"), expected) << c.before;
        EXPECT_EQ(headless::messageBoxes().size(), c.warned ? 2u : 1u) << c.before;
        if (c.warned) {
            EXPECT_EQ(headless::messageBoxes()[0].text,
                      "A program with the same name is already in your win.ini 'Load=' line.");
            EXPECT_EQ(headless::messageBoxes()[0].caption, "Warning");
        }
    }
}

// The line fits by itself, but not with a comma and the program's path added. Cutting it would
// lose programs the user already starts, so it must keep its length while the install still
// succeeds.
TEST_F(InstallTest, ALoadLineThatWouldGrowPastItsBufferIsLeftAsItIs)
{
    makeStandardSource();
    std::string longLine(15350, 'a');
    WriteProfileString("windows", "load", longLine.c_str());
    answer({ IDOK, IDOK });
    EXPECT_EQ(runInstallDialog({ fillFolders(source, source), check(ID_START_WITH_DESKTOP), press(IDOK) }), 1);
    EXPECT_EQ(profileValue("windows", "load").size(), longLine.size());
    EXPECT_EQ(boxTexts()[0],
              "Your win.ini 'Load=' line is too long to add this program to it.  It was left as it is.");
}

// The line is split at blanks, commas and semicolons when the desktop
// starts its programs: such a folder's program could never be named there.
TEST_F(InstallTest, AFolderWhoseNameHoldsASeparatorIsNotPutOnTheLoadLine)
{
    makeStandardSource();
    // One name for each separator: a blank, a comma and a semicolon. The folder is made
    // beforehand, so the warning is the first message and the Program Manager note the second.
    for (const char* name : { "My Nubrik", "Nubrik,2", "Nubrik;old" }) {
        headless::clearMessageBoxes();
        WriteProfileString("windows", "load", "/usr/bin/clock");
        const std::string folder = root + "/" + name;
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << name;
        answer({ IDOK, IDOK });
        EXPECT_EQ(runInstallDialog({ fillFolders(source, folder), check(ID_START_WITH_DESKTOP), press(IDOK) }), 1)
            << name;
        EXPECT_EQ(profileValue("windows", "load"), "/usr/bin/clock") << name;
        // Only the load= line is given up. The folder is still recorded and the program copied,
        // since neither is split at separators.
        EXPECT_EQ(profileValue("Nubrik", "Path"), folder) << name;
        ASSERT_EQ(headless::messageBoxes().size(), 2u) << name;
        EXPECT_EQ(headless::messageBoxes()[0].text,
                  "The programs in your win.ini 'Load=' line are separated by blanks, commas and semicolons, so a "
                  "program in a directory whose name holds one of them cannot start automatically with Windows.  "
                  "The 'Load=' line was left as it is.")
            << name;
        EXPECT_EQ(headless::messageBoxes()[0].caption, "Warning") << name;
        EXPECT_TRUE(exists(folder + "/nubrik")) << name;
    }
}

// Each step runs with the dialogs in the state the one before left: the second finds the help
// window and posts its OK, the third sees that it has closed, and the last cancels the install
// dialog, which must still be working for that.
TEST_F(InstallTest, HelpShowsTheHelpDialogAndComesBack)
{
    std::string caption;
    std::vector<Step> steps = {
        press(ID_HELP),
        [&]() {
            HWND help = FindWindow(DIALOG_CLASS, "Vesk's Nubrik Installation Help");
            caption = help ? "shown" : "";
            // Posted, not sent, so the step returns before the help dialog handles its OK and
            // closes.
            PostMessage(help, WM_COMMAND, IDOK, 0);
        },
        [&]() { EXPECT_FALSE(FindWindow(DIALOG_CLASS, "Vesk's Nubrik Installation Help")); },
        press(IDCANCEL),
    };
    EXPECT_EQ(runInstallDialog(steps), 0);
    EXPECT_EQ(caption, "shown");
}

}  // namespace

namespace {

using ProgramGroupTest = InstallerTest;

// With a server to answer, the note about the Program Manager is absent and one IDOK for the
// create question is enough. The group has to be created before the items, since AddItem does not
// name the group it goes into.
TEST_F(ProgramGroupTest, TheInstallMakesTheGroupWithTheProgramAndTheInstaller)
{
    DdeTestServer server;
    makeStandardSource();
    answer({ IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> { "Destination directory does not exist -- Create it?" }));
    EXPECT_EQ(server.commands, (std::vector<std::string> {
                                   "[CreateGroup(Vesk's Applications)]",
                                   "[AddItem(" + destination + "/nubrik,Vesk's Nubrik)]",
                                   "[AddItem(" + destination + "/install,Install Nubrik)]",
                               }));
    // The message that ends the conversation is posted, so the server counts it only after the
    // queue has been emptied.
    headless::pumpMessages();
    EXPECT_EQ(server.terminatesReceived, 1);
}

// Commas and parentheses are part of the command syntax, so the path is put in quotes and each
// quote inside it is doubled: My "Tools" is sent as My ""Tools"". On disk the folder keeps its
// single quotes, as the last check shows.
TEST_F(ProgramGroupTest, AFolderWithCommasParenthesesOrQuotesIsQuoted)
{
    DdeTestServer server;
    std::string odd = root + "/My \"Tools\", (new)";
    makeStandardSource();
    answer({ IDOK });
    EXPECT_EQ(runInstallDialog({ fillFolders(source, odd), press(IDOK) }), 1);
    ASSERT_EQ(server.commands.size(), 3u);
    EXPECT_EQ(server.commands[1], "[AddItem(\"" + root + "/My \"\"Tools\"\", (new)/nubrik\",Vesk's Nubrik)]");
    EXPECT_EQ(readFile(odd + "/nubrik"), standardFiles()[0].content);
}

TEST_F(ProgramGroupTest, AnItemTheServerRefusesIsReported)
{
    DdeTestServer server;
    // Set before the install, so the very first command, the one creating the group, is already
    // refused. The copy is finished by then, and the dialog still returns 1.
    server.status = 0;
    makeStandardSource();
    answer({ IDOK, IDOK });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(boxTexts().back(), noProgramManagerText(destination));
    // Nothing more is sent after the first refusal.
    EXPECT_EQ(server.commands.size(), 1u);
}

}  // namespace

namespace {

// Lists the names in a folder in sorted order, for comparison with a fixed list. The settings lock
// file is left out because it may stay after an install; hidden temporary files are not, so they
// make the comparison fail.
std::vector<std::string> filesLeftIn(const std::string& folder)
{
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".nubrik.ini.lock", 0) != 0)
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    return left;
}

// One way for the write to fail. The copied flag selects the expected outcome: true for faults the
// copy gets over by writing again, false for those that end it with a message and the old file in
// place.
struct CopyFaultCase {
    const char* what;
    int error;  // 0: a short write
    bool copied;
};

// The write of a copied file failing each way a disk fails: the old file
// stays whole and the user is told, or the copy goes on to the end.
TEST_F(InstallTest, EachWayAWriteFailsLeavesTheOldFileOrTheWholeNewOne)
{
    const CopyFaultCase cases[] = {
        { "disk full", ENOSPC, false },
        { "input/output error", EIO, false },
        { "interrupted write is repeated", EINTR, true },
        { "short write is carried on", 0, true },
    };
    makeSource({ { "nubrik", "calculator", 0755 }, { "broken", "new content", 0644 } }, "1 nubrik\n0 broken\n");
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    for (const CopyFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless::clearMessageBoxes();
        // Put back in every round: after the EINTR round the file holds the new content, and the
        // short write round could then pass without copying anything.
        writeFile(destination + "/broken", "old content");
        // The number of messages differs by round. The first meets no nubrik and shows four; in
        // the second nubrik is there and adds its own overwrite question, which makes five. The
        // rounds that succeed show three.
        answer({ IDOK, IDOK, IDOK, IDOK, IDOK });
        {
            FaultyFileSystem disk;
            // The second write is broken's, as nubrik's short content takes the first. The fault
            // object lives in this block alone, so the checks after it read the files without
            // faults.
            if (c.error)
                disk.failCall(FaultyFileSystem::Call::Write, 2, c.error);
            else
                disk.shortenWrite(2);
            EXPECT_EQ(runInstallDialog(), 1);
        }
        const std::vector<std::string> boxes = boxTexts();
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), std::string("Error writing file!")), c.copied ? 0 : 1);
        EXPECT_EQ(readFile(destination + "/broken"), c.copied ? "new content" : "old content");
        EXPECT_EQ(filesLeftIn(destination), (std::vector<std::string> { "broken", "nubrik", "nubrik.ini" }));
    }
}

// The installer killed at every step of its run: each file in the
// destination is its old content or its whole new one, never a part; a
// later install in that folder leaves no temporary file behind.
TEST_F(InstallTest, AKillAtAnyStepLeavesEachFileOldOrWholeAndTheNextInstallTidiesUp)
{
    makeSource({ { "nubrik", "calculator", 0755 }, { "broken", "new content", 0644 } }, "1 nubrik\n0 broken\n");
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    bool completed = false;
    // Steps 1, 4, 7 and so on, up to 397, until a run gets to its end before its stop. broken is
    // put back each round, but nubrik stays once copied, and what the dead installers left behind
    // gathers for the install after the loop.
    for (int step = 1; step < 400 && !completed; step += 3) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        writeFile(destination + "/broken", "old content");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // How many messages come up depends on where the run is stopped, so no fixed row of
            // answers would fit and each box is answered with OK.
            headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall&) { return IDOK; });
            FaultyFileSystem faults;
            faults.stopAtStep(step);
            // _exit leaves at once, without the fixture's clean-up or the test runner's exit work,
            // which belong to the parent and would otherwise take the folders away from under it.
            _exit(runInstallDialog() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // True for a child that left through _exit, false for one ended by a signal. A run that
        // was not stopped therefore ends the loop.
        completed = WIFEXITED(status);
        const std::string broken = readFile(destination + "/broken");
        EXPECT_TRUE(broken == "old content" || broken == "new content") << broken;
        const std::string program = readFile(destination + "/nubrik");
        // Empty is allowed because a kill before the program is in place leaves no nubrik to read.
        EXPECT_TRUE(program.empty() || program == "calculator") << program;
    }
    // Without this the loop could run out at its limit with the last steps of the install never
    // tried.
    EXPECT_TRUE(completed);
    // The dead installers' temporary files go with the next install.
    headless::setUnexpectedMessageBoxHandler([](const headless::MessageBoxCall&) { return IDOK; });
    EXPECT_EQ(runInstallDialog(), 1);
    EXPECT_EQ(filesLeftIn(destination), (std::vector<std::string> { "broken", "nubrik", "nubrik.ini" }));
}

}  // namespace
