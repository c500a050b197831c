// What the file commands leave behind when they fail, and what Clear and
// New leave of a named tape: the tape's lines, its file name (and whether
// that name is confirmed), the modified flag and the messages shown.
#include "TapeWindowFixture.h"

#include "common/CommandIds.h"

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

class TapeFileFailuresTest : public TapeWindowTest {
protected:
    // Answers the next file name dialog with Cancel.
    void cancelFileDialog()
    {
        auto answered = std::make_shared<bool>(false);
        headless::setIdleHandler([answered]() {
            HWND dialog = GetActiveWindow();
            if (*answered || !dialog || !GetDlgItem(dialog, 101))
                return false;
            PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            *answered = true;
            return true;
        });
    }
};

struct FailureCase {
    const char* what;
    // Prepares the file system and the answers.
    std::function<void()> arrange;
    WORD command;
    const char* message;  // nullptr: no message
    bool nameConfirmedBefore;
    bool modifiedAfter;
    // The name afterwards when it is not the earlier one: Save As chooses
    // the name before the file is opened, so a refused open keeps it.
    std::string nameAfter = "";
};

TEST_F(TapeFileFailuresTest, EachFailureLeavesTheTapeItsNameAndTheModifiedFlagAsDocumented)
{
    const std::string existing = pathInWindowsDirectory("EXISTING.QX");
    const std::string badFile = pathInWindowsDirectory("BAD.QX");
    const std::string noFolder = pathInWindowsDirectory("missing/NEW.QX");
    const std::string header = std::string("Nubrik\0\0\0\0\x40", 11);
    const FailureCase cases[] = {
        { "Open cancelled", [this]() { cancelFileDialog(); },
          CMD_FILE_OPEN, nullptr, true, true },
        { "Save As cancelled", [this]() { cancelFileDialog(); },
          CMD_FILE_SAVE_AS, nullptr, true, true },
        { "Save As onto an existing file, overwrite refused",
          [&, this]() {
              writeFile(existing, "keep me");
              answerFileDialog(existing);
              headless::answerNextMessageBox(IDCANCEL);
          },
          CMD_FILE_SAVE_AS, "File already exists -- overwrite?", true, false, existing },
        { "Save As into a folder that is not there",
          [&, this]() {
              answerFileDialog(noFolder);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_SAVE_AS, "Could not open file!", true, false, noFolder },
        { "Open of a file that is not there",
          [&, this]() {
              answerFileDialog(noFolder);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Could not open file!", true, false },
        { "Open of a file with a bad signature",
          [&, this]() {
              writeFile(badFile, std::string("nubrik\0\0\0\0\x40\x00\x00", 13));
              answerFileDialog(badFile);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Invalid Nubrik File!", true, false },
        { "Open of a file with a bad count",
          [&, this]() {
              writeFile(badFile, header + std::string("\xff\xff", 2));
              answerFileDialog(badFile);
              headless::answerNextMessageBox(IDOK);
          },
          CMD_FILE_OPEN, "Error reading number of entries!", true, false },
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
        EXPECT_STREQ(tape.file.currentName(), c.nameAfter.empty() ? earlier.c_str() : c.nameAfter.c_str());
        // A name that did not lead to an open file stays unconfirmed.
        if (!c.modifiedAfter) {
            EXPECT_EQ(tape.file.nameUnconfirmed, 1);
        }
        EXPECT_EQ(tape.file.modified != 0, c.modifiedAfter);
        std::vector<std::string> texts;
        for (const auto& box : headless::messageBoxes()) {
            if (box.text != "Do you want to save the current tape before proceeding?")
                texts.push_back(box.text);
        }
        if (c.message) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        headless::setIdleHandler(nullptr);
    }
    EXPECT_EQ(readFile(existing), "keep me");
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
