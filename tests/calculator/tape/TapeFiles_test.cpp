/*
 * Drives the tape's file commands as a user would and looks at the file on disk, the message boxes
 * and the tape's state afterwards. Answers to dialogs and message boxes are queued before the
 * command that needs them, because the command does not return until its dialog is closed. Many
 * tests depend on three pieces of tape state: file.modified, file.nameUnconfirmed and exitStyle.
 * They set these directly so that a case starts from a known point.
 */
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TapeFilesTest : public TapeWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, before its folder is used to build the path.
        TapeWindowTest::SetUp();
        path = pathInWindowsDirectory("MAY.QX");
    }
    // A tape with a file name already confirmed: saving asks nothing.
    void nameTape(const std::string& name)
    {
        tape.file.setName(name.c_str());
        tape.file.nameUnconfirmed = 0;
    }
    void appendThree()
    {
        append(5, '+');
        append(0, 10);
        append(3, '+');
    }
    std::string path;
};

TEST_F(TapeFilesTest, SavingWritesTheFileAndClearsModified)
{
    appendThree();
    nameTape(path);
    tape.fileCommand(CMD_FILE_SAVE);
    // Three lines take 13 + 3 * 12 = 49 bytes.
    EXPECT_EQ(readFile(path).size(), 49u);
    EXPECT_EQ(tape.file.modified, 0);
}

// One row of the exit check: the state before it, the answer to give, and whether the program may
// close and a file was written.
struct ExitCase {
    const char* what;
    bool modified;
    WORD exitStyle;
    int answer;  // 0: no question expected
    bool mayClose;
    bool saved;
};

TEST_F(TapeFilesTest, TheExitCheckFollowsTheExitStyle)
{
    const ExitCase cases[] = {
        { "unchanged, ask", false, 2, 0, true, false },
        { "save tape", true, 0, 0, true, true },
        { "ignore tape", true, 1, 0, true, false },
        { "unknown style ignores", true, 7, 0, true, false },
        { "ask, yes", true, 2, IDYES, true, true },
        { "ask, no", true, 2, IDNO, true, false },
        { "ask, cancel", true, 2, IDCANCEL, false, false },
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A file saved by an earlier case would make this one look saved too, so each case starts
        // without it.
        unlink(path.c_str());
        headless::clearMessageBoxes();
        tape.removeAllEntries();
        append(1, '+');
        nameTape(path);
        // Set after the append and the naming, so the case's own value is the one canExit sees.
        tape.file.modified = c.modified ? 1 : 0;
        tape.exitStyle = c.exitStyle;
        if (c.answer)
            headless::answerNextMessageBox(c.answer);
        EXPECT_EQ(tape.canExit(), c.mayClose);
        EXPECT_EQ(access(path.c_str(), F_OK) == 0, c.saved);
        // An unexpected question fails here as well as a missing one, and stopping at a mismatch
        // keeps front() below off an empty list.
        ASSERT_EQ(headless::messageBoxes().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const headless::MessageBoxCall& box = headless::messageBoxes().front();
            EXPECT_EQ(box.text, "Do you want to save the current tape before proceeding?");
            EXPECT_EQ(box.caption, "Confirmation");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
    }
}

TEST_F(TapeFilesTest, ClearCountsAsAChangeAndNewDoesNot)
{
    tape.exitStyle = 2;
    tape.fileCommand(CMD_FILE_CLEAR);
    // The change counted here is what makes the following New ask; Clear itself found nothing to
    // ask about. After New the flag is 0 again, so canExit asks nothing and the total stays at one
    // message.
    EXPECT_EQ(tape.file.modified, 1);
    headless::answerNextMessageBox(IDNO);
    tape.fileCommand(CMD_FILE_NEW);
    EXPECT_EQ(tape.file.modified, 0);
    EXPECT_EQ(tape.file.currentName(), nullptr);
    EXPECT_TRUE(tape.canExit());
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
}

TEST_F(TapeFilesTest, DeletingLinesAfterASaveDoesNotAskOnExit)
{
    showList(5);
    appendThree();
    nameTape(path);
    tape.saveTape();
    select(0);
    tape.deleteSelected();
    tape.exitStyle = 2;
    // With style 2 a modified tape would bring up the question. No answer is queued, since
    // deleting lines leaves the flag that the save cleared.
    EXPECT_TRUE(tape.canExit());
}

// Writes are limited to a few bytes, as a full disk would do: the
// temporary file cannot take the tape.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit fails
        // with an error that the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
    rlimit previous {};
};

