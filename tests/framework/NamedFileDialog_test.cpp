/*
 * Runs NamedFile's name dialog and its open and close calls from end to end with a scripted user.
 * A test first hands its answer to FileDialogUser and then calls askName or open, which does not
 * return while the dialog is up. Meanwhile the idle handler finds the dialog by its title, notes
 * the name offered, fills in the edit and presses a key. The answer therefore has to be set before
 * the call that opens the dialog.
 */
#include "FrameworkDialogs.h"
#include "framework/Framework.h"
#include "framework/NamedFile.h"
#include "support/LayerTest.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr const char* TITLE = "Save Tape As";

// Stands in for the user at the name dialog: types the answer (or cancels)
// once the dialog is up, and notes what the dialog offered.
class FileDialogUser {
public:
    void answer(std::optional<std::string> typed)
    {
        // No value means cancel; an empty string would still be typed and confirmed with Return.
        m_typed = std::move(typed);
        m_shown = 0;
        // The handler keeps a pointer to this object, so it may run only while the object lives.
        headless::setIdleHandler([this]() {
            HWND dialog = FindWindow("#32770", TITLE);
            // No dialog with that title is up yet, so nothing is typed or counted.
            if (!dialog)
                return false;
            // Counts each idle call that finds the dialog. A count of 1 means that the first key
            // press closed it and it did not come back.
            ++m_shown;
            char offered[MAX_PATH_BYTES] = {};
            GetDlgItemText(dialog, TEST_EDIT, offered, sizeof offered);
            m_offered = offered;
            if (m_typed) {
                SetDlgItemText(dialog, TEST_EDIT, m_typed->c_str());
                // Return presses the default button, OK, and Escape in the other branch acts as
                // Cancel.
                headless::pressKey(VK_RETURN);
            } else {
                headless::pressKey(VK_ESCAPE);
            }
            return true;
        });
    }
    int timesShown() const { return m_shown; }
    const std::string& offered() const { return m_offered; }

private:
    std::optional<std::string> m_typed;
    std::string m_offered;
    int m_shown = 0;
};

class NamedFileDialog : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
        // The calculator's own "FILE_DLG" belongs to its resources; the
        // framework needs only a dialog of that name with edit 101.
        AddDialogResource("FILE_DLG", smallDialog("File"));
        owner = createFrameworkOwner();
        file.setDefaults(pathInWindowsDirectory("TAPE.QX").c_str(), ".QX");
    }
    std::string askedName(const std::string& typed)
    {
        user.answer(typed);
        const char* name = file.askName(TITLE, owner);
        // askName gives null on cancel, and a std::string must not be built from null. The marker
        // also reads well in a failed comparison.
        return name ? name : "(cancelled)";
    }

    HWND owner = 0;
    NamedFile file;
    FileDialogUser user;
};

TEST_F(NamedFileDialog, TheDefaultExtensionJoinsNamesWithoutOne)
{
    struct Case {
        std::string typed;
        std::string chosen;
    } cases[] = {
        { pathInWindowsDirectory("TAPE"), pathInWindowsDirectory("TAPE.QX") },
        { pathInWindowsDirectory("TAPE.TXT"), pathInWindowsDirectory("TAPE.TXT") },
        { "/tmp/A.B/TAPE", "/tmp/A.B/TAPE" },  // a dot anywhere counts
    };
    // The same NamedFile is used for all cases, so each answer replaces the name left by the one
    // before. The first case also relies on the test's Windows directory having no dot in its
    // path, because a dot there would stop the extension.
    for (const Case& c : cases)
        EXPECT_EQ(askedName(c.typed), c.chosen) << c.typed;
}

