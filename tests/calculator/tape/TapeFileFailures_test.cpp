// What the file commands leave behind when they fail, and what Clear and
// New leave of a named tape: the tape's lines, its file name (and whether
// that name is confirmed), the modified flag and the messages shown.
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"
#include "support/AddressSpaceLimit.h"

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TapeFileFailuresTest = TapeWindowTest;

struct FailureCase {
    const char* what;
    // Prepares the file system and the answers.
    std::function<void()> arrange;
    WORD command;
    const char* message;  // nullptr: no message
    bool nameConfirmedBefore;
    // A name chosen for an open that did not happen stays unconfirmed; a
    // save that did not happen gives back the earlier state.
    bool nameUnconfirmedAfter;
};

// Whatever goes wrong, the tape keeps its lines, its earlier name and its
// unsaved state, so Exit still asks about saving it.
TEST_F(TapeFileFailuresTest, EachFailureLeavesTheTapeItsNameAndItsUnsavedState)
{
    const std::string existing = pathInWindowsDirectory("EXISTING.QX");
    const std::string badFile = pathInWindowsDirectory("BAD.QX");
    const std::string noFolder = pathInWindowsDirectory("missing/NEW.QX");
    const std::string pipe = pathInWindowsDirectory("PIPE.QX");
    const std::string deviceLink = pathInWindowsDirectory("DEVICE.QX");
    const std::string header = std::string("Nubrik\0\0\0\0\x40", 11);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", deviceLink.c_str()), 0);
    auto answerOverwriteThenOk = [this](const std::string& name) {
        answerFileDialog(name);
        headless::answerNextMessageBox(IDOK);
        headless::answerNextMessageBox(IDOK);
    };
    const FailureCase cases[] = {
        { "Open cancelled", [this]() { cancelFileDialog(); }, CMD_FILE_OPEN, nullptr, true, false },
        { "Save As cancelled", [this]() { cancelFileDialog(); }, CMD_FILE_SAVE_AS, nullptr, true, false },
        { "Save As onto an existing file, overwrite refused",
          [&, this]() {
              writeFile(existing, "keep me");
              answerFileDialog(existing);
              headless::answerNextMessageBox(IDCANCEL);
          },
          CMD_FILE_SAVE_AS, "File already exists -- overwrite?", true, false },
        { "Save As, overwrite refused, name unconfirmed before",
          [&, this]() {
              answerFileDialog(existing);
              headless::answerNextMessageBox(IDCANCEL);
          },
          CMD_FILE_SAVE_AS, "File already exists -- overwrite?", false, true },
        { "Save As into a folder that is not there",
          [&, this]() {
              answerFileDialog(noFolder);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_SAVE_AS, "Could not open file!", true, false },
        { "Save As onto a named pipe, overwrite allowed", [&]() { answerOverwriteThenOk(pipe); },
          CMD_FILE_SAVE_AS, "Could not open file!", true, false },
        { "Save As onto a link to a device, overwrite allowed", [&]() { answerOverwriteThenOk(deviceLink); },
          CMD_FILE_SAVE_AS, "Could not open file!", true, false },
        { "Open of a file that is not there",
          [&, this]() {
              answerFileDialog(noFolder);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Could not open file!", true, true },
        { "Open of a named pipe (no writer: it must not wait for one)",
          [&, this]() {
              answerFileDialog(pipe);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Could not open file!", true, true },
        { "Open of a file larger than any tape",
          [&, this]() {
              writeFile(badFile, header + std::string("\x01\x00", 2) + std::string(12 * 32767 + 1, 'x'));
              answerFileDialog(badFile);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Could not open file!", true, true },
        { "Open of a file with a bad signature",
          [&, this]() {
              writeFile(badFile, std::string("nubrik\0\0\0\0\x40\x00\x00", 13));
              answerFileDialog(badFile);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Invalid Nubrik File!", true, true },
        { "Open of a file with a bad count",
          [&, this]() {
              writeFile(badFile, header + std::string("\xff\xff", 2));
              answerFileDialog(badFile);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Error reading number of entries!", true, true },
    };
    const std::string earlier = pathInWindowsDirectory("EARLIER.QX");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless::clearMessageBoxes();
        tape.removeAllEntries();
        tape.file.setName(earlier.c_str());
        tape.file.nameUnconfirmed = c.nameConfirmedBefore ? 0 : 1;
        append(42, '+');  // sets modified
        ASSERT_EQ(tape.file.modified, 1);
        // Open asks about the unsaved line first: No.
        if (c.command == CMD_FILE_OPEN)
            headless::answerNextMessageBox(IDNO);
        c.arrange();

        tape.fileCommand(c.command);

        EXPECT_EQ(values(), std::vector<double>({ 42 }));
        EXPECT_STREQ(tape.file.currentName(), earlier.c_str());
        EXPECT_EQ(tape.file.nameUnconfirmed, c.nameUnconfirmedAfter ? 1 : 0);
        EXPECT_EQ(tape.file.modified, 1);
        std::vector<std::string> texts;
        for (const auto& box : headless::messageBoxes()) {
            if (box.text != "Do you want to save the current tape before proceeding?" &&
                box.text != "File already exists -- overwrite?")
                texts.push_back(box.text);
        }
        if (c.message && std::string(c.message) != "File already exists -- overwrite?") {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        headless::setIdleHandler(nullptr);
    }
    EXPECT_EQ(readFile(existing), "keep me");
    struct stat info {};
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat(deviceLink.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A rejected file's name is not kept, so a later Save of the tape asks for
// a name or, for the earlier unconfirmed name, about overwriting: the bad
// file is never written over without a question.
TEST_F(TapeFileFailuresTest, AfterARejectedOpenSaveDoesNotOverwriteTheRejectedFile)
{
    const std::string badFile = pathInWindowsDirectory("BAD.QX");
    writeFile(badFile, std::string("Nubrik\0\0\0\0\x40\x97\x00", 13));
    append(7, '+');
    headless::answerNextMessageBox(IDNO);
    answerFileDialog(badFile);
    headless::answerNextMessageBox(IDOK);
    tape.fileCommand(CMD_FILE_OPEN);
    EXPECT_EQ(tape.file.currentName() ? std::string(tape.file.currentName()) : std::string(), "");
    headless::setIdleHandler(nullptr);

    headless::clearMessageBoxes();
    cancelFileDialog();
    tape.fileCommand(CMD_FILE_SAVE);
    EXPECT_EQ(readFile(badFile), std::string("Nubrik\0\0\0\0\x40\x97\x00", 13));
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace

namespace {

// Clear empties a named tape and keeps its name (and counts as a change);
// New also forgets the name, so the next Save asks for one.
TEST_F(TapeFileFailuresTest, ClearKeepsTheNameAndNewForgetsIt)
{
    struct Case {
        const char* what;
        WORD command;
        bool nameKept;
        bool modifiedAfter;
    } cases[] = {
        { "Clear", CMD_FILE_CLEAR, true, true },
        { "New", CMD_FILE_NEW, false, false },
    };
    const std::string named = pathInWindowsDirectory("NAMED.QX");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tape.file.setName(named.c_str());
        tape.file.nameUnconfirmed = 0;
        append(1, '+');
        headless::answerNextMessageBox(IDNO);
        tape.fileCommand(c.command);
        EXPECT_TRUE(values().empty());
        const char* name = tape.file.currentName();
        EXPECT_EQ(name ? std::string(name) : std::string(), c.nameKept ? named : std::string());
        EXPECT_EQ(tape.file.nameUnconfirmed, c.nameKept ? 0 : 1);
        EXPECT_EQ(tape.file.modified != 0, c.modifiedAfter);
    }
}

}  // namespace

namespace {

// A file larger than the largest tape is refused before a byte of it is
// read, even with little address space to spare, and the tape stays.
TEST_F(TapeFileFailuresTest, AFileLargerThanAnyTapeIsRefusedUnreadWithLittleMemory)
{
    if (!addressSpaceLimitWorks())
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const std::string huge = pathInWindowsDirectory("HUGE.QX");
    writeFile(huge, std::string(TapeFile::HeaderSize + TapeFile::RecordSize * 32767 + 1, '\0'));
    truncate(huge.c_str(), 64 << 20);
    append(42, '+');
    std::string problem = runWithAddressSpaceLimit(16u << 20, [&]() {
        answerFileDialog(huge);
        headless::answerNextMessageBox(IDNO);  // save the tape first?
        headless::answerNextMessageBox(IDOK);
        tape.fileCommand(CMD_FILE_OPEN);
        headless::setIdleHandler(nullptr);
        return headless::messageBoxes().size() == 2 && headless::messageBoxes()[1].text == "Could not open file!" &&
               values() == std::vector<double>({ 42 });
    });
    EXPECT_EQ(problem, "");
}

}  // namespace
