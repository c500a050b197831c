// A save under faults: every failing call of the file system, a kill at
// every step, and what Exit does afterwards. The old file must survive
// whole, nothing of the attempt may be left beside it, and a tape that was
// not saved must still count as unsaved.
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "support/FaultyFileSystem.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Call = FaultyFileSystem::Call;

class TapeSaveFaultsTest : public TapeWindowTest {
protected:
    void SetUp() override
    {
        TapeWindowTest::SetUp();
        path = pathInWindowsDirectory("MAY.QX");
        writeFile(path, oldContent);
    }
    void nameTape()
    {
        tape.file.setName(path.c_str());
        tape.file.nameUnconfirmed = 0;
        append(5, '+');
        append(3, '+');
    }
    // The bytes a successful save of the two lines writes.
    std::string savedContent()
    {
        const std::string other = pathInWindowsDirectory("OTHER.QX");
        String name(tape.file.currentName());
        tape.file.setName(other.c_str());
        tape.file.nameUnconfirmed = 0;
        EXPECT_EQ(tape.saveTape(), SaveOutcome::Saved);
        tape.file.setName(name.text());
        tape.file.nameUnconfirmed = 0;
        tape.file.modified = 1;
        const std::string bytes = readFile(other);
        unlink(other.c_str());
        return bytes;
    }

    std::string path;
    const std::string oldContent = "the old tape, which must survive";
};

struct FaultCase {
    const char* what;
    Call call;
    int nth;
    int error;  // 0: a short write
    bool saved;
};

TEST_F(TapeSaveFaultsTest, AFailingCallKeepsTheOldFileAndLeavesNothingBehind)
{
    nameTape();
    const std::string expected = savedContent();
    const std::vector<std::string> before = windowsDirectoryContent();
    const FaultCase cases[] = {
        { "disk full on the write", Call::Write, 1, ENOSPC, false },
        { "input/output error on the write", Call::Write, 1, EIO, false },
        { "interrupted write is repeated", Call::Write, 1, EINTR, true },
        { "short write is carried on", Call::Write, 1, 0, true },
        { "the temporary file cannot be made", Call::Open, 1, ENOSPC, false },
        { "flush to the disk fails", Call::Fsync, 1, EIO, false },
        { "permissions cannot be set", Call::Fchmod, 1, EIO, false },
        { "close reports a lost write", Call::Close, 1, EIO, false },
        { "rename fails", Call::Rename, 1, EIO, false },
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, oldContent);
        headless::clearMessageBoxes();
        tape.file.modified = 1;
        if (!c.saved)
            headless::answerNextMessageBox(IDOK);
        SaveOutcome outcome;
        {
            FaultyFileSystem faults;
            if (c.error)
                faults.failCall(c.call, c.nth, c.error);
            else
                faults.shortenWrite(c.nth);
            outcome = tape.saveTape();
        }
        EXPECT_EQ(outcome, c.saved ? SaveOutcome::Saved : SaveOutcome::Failed);
        EXPECT_EQ(readFile(path), c.saved ? expected : oldContent);
        EXPECT_EQ(tape.file.modified, c.saved ? 0 : 1);
        EXPECT_STREQ(tape.file.currentName(), path.c_str());
        EXPECT_EQ(windowsDirectoryContent(), before);
        EXPECT_EQ(headless::messageBoxes().size(), c.saved ? 0u : 1u);
    }
}