// "~" names the home folder as in a shell; the name kept is the full path.
// The extension goes by what was typed, so a point in the home folder's
// name does not stop it.
TEST_F(NamedFileDialog, ALeadingTildeNamesTheHomeFolder)
{
    const char* saved = std::getenv("HOME");
    // Copied before setenv runs, since that call may invalidate the pointer getenv returned.
    const std::string previousHome = saved ? saved : "";
    // The dot in the folder's name is deliberate: "~/prices" must still become
    // "first.last/prices.QX", which fails if the expanded path is searched for a dot.
    const std::string home = pathInWindowsDirectory("first.last");
    setenv("HOME", home.c_str(), 1);
    struct Case {
        std::string typed;
        std::string chosen;
    } cases[] = {
        { "~/prices", home + "/prices.QX" },
        { "~/prices.txt", home + "/prices.txt" },
        { "~", home },
        { "~other/prices", "~other/prices.QX" },  // another user's home is not looked up
        { "/tmp/~/prices", "/tmp/~/prices.QX" },
    };
    // A bare "~" becomes the folder itself without an extension, while "~other/prices" keeps its
    // tilde and still gains .QX.
    for (const Case& c : cases)
        EXPECT_EQ(askedName(c.typed), c.chosen) << c.typed;
    setenv("HOME", previousHome.c_str(), 1);
}

TEST_F(NamedFileDialog, TheDialogOffersTheCurrentNameOrTheDefault)
{
    askedName(pathInWindowsDirectory("FIRST.QX"));
    // Nothing was chosen before the first dialog, so it offers the default from SetUp. The second
    // one offers what the first one chose.
    EXPECT_EQ(user.offered(), pathInWindowsDirectory("TAPE.QX"));
    askedName(pathInWindowsDirectory("SECOND.QX"));
    EXPECT_EQ(user.offered(), pathInWindowsDirectory("FIRST.QX"));
}

TEST_F(NamedFileDialog, CancelKeepsTheName)
{
    file.setName(pathInWindowsDirectory("KEPT.QX").c_str());
    user.answer(std::nullopt);
    EXPECT_EQ(file.askName(TITLE, owner), nullptr);
    EXPECT_STREQ(file.currentName(), pathInWindowsDirectory("KEPT.QX").c_str());
    EXPECT_EQ(user.timesShown(), 1);
}

TEST_F(NamedFileDialog, OverwriteIsAskedOnceForAnExistingFile)
{
    std::string target = pathInWindowsDirectory("OLD.QX");
    writeFile(target, "old");
    user.answer(target);
    // Prepared before open is called, because the question comes up inside open, after the name
    // dialog.
    headless::answerNextMessageBox(IDOK);
    FILE* stream = file.open("w", TITLE, owner);
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    EXPECT_EQ(file.close(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "File already exists -- overwrite?");
    EXPECT_EQ(headless::messageBoxes()[0].caption, target);
    EXPECT_EQ(headless::messageBoxes()[0].owner, owner);

    // The name is confirmed now: saving again asks nothing.
    stream = file.open("w", nullptr, owner);
    ASSERT_NE(stream, nullptr);
    file.close();
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
    // Mode "w" empties the file and nothing is written this time, so the lost "new" proves that
    // the second open reached the same file.
    EXPECT_EQ(readFile(target), "");
}

TEST_F(NamedFileDialog, RefusedOverwriteKeepsTheFileAndForgetsTheName)
{
    std::string target = pathInWindowsDirectory("OLD.QX");
    writeFile(target, "old");
    user.answer(target);
    headless::answerNextMessageBox(IDCANCEL);
    EXPECT_EQ(file.open("w", TITLE, owner), nullptr);
    // The old contents show that the question comes before the file is opened with "w", which
    // would already have emptied it.
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(file.currentName(), nullptr);
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
}

TEST_F(NamedFileDialog, SaveAsWithAKnownNameStillAsks)
{
    file.setName(pathInWindowsDirectory("BEFORE.QX").c_str());
    user.answer(pathInWindowsDirectory("AFTER"));
    EXPECT_STREQ(file.askName(TITLE, owner), pathInWindowsDirectory("AFTER.QX").c_str());
    EXPECT_EQ(user.timesShown(), 1);
    EXPECT_EQ(user.offered(), pathInWindowsDirectory("BEFORE.QX"));
}

TEST_F(NamedFileDialog, OpenForReadingAsksTheNameAndOpensIt)
{
    std::string source = pathInWindowsDirectory("READ.QX");
    writeFile(source, "data");
    // Typed without an extension, so the file is found only if .QX is added before opening.
    user.answer(pathInWindowsDirectory("READ"));
    FILE* stream = file.open("r", TITLE, owner);
    ASSERT_NE(stream, nullptr);
    char text[8] = {};
    std::fgets(text, sizeof text, stream);
    EXPECT_STREQ(text, "data");
    file.close();
    // The file exists, yet reading it raises no overwrite question.
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