TEST_F(TapeFilesTest, AFailedSaveSaysSoKeepsTheOldFileAndStaysModified)
{
    std::string old = "old tape, must survive";
    writeFile(path, old);
    auto filesInFolder = [this] {
        return std::distance(std::filesystem::directory_iterator(windowsDirectory()),
                             std::filesystem::directory_iterator());
    };
    // Counted with the old file already in place, so a successful clean-up gives the same number
    // and a forgotten temporary file gives one more.
    auto filesBefore = filesInFolder();
    appendThree();
    nameTape(path);
    headless::answerNextMessageBox(IDOK);
    {
        // The tape needs 49 bytes and only 16 fit. The inner block lifts the limit before the
        // checks run.
        FileSizeLimit full(16);
        tape.saveTape();
    }
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could not save the tape!");
    EXPECT_EQ(headless::messageBoxes()[0].caption, path);
    // The mask separates the icon from the button bits in the same value.
    EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(tape.file.modified, 1);
    // Nothing of the failed write is left beside the file.
    EXPECT_EQ(filesInFolder(), filesBefore);
}

TEST_F(TapeFilesTest, SavingIntoAReadOnlyFolderIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the size-limit test covers the failure";
    std::string folder = pathInWindowsDirectory("locked");
    // Mode 0555 allows listing and entering the folder but not creating files in it. Root is not
    // bound by this, hence the skip above.
    mkdir(folder.c_str(), 0555);
    appendThree();
    nameTape(folder + "/TAPE.QX");
    headless::answerNextMessageBox(IDOK);
    tape.saveTape();
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Could not open file!");
    chmod(folder.c_str(), 0755);
}

TEST_F(TapeFilesTest, OpeningReplacesTheTapeAndFillsTheList)
{
    showList(2);
    appendThree();
    nameTape(path);
    tape.saveTape();
    tape.removeAllEntries();
    // The entries and the rows of the list box are emptied separately, and the 42 is then the only
    // line that opening has to replace.
    SendMessage(tape.componentWindow, LB_RESETCONTENT, 0, 0);
    append(42, '+');
    tape.file.modified = 0;

    answerFileDialog(path);
    tape.fileCommand(CMD_FILE_OPEN);
    EXPECT_EQ(values(), std::vector<double>({ 5, 0, 3 }));
    EXPECT_EQ(listItems().size(), 3u);
    // Three lines in a list two lines high: the last is in view when row 3 - 2 = 1 is on top.
    EXPECT_EQ(SendMessage(tape.componentWindow, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(tape.file.modified, 0);
    EXPECT_STREQ(tape.file.currentName(), path.c_str());
}

struct BadFileCase {
    const char* what;
    std::string bytes;
    const char* message;
};

TEST_F(TapeFilesTest, ABadFileIsRefusedTheTapeStaysAndTheNameReturns)
{
    // The length is given because the text contains zeros: seven signature bytes and the four of
    // version 2.0f, leaving the two count bytes to each case.
    std::string header = std::string("Nubrik\0\0\0\0\x40", 11);
    const BadFileCase cases[] = {
        { "signature", std::string("nubrik\0\0\0\0\x40\x01\x00", 13), "Invalid Nubrik File!" },
        { "count 151", header + std::string("\x97\x00", 2), "Error reading number of entries!" },
        { "count -1", header + std::string("\xff\xff", 2), "Error reading number of entries!" },
        { "short", header + std::string("\x02\x00", 2) + std::string(14, '\0'), "Error reading tape entries!" },
    };
    std::string earlier = pathInWindowsDirectory("EARLIER.QX");
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless::clearMessageBoxes();
        tape.removeAllEntries();
        append(42, '+');
        nameTape(earlier);
        std::string bad = pathInWindowsDirectory("BAD.QX");
        writeFile(bad, c.bytes);
        answerFileDialog(bad);
        headless::answerNextMessageBox(IDOK);
        tape.openTape();
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        EXPECT_EQ(headless::messageBoxes()[0].text, c.message);
        EXPECT_EQ(values(), std::vector<double>({ 42 }));
        EXPECT_STREQ(tape.file.currentName(), earlier.c_str());
        // The earlier name comes back but no longer counts as confirmed, although nameTape had
        // marked it so.
        EXPECT_EQ(tape.file.nameUnconfirmed, 1);
    }
}

TEST_F(TapeFilesTest, OpeningKeepsThePendingEmptyLineAfterATotal)
{
    append(1, 'T');
    nameTape(path);
    tape.saveTape();
    answerFileDialog(path);
    tape.openTape();
    append(2, '+');
    // The total leaves afterTotal set and opening does not clear it, so the next append puts an
    // empty line first: total, empty line, plus.
    EXPECT_EQ(tape.entries.count(), 3);
    tape.entries.first();
    EXPECT_EQ(tape.entries.next()->mark, ' ');
}

}  // namespace

