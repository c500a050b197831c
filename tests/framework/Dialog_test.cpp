#include "FrameworkDialogs.h"
#include "framework/Dialog.h"
#include "framework/Framework.h"
#include "support/LayerTest.h"

#include <functional>
#include <vector>

namespace {

constexpr UINT WM_TEST_NESTED = WM_USER + 10;
constexpr UINT WM_TEST_PROBE = WM_USER + 11;

// A dialog whose handler the test writes, recording every message it gets.
class ScriptedDialog : public Dialog {
public:
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> script;
    std::vector<UINT> received;
    HWND window = 0;

    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back(message);
        if (message == WM_INITDIALOG)
            window = dialog;
        if (script) {
            if (LRESULT handled = script(dialog, message, wParam, lParam))
                return handled;
        }
        return Dialog::handleMessage(dialog, message, wParam, lParam);
    }
    int count(UINT message) const { return static_cast<int>(std::count(received.begin(), received.end(), message)); }
};

class DialogTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
        AddDialogResource("TEST_DLG", smallDialog("Test"));
        owner = createFrameworkOwner();
    }
    HWND owner = 0;
};

TEST_F(DialogTest, RunReturnsTheEndValueAndTheDefaultHandlerEndsOnOk)
{
    ScriptedDialog dialog;
    headless::setIdleHandler([]() {
        headless::pressKey(VK_RETURN);
        return true;
    });
    EXPECT_EQ(dialog.run("TEST_DLG", owner), IDOK);
    EXPECT_EQ(dialog.count(WM_INITDIALOG), 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, EscapeEndsWithCancel)
{
    ScriptedDialog dialog;
    headless::setIdleHandler([]() {
        headless::pressKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(dialog.run("TEST_DLG", owner), IDCANCEL);
}

TEST_F(DialogTest, NestedRunSendsEveryMessageToTheInnerObject)
{
    ScriptedDialog outer;
    ScriptedDialog inner;
    int innerResult = 0;
    int outerProbesAfterInner = 0;
    outer.script = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) {
            PostMessage(hwnd, WM_TEST_NESTED, 0, 0);
            return 1;
        }
        if (message == WM_TEST_NESTED) {
            innerResult = inner.run("TEST_DLG", hwnd);
            int before = outer.count(WM_TEST_PROBE);
            SendMessage(hwnd, WM_TEST_PROBE, 0, 0);  // the outer object has its messages back
            outerProbesAfterInner = outer.count(WM_TEST_PROBE) - before;
            EndDialog(hwnd, 77);
            return 1;
        }
        return 0;
    };
    inner.script = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_INITDIALOG) {
            // Sent to the outer dialog's window, handled by the inner object.
            SendMessage(outer.window, WM_TEST_PROBE, 0, 0);
            EndDialog(hwnd, 33);
            return 1;
        }
        return 0;
    };
    EXPECT_EQ(outer.run("TEST_DLG", owner), 77);
    EXPECT_EQ(innerResult, 33);
    EXPECT_EQ(inner.count(WM_TEST_PROBE), 1);
    EXPECT_EQ(outerProbesAfterInner, 1);
    EXPECT_NE(outer.window, inner.window);
}

TEST_F(DialogTest, DispatchWithoutARunningDialogComplains)
{
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(Dialog::MSW_Dlg_Dispatch(owner, WM_TEST_PROBE, 0, 0), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxes().back();
    EXPECT_EQ(box.text, "Dialog::MSW_Dlg_Dispatch -- No dialogs active");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(DialogTest, MissingTemplateReturnsMinusOneAndRestoresTheCurrentDialog)
{
    ScriptedDialog dialog;
    EXPECT_EQ(dialog.run("NO_SUCH_DLG", owner), -1);
    EXPECT_TRUE(dialog.received.empty());
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(Dialog::MSW_Dlg_Dispatch(owner, WM_TEST_PROBE, 0, 0), 0);
    EXPECT_EQ(headless::messageBoxes().size(), 1u);
}

}  // namespace
