/*
 * Exercises the calls that reach a dialog's items by id, on one dialog made fresh for each test.
 * Values go in and come out through the items themselves, as text in the edit control or check
 * marks on the buttons, so the writing and reading calls check each other. The later tests cover
 * absent ids and the order in which groups and tab stops are walked.
 */
#include "DialogRecorder.h"
#include "TestTemplates.h"
#include "support/LayerTest.h"

namespace {

// The ASSERT in SetUp keeps a test body from running when creation failed, so the tests use the
// dialog handle without checking it.
class DialogItems : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        DialogRecorder::current().reset();
        addTestDialog("KEYS_DLG", keyboardDialog());
        dialog = CreateDialog(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure);
        ASSERT_NE(dialog, 0);
    }
    HWND dialog = 0;
};

// Numbers are held to 16 bits: 0 to 65535 unsigned, -32768 to 32767 signed. Out of range or
// malformed text gives 0, so only the translated flag tells a failure from a real "0".
TEST_F(DialogItems, GetDlgItemIntReadsDecimalNumbers)
{
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        { "42", FALSE, 42, TRUE },
        { "  7  ", FALSE, 7, TRUE },
        { "0", FALSE, 0, TRUE },
        { "65535", FALSE, 65535, TRUE },
        { "65536", FALSE, 0, FALSE },
        { "-1", FALSE, 0, FALSE },
        { "-1", TRUE, static_cast<UINT>(-1), TRUE },
        { "-32768", TRUE, static_cast<UINT>(-32768), TRUE },
        { "32768", TRUE, 0, FALSE },
        { "12a", FALSE, 0, FALSE },
        { "abc", FALSE, 0, FALSE },
        { "", FALSE, 0, FALSE },
        { "-", TRUE, 0, FALSE },
        { "99999999999999999999", FALSE, 0, FALSE },
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, EDIT_FIRST, c.text);
        // Neither TRUE nor FALSE, so a call that never writes the flag fails the comparison.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, EDIT_FIRST, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
}

TEST_F(DialogItems, SetDlgItemIntWritesSignedOrUnsigned)
{
    char text[16];
    SetDlgItemInt(dialog, EDIT_FIRST, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(dialog, EDIT_FIRST, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dialog, EDIT_FIRST, static_cast<UINT>(-5), FALSE);
    GetDlgItemText(dialog, EDIT_FIRST, text, sizeof text);
    // The same value read as unsigned 16 bits: 65536 - 5 = 65531.
    EXPECT_STREQ(text, "65531");
}

TEST_F(DialogItems, CheckRadioButtonChecksOneOfTheRange)
{
    CheckRadioButton(dialog, RADIO_RED, RADIO_BLUE, RADIO_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_RED), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_GREEN), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_BLUE), 0u);
    CheckRadioButton(dialog, RADIO_RED, RADIO_BLUE, RADIO_BLUE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_GREEN), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_BLUE), 1u);
    // The check box outside the range is left alone.
    CheckDlgButton(dialog, CHECK_SHOW, 1);
    CheckRadioButton(dialog, RADIO_RED, RADIO_BLUE, RADIO_RED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, CHECK_SHOW), 1u);
}

TEST_F(DialogItems, MissingItemsAnswerQuietly)
{
    char text[8] = "x";
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0);
    // The buffer is emptied even though no item was found, so a caller doesn't go on with the old
    // "x".
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(SetDlgItemText(dialog, 999, "y"));
    EXPECT_FALSE(CheckDlgButton(dialog, 999, 1));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(DialogItems, GroupItemsWrapWithinTheirGroup)
{
    HWND red = GetDlgItem(dialog, RADIO_RED);
    HWND green = GetDlgItem(dialog, RADIO_GREEN);
    HWND blue = GetDlgItem(dialog, RADIO_BLUE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, red, FALSE), green);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, blue, FALSE), red);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, red, TRUE), blue);
    // OK starts a group of its own with Cancel and the hidden button.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDCANCEL), FALSE), GetDlgItem(dialog, IDOK));
}

TEST_F(DialogItems, DisabledControlsAreNoTabStops)
{
    // Left enabled, the check box would be the next stop after EDIT_FIRST; disabled, it is passed
    // over and the search goes on to EDIT_NAME.
    EnableWindow(GetDlgItem(dialog, CHECK_SHOW), FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, EDIT_FIRST), FALSE), GetDlgItem(dialog, EDIT_NAME));
}

}  // namespace
