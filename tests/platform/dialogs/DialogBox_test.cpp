/*
 * Runs modal dialogs to their end and checks the returned value and the state of dialog, owner and
 * focus. Each test installs a handler in the shared recorder, which answers for the dialog
 * procedure, and then makes a call that blocks until that handler calls EndDialog. The test body
 * can't act meanwhile, so the handler posts messages to its own dialog or an idle handler supplies
 * the user's input. What they see comes back through captured locals, so they must be in place
 * before the call.
 */
#include "DialogRecorder.h"
#include "TestTemplates.h"
#include "support/LayerTest.h"

namespace {

// Posted from WM_INITDIALOG, it puts off the inner dialog until the outer one's message loop is
// running.
constexpr UINT WM_TEST_RUN_INNER = WM_USER + 1;

// The recorder outlives a single test while handlers capture that test's locals by reference, so
// it is reset before a new dialog can call it.
class DialogBoxTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        DialogRecorder::current().reset();
        addTestDialog("KEYS_DLG", keyboardDialog());
    }
    DialogRecorder& recorder() { return DialogRecorder::current(); }
};

TEST_F(DialogBoxTest, ReturnsTheEndDialogValueAndDisablesTheOwnerMeanwhile)
{
    HWND owner = createOwnerWindow();
    // Starts as the wrong answer, so the test also fails if the handler never gets its WM_COMMAND.
    BOOL ownerEnabledDuringRun = TRUE;
    HWND dialogSeen = 0;
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG) {
            // Posted rather than sent: the modal loop fetches it after WM_INITDIALOG has returned,
            // so the owner is looked at while the dialog is running.
            PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK) {
            ownerEnabledDuringRun = IsWindowEnabled(owner);
            dialogSeen = hwnd;
            EndDialog(hwnd, 42);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(DialogBox(0, "KEYS_DLG", owner, DialogRecorder::procedure), 42);
    EXPECT_FALSE(ownerEnabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialogSeen));
    EXPECT_EQ(GetActiveWindow(), owner);
}

// Nothing is posted and no input is set up, so a loop that waited for a message before looking at
// the ended state would have nothing to wake it.
TEST_F(DialogBoxTest, EndDialogDuringInitDialogEndsBeforeTheLoopWaits)
{
    recorder().handler = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG)
            EndDialog(hwnd, 7);
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBox(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure), 7);
}

