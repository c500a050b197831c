/*
 * Drives a modeless dialog with synthetic key presses and checks where the focus lands, which
 * buttons are checked and which clicks the dialog procedure receives. The fixture builds the
 * dialog from the shared template and empties the recorder, so a test starts with the focus in the
 * first edit and no messages on record. A press queues the key, and the pump then runs the queue
 * dry through IsDialogMessage, so the effects can be read as soon as the press returns.
 */
#include "DialogRecorder.h"
#include "TestTemplates.h"
#include "support/LayerTest.h"

#include <string>

namespace {

class DialogKeyboard : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The recorder is one static object shared by the tests, so a handler or messages left by
        // an earlier test must go before this dialog is created.
        DialogRecorder::current().reset();
        addTestDialog("KEYS_DLG", keyboardDialog());
        owner = createOwnerWindow();
        dialog = CreateDialog(0, "KEYS_DLG", owner, DialogRecorder::procedure);
        ASSERT_NE(dialog, 0);
        // Creating the dialog already sends it messages; dropping them leaves only what the test's
        // own keys cause.
        DialogRecorder::current().messages.clear();
    }

    // The modeless dialog's share of a program's message loop.
    void pump()
    {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // A true result means the dialog has already dealt with the message; dispatching it as
            // well would handle the key twice.
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    void press(unsigned vk, unsigned modifiers = 0, std::u32string text = U"")
    {
        headless::pressKey(vk, modifiers, text);
        pump();
    }
    HWND item(int id) { return GetDlgItem(dialog, id); }
    std::vector<WPARAM> commands() { return DialogRecorder::current().clicks(); }
    std::string text(int id)
    {
        char buffer[64] = {};
        GetDlgItemText(dialog, id, buffer, sizeof buffer);
        return buffer;
    }

    HWND owner = 0;
    HWND dialog = 0;
};

TEST_F(DialogKeyboard, TabVisitsTheTabStopsInTemplateOrder)
{
    // The label is no tab stop and the hidden button is passed over.
    const int order[] = { CHECK_SHOW, EDIT_NAME, RADIO_RED, IDOK, IDCANCEL, EDIT_FIRST };
    ASSERT_EQ(GetFocus(), item(EDIT_FIRST));
    for (int expected : order) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), item(expected)) << "expected control " << expected;
    }
}

TEST_F(DialogKeyboard, ShiftTabGoesBackwardsAndWraps)
{
    // The focus starts on the first tab stop, so one step back wraps to Cancel. The hidden button
    // stands last in the template but is skipped.
    press(VK_TAB, headless::Shift);
    EXPECT_EQ(GetFocus(), item(IDCANCEL));
    press(VK_TAB, headless::Shift);
    EXPECT_EQ(GetFocus(), item(IDOK));
}

TEST_F(DialogKeyboard, ArrowsMoveAndCheckWithinTheRadioGroup)
{
    SetFocus(item(RADIO_RED));
    CheckRadioButton(dialog, RADIO_RED, RADIO_BLUE, RADIO_RED);
    // Down from Blue wraps to Red and Up from Red wraps to Blue, because OK carries WS_GROUP and
    // so ends the radio group.
    struct Step {
        unsigned key;
        int focused;
    } steps[] = { { VK_DOWN, RADIO_GREEN }, { VK_DOWN, RADIO_BLUE }, { VK_DOWN, RADIO_RED }, { VK_UP, RADIO_BLUE } };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(GetFocus(), item(step.focused));
        for (int id : { RADIO_RED, RADIO_GREEN, RADIO_BLUE })
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == step.focused ? 1u : 0u) << id;
    }
}

TEST_F(DialogKeyboard, EnterPressesTheDefaultButton)
{
    // The focus is in an edit, not on a push button, so Enter falls to OK, the template's
    // BS_DEFPUSHBUTTON.
    press(VK_RETURN);
    EXPECT_EQ(commands(), std::vector<WPARAM> { IDOK });
}

TEST_F(DialogKeyboard, EnterOnAPushButtonPressesThatButton)
{
    SetFocus(item(IDCANCEL));
    press(VK_RETURN);
    EXPECT_EQ(commands(), std::vector<WPARAM> { IDCANCEL });
}

TEST_F(DialogKeyboard, EscapeMeansCancel)
{
    press(VK_ESCAPE);
    EXPECT_EQ(commands(), std::vector<WPARAM> { IDCANCEL });
}

TEST_F(DialogKeyboard, AltMnemonicClicksTheCheckBox)
{
    press('S', headless::Alt, U"s");
    EXPECT_EQ(IsDlgButtonChecked(dialog, CHECK_SHOW), 1u);
    EXPECT_EQ(GetFocus(), item(CHECK_SHOW));
    EXPECT_EQ(commands(), std::vector<WPARAM> { CHECK_SHOW });
}

TEST_F(DialogKeyboard, LabelMnemonicFocusesTheControlAfterIt)
{
    press('N', headless::Alt, U"n");
    // A static label cannot take the focus, so its mnemonic passes to the next control in the
    // template, the name edit.
    EXPECT_EQ(GetFocus(), item(EDIT_NAME));
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogKeyboard, PlainLetterIsAMnemonicWhereTheFocusTakesNoCharacters)
{
    SetFocus(item(CHECK_SHOW));
    press('G', 0, U"g");
    EXPECT_EQ(GetFocus(), item(RADIO_GREEN));
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_GREEN), 1u);
}

TEST_F(DialogKeyboard, PlainLetterInAnEditIsTyped)
{
    press('G', 0, U"g");
    EXPECT_EQ(text(EDIT_FIRST), "g");
    EXPECT_EQ(IsDlgButtonChecked(dialog, RADIO_GREEN), 0u);
}

// A screen reader types into a field without moving the focus there: the
// characters are the field's, not mnemonics of the focused check box's dialog.
TEST_F(DialogKeyboard, CharactersPostedToAFieldWithoutTheFocusAreTyped)
{
    SetFocus(item(CHECK_SHOW));
    // Posting WM_CHAR straight to the edit leaves out the key press. The letters G, r and c are
    // also mnemonics of Green, Red and Cancel, so a wrong route would show up.
    for (char c : std::string("Grace"))
        PostMessage(item(EDIT_NAME), WM_CHAR, static_cast<WPARAM>(c), 1);
    pump();
    EXPECT_EQ(text(EDIT_NAME), "Grace");
    EXPECT_TRUE(commands().empty()) << "neither Green nor Cancel was chosen";
    EXPECT_EQ(GetFocus(), item(CHECK_SHOW));
}

TEST_F(DialogKeyboard, MessagesOfOtherWindowsAreNotTheDialogs)
{
    MSG msg;
    // The message is addressed to the owner, which is neither the dialog nor a child of it, so
    // even a Tab must be left alone.
    msg.hwnd = owner;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(IsDialogMessage(dialog, &msg));
    EXPECT_EQ(GetFocus(), item(EDIT_FIRST));
}

}  // namespace