// A child process saves and is killed before its n-th file-system call,
// for every n until a save runs through. Each time the file is the old one
// or the new one, never a mixture; the temporary file the killed save
// leaves is removed by the next save in that folder.
TEST_F(TapeSaveFaultsTest, AKillAtAnyStepLeavesTheOldOrTheNewFileAndTheNextSaveTidiesUp)
{
    nameTape();
    const std::string expected = savedContent();
    const std::vector<std::string> before = windowsDirectoryContent();
    bool completed = false;
    for (int step = 1; step < 100 && !completed; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        writeFile(path, oldContent);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileSystem faults;
            faults.stopAtStep(step);
            _exit(tape.saveTape() == SaveOutcome::Saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        completed = WIFEXITED(status);
        if (completed) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const std::string content = readFile(path);
        EXPECT_TRUE(content == oldContent || content == expected) << content.size() << " bytes";
        if (completed) {
            EXPECT_EQ(content, expected);
        }

        // The killed writer's process is gone: its leftover goes with the next save.
        ASSERT_EQ(tape.saveTape(), SaveOutcome::Saved);
        tape.file.modified = 1;
        EXPECT_EQ(windowsDirectoryContent(), before);
    }
    EXPECT_TRUE(completed);
}

TEST_F(TapeSaveFaultsTest, LeftoversOfALiveWriterAreKept)
{
    nameTape();
    // The parent of this process is alive, and so is its temporary file.
    const std::string live =
        pathInWindowsDirectory(".nubrik-save-" + std::to_string(getppid()) + "-0123456789abcdef");
    writeFile(live, "another program's save in progress");
    ASSERT_EQ(tape.saveTape(), SaveOutcome::Saved);
    EXPECT_EQ(readFile(live), "another program's save in progress");
}

struct ExitAfterFailureCase {
    const char* what;
    WORD exitStyle;
    std::vector<int> answers;  // to the messages, in order
    bool mayClose;
};

// When the save of an exit fails the program stays open, so the user can
// save elsewhere; a declined name dialog still lets it close.
TEST_F(TapeSaveFaultsTest, AnExitWhoseSaveFailsKeepsTheProgramOpen)
{
    const ExitAfterFailureCase cases[] = {
        { "Save Tape, the disk is full", 0, { IDOK }, false },
        { "Ask, Yes, the disk is full", 2, { IDYES, IDOK }, false },
        { "Ask, No", 2, { IDNO }, true },
    };
    for (const ExitAfterFailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless::clearMessageBoxes();
        tape.removeAllEntries();
        nameTape();
        tape.exitStyle = c.exitStyle;
        for (int answer : c.answers)
            headless::answerNextMessageBox(answer);
        FaultyFileSystem faults;
        faults.failCall(Call::Write, 1, ENOSPC);
        EXPECT_EQ(tape.canExit(), c.mayClose);
        EXPECT_EQ(headless::messageBoxes().size(), c.answers.size());
        EXPECT_EQ(readFile(path), oldContent);
        EXPECT_EQ(tape.file.modified, 1);
    }
}

// Yes at the question before New, Open or Clear, and the save fails: the
// command does not go on, so the lines are still there to save elsewhere.
TEST_F(TapeSaveFaultsTest, ACommandWhoseSaveFailsDoesNotClearTheTape)
{
    for (WORD command : { CMD_FILE_NEW, CMD_FILE_CLEAR, CMD_FILE_OPEN }) {
        SCOPED_TRACE(command);
        headless::clearMessageBoxes();
        tape.removeAllEntries();
        nameTape();
        headless::answerNextMessageBox(IDYES);
        headless::answerNextMessageBox(IDOK);  // "Could not save the tape!"
        FaultyFileSystem faults;
        faults.failCall(Call::Fsync, 1, EIO);
        tape.fileCommand(command);
        EXPECT_EQ(values(), std::vector<double>({ 5, 3 }));
        EXPECT_EQ(tape.file.modified, 1);
        EXPECT_STREQ(tape.file.currentName(), path.c_str());
        EXPECT_EQ(headless::messageBoxes().size(), 2u);
    }
}

TEST_F(TapeSaveFaultsTest, ExitWithSaveTapeAndACancelledNameDialogCloses)
{
    append(1, '+');
    tape.exitStyle = 0;
    cancelFileDialog();
    EXPECT_TRUE(tape.canExit());
    EXPECT_EQ(tape.file.modified, 1);
    headless::setIdleHandler(nullptr);
}

// Save As to a name whose overwrite is refused saves nothing, so the tape
// is still unsaved and Exit asks about it.
TEST_F(TapeSaveFaultsTest, ARefusedOverwriteAtSaveAsStillLeavesExitAskingAboutTheTape)
{
    const std::string existing = pathInWindowsDirectory("EXISTING.QX");
    writeFile(existing, "keep me");
    append(1, '+');
    tape.exitStyle = 2;
    answerFileDialog(existing);
    headless::answerNextMessageBox(IDCANCEL);  // overwrite?
    tape.fileCommand(CMD_FILE_SAVE_AS);
    headless::setIdleHandler(nullptr);
    EXPECT_EQ(tape.file.currentName(), nullptr);
    EXPECT_EQ(tape.file.modified, 1);

    headless::answerNextMessageBox(IDCANCEL);  // save before exit?
    EXPECT_FALSE(tape.canExit());
    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    EXPECT_EQ(headless::messageBoxes()[1].text, "Do you want to save the current tape before proceeding?");
    EXPECT_EQ(readFile(existing), "keep me");
}

}  // namespace