// Both dialogs use the same template and handler and are told apart by the init parameter, 1 for
// the outer and 2 for the inner. The inner run ends with 5, the outer handler adds 100, and the
// outer call returns 105.
TEST_F(DialogBoxTest, NestedDialogsEachReturnTheirOwnValue)
{
    HWND owner = createOwnerWindow();
    HWND outer = 0;
    int innerResult = 0;
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_INITDIALOG) {
            if (lParam == 1) {
                outer = hwnd;
                PostMessage(hwnd, WM_TEST_RUN_INNER, 0, 0);
            } else {
                PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        }
        if (message == WM_TEST_RUN_INNER) {
            innerResult = DialogBoxParam(0, "KEYS_DLG", hwnd, DialogRecorder::procedure, 2);
            EndDialog(hwnd, 100 + innerResult);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK && hwnd != outer) {
            EndDialog(hwnd, 5);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(DialogBoxParam(0, "KEYS_DLG", owner, DialogRecorder::procedure, 1), 105);
    EXPECT_EQ(innerResult, 5);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, InnerDialogDisablesTheOuterOneAndGivesItBack)
{
    HWND owner = createOwnerWindow();
    HWND outer = 0;
    std::vector<BOOL> outerEnabled;
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
        if (message == WM_INITDIALOG) {
            if (lParam == 1) {
                outer = hwnd;
                PostMessage(hwnd, WM_TEST_RUN_INNER, 0, 0);
            } else {
                PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            }
            return TRUE;
        }
        if (message == WM_TEST_RUN_INNER) {
            DialogBoxParam(0, "KEYS_DLG", hwnd, DialogRecorder::procedure, 2);
            // The inner handler has already pushed entry 0, since DialogBoxParam returns only
            // after the inner dialog has ended; these two are entries 1 and 2.
            outerEnabled.push_back(IsWindowEnabled(outer));
            outerEnabled.push_back(IsWindowEnabled(owner));
            EndDialog(hwnd, 1);
            return TRUE;
        }
        if (message == WM_COMMAND && wParam == IDOK && hwnd != outer) {
            outerEnabled.push_back(IsWindowEnabled(outer));
            EndDialog(hwnd, 1);
            return TRUE;
        }
        return FALSE;
    };
    DialogBoxParam(0, "KEYS_DLG", owner, DialogRecorder::procedure, 1);
    ASSERT_EQ(outerEnabled.size(), 3u);
    EXPECT_FALSE(outerEnabled[0]);  // during the inner run
    EXPECT_TRUE(outerEnabled[1]);   // the outer dialog works again
    EXPECT_FALSE(outerEnabled[2]);  // its own owner stays disabled until it ends
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, CloseByTheUserBecomesCancel)
{
    HWND owner = createOwnerWindow();
    bool closed = false;
    // The handler may be called before the dialog exists and again after the close, so it acts
    // once, when FindWindow first finds a window of the system's dialog class #32770.
    headless::setIdleHandler([&]() {
        HWND dialog = FindWindow("#32770", "Keyboard");
        if (closed || !dialog)
            return false;
        closed = true;
        headless::closeByUser(dialog);
        return true;
    });
    recorder().handler = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBox(0, "KEYS_DLG", owner, DialogRecorder::procedure), IDCANCEL);
    EXPECT_TRUE(closed);
}

TEST_F(DialogBoxTest, KeysTypedIntoTheDialogDriveIt)
{
    bool typed = false;
    headless::setIdleHandler([&]() {
        if (typed)
            return false;
        typed = true;
        headless::typeText("42");
        headless::pressKey(VK_RETURN);
        return true;
    });
    UINT value = 0;
    BOOL translated = FALSE;
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_COMMAND && wParam == IDOK) {
            // Read before EndDialog, while the edit control still exists. The digits land there
            // because it is the first tab stop and WM_INITDIALOG was answered with TRUE.
            value = GetDlgItemInt(hwnd, EDIT_FIRST, &translated, FALSE);
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBox(0, "KEYS_DLG", createOwnerWindow(), DialogRecorder::procedure), IDOK);
    EXPECT_TRUE(translated);
    EXPECT_EQ(value, 42u);
}

TEST_F(DialogBoxTest, ADialogWithoutTabStopsStillTakesEnter)
{
    // Like the About box: one default button that is no tab stop.
    DialogTemplate about;
    about.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    about.cx = 96;
    about.cy = 60;
    about.caption = "About";
    about.items = { { "Static", "Vesk's Nubrik", 150, WS_CHILD | WS_VISIBLE | SS_CENTER, 26, 5, 64, 9 },
                    { "Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 30, 40, 36, 12 } };
    addTestDialog("ABOUT_TEST", about);
    HWND focusWhenShown = 0;
    HWND dialogWindow = 0;
    headless::setIdleHandler([&]() {
        // The stored focus doubles as the mark that Enter was pressed, so the key goes in once as
        // long as some window has the focus.
        if (focusWhenShown)
            return false;
        focusWhenShown = GetFocus();
        headless::pressKey(VK_RETURN);
        return true;
    });
    recorder().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        if (message == WM_INITDIALOG)
            dialogWindow = hwnd;
        if (message == WM_COMMAND && wParam == IDOK) {
            EndDialog(hwnd, 1);
            return TRUE;
        }
        return message == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBox(0, "ABOUT_TEST", createOwnerWindow(), DialogRecorder::procedure), 1);
    // With no tab stop to take it, the focus is on the dialog itself, and Enter still reaches OK
    // as the default button.
    EXPECT_EQ(focusWhenShown, dialogWindow);
}

}  // namespace
