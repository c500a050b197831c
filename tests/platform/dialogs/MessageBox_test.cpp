/*
 * Checks message boxes that the headless backend answers from a script, so no dialog is shown and
 * the call returns at once. A test queues the answer, calls MessageBox, and then inspects the
 * recorded call for owner, text, caption and type. Beeps and the loading of the stock icons are
 * checked in the same way, through what the layer reports afterwards.
 */
#include "TestTemplates.h"
#include "support/LayerTest.h"

namespace {

using MessageBoxTest = LayerTest;

TEST_F(MessageBoxTest, TheScriptAnswersAndTheBoxIsRecorded)
{
    HWND owner = createOwnerWindow();
    // The answer must be queued before the call, because MessageBox asks for it while it runs.
    headless::answerNextMessageBox(IDNO);
    EXPECT_EQ(MessageBox(owner, "Save the tape?", "Reminder", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes().back();
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.text, "Save the tape?");
    EXPECT_EQ(box.caption, "Reminder");
    EXPECT_EQ(box.type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, NullCaptionIsError)
{
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(MessageBox(0, "Could not open file!", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes().back().caption, "Error");
    EXPECT_EQ(headless::messageBoxes().back().owner, 0);
}

TEST_F(MessageBoxTest, NullTextIsEmpty)
{
    headless::answerNextMessageBox(IDOK);
    MessageBox(0, nullptr, nullptr, MB_OK);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes().back().text, "");
}

TEST_F(MessageBoxTest, BeepsAreHeard)
{
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(headless::beeps(), (std::vector<UINT> { 0, MB_ICONEXCLAMATION }));
}

TEST_F(MessageBoxTest, SystemIconsLoad)
{
    for (LPCSTR icon : { IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK }) {
        HICON handle = LoadIcon(0, icon);
        EXPECT_NE(handle, 0);
        EXPECT_EQ(LoadIcon(0, icon), handle);  // one handle per icon
    }
    EXPECT_EQ(LoadIcon(0, "NO_SUCH_ICON"), 0);
}

}  // namespace