namespace {

TEST_F(TapeFilesTest, ExitWithSaveTapeOffersTheDefaultNameAndCancelStillExits)
{
    tape.file.setDefaults(pathInWindowsDirectory("TAPE.QX").c_str(), ".QX");
    append(1, '+');
    tape.exitStyle = 0;
    std::string offered;
    // Runs while canExit waits in the name dialog. It acts once, as soon as a window with control
    // 101 is active: it notes the offered name and then posts the cancel, so the dialog handles it
    // after the handler has returned.
    headless::setIdleHandler([&offered]() {
        HWND dialog = GetActiveWindow();
        if (!offered.empty() || !dialog || !GetDlgItem(dialog, 101))
            return false;
        char text[512] {};
        GetDlgItemText(dialog, 101, text, sizeof text);
        offered = text;
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_TRUE(tape.canExit());
    EXPECT_EQ(offered, pathInWindowsDirectory("TAPE.QX"));
    // A cancelled dialog lets the program close, yet no file may appear under the offered name.
    EXPECT_EQ(access(pathInWindowsDirectory("TAPE.QX").c_str(), F_OK), -1);
}

TEST_F(TapeFilesTest, SaveAsAppendsTheExtensionOnlyWhenTheNameHasNoDot)
{
    std::string folder = pathInWindowsDirectory("DATA.OLD");
    std::filesystem::create_directory(folder);
    tape.file.setDefaults("TAPE.QX", ".QX");
    append(1, '+');
    answerFileDialog(folder + "/TAPE");
    tape.fileCommand(CMD_FILE_SAVE_AS);
    // The dot in DATA.OLD counts, because the whole path is looked at: TAPE is written without an
    // extension. JUNE below has no dot anywhere in its path and becomes JUNE.QX. One line makes 13
    // + 12 = 25 bytes.
    EXPECT_EQ(readFile(folder + "/TAPE").size(), 25u);
    answerFileDialog(pathInWindowsDirectory("JUNE"));
    tape.fileCommand(CMD_FILE_SAVE_AS);
    EXPECT_STREQ(tape.file.currentName(), pathInWindowsDirectory("JUNE.QX").c_str());
    EXPECT_EQ(readFile(pathInWindowsDirectory("JUNE.QX")).size(), 25u);
    EXPECT_EQ(tape.file.modified, 0);
}

TEST_F(TapeFilesTest, AFileEndingInATotalDoesNotCauseAnEmptyLine)
{
    append(1, '+');
    append(1, 'T');
    nameTape(path);
    tape.saveTape();
    // With the flag cleared by hand, only the file could bring it back. The result 1, 1, 2 has no
    // zero line between, so opening a tape that ends in a total does not set it.
    tape.afterTotal = false;
    answerFileDialog(path);
    tape.openTape();
    append(2, '+');
    EXPECT_EQ(values(), std::vector<double>({ 1, 1, 2 }));
}

}  // namespace
