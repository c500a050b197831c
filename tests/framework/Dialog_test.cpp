/*
 * Runs modal dialogs without a user and checks their results and which object receives each
 * window's messages. Since run blocks until the dialog ends, a Script supplies the input from the
 * idle handler, one step each time the loop waits. RecordingDialog notes its window at
 * WM_INITDIALOG, which gives the steps a target. The Script must therefore be built before run and
 * outlive it.
 */
#include "framework/Dialog.h"
#include "framework/Framework.h"
#include "support/LayerTest.h"

#include <functional>
#include <vector>

namespace {

void addTemplate()
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    box.cx = 120;
    box.cy = 60;
    box.caption = "Box";
    box.items.push_back(DialogItemTemplate { "Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 40, 14 });
    AddDialogResource("TEST_BOX", box);
}

// Each test step runs when the modal loop waits for input.
class Script {
public:
    // The handler keeps a pointer to this object, so a Script must stay in place while messages
    // are pumped.
    explicit Script(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        headless::setIdleHandler([this] {
            if (m_next >= m_steps.size())
                return false;
            // The index advances before the step runs, so a step that makes the loop wait again
            // gets the next step and not itself.
            m_steps[m_next++]();
            return true;
        });
    }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
};

class RecordingDialog : public Dialog {
public:
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITDIALOG)
            window = dialog;
        if (message == WM_USER)
            seenFrom.push_back(dialog);
        // Runs after the recording above; returning true keeps the message from the base class.
        if (onMessage && onMessage(dialog, message))
            return 1;
        return Dialog::handleMessage(dialog, message, wParam, lParam);
    }
    HWND window = 0;
    std::vector<HWND> seenFrom;
    std::function<bool(HWND, UINT)> onMessage;
};

class DialogTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
        addTemplate();
    }
};

TEST_F(DialogTest, RunReturnsTheValueTheDialogEndedWith)
{
    RecordingDialog dialog;
    Script script({ [&] { PostMessage(dialog.window, WM_COMMAND, IDCANCEL, 0); } });
    EXPECT_EQ(dialog.run("TEST_BOX", 0), IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog.window));
}

TEST_F(DialogTest, NestedDialogHandlesMessagesOfBothWindowsUntilItEnds)
{
    RecordingDialog outer;
    RecordingDialog inner;
    int innerResult = 0;
    outer.onMessage = [&](HWND, UINT message) {
        if (message != WM_USER + 1)
            return false;
        // Blocks inside the outer dialog's handler, so the second and third steps run at different
        // depths: the second inside this call, the third after IDOK has ended it.
        innerResult = inner.run("TEST_BOX", outer.window);
        return true;
    };
    Script script({
        [&] { PostMessage(outer.window, WM_USER + 1, 0, 0); },
        [&] {
            SendMessage(outer.window, WM_USER, 0, 0);
            SendMessage(inner.window, WM_USER, 0, 0);
            PostMessage(inner.window, WM_COMMAND, IDOK, 0);
        },
        [&] {
            SendMessage(outer.window, WM_USER, 0, 0);
            PostMessage(outer.window, WM_COMMAND, IDOK, 0);
        },
    });
    EXPECT_EQ(outer.run("TEST_BOX", 0), IDOK);
    EXPECT_EQ(innerResult, IDOK);
    // The inner object saw both windows' messages; the outer one only after the inner ended.
    EXPECT_EQ(inner.seenFrom, (std::vector<HWND> { outer.window, inner.window }));
    EXPECT_EQ(outer.seenFrom, (std::vector<HWND> { outer.window }));
}

TEST_F(DialogTest, DialogThatCannotBeCreatedReturnsMinusOne)
{
    RecordingDialog dialog;
    // No Script is needed, because a missing template fails before any loop starts.
    EXPECT_EQ(dialog.run("NO_SUCH_DLG", 0), -1);
}

TEST_F(DialogTest, MessageWithNoDialogRunningIsReported)
{
    // Queued beforehand, because the dispatch below opens the message box itself and needs an
    // answer to return.
    headless::answerNextMessageBox(IDOK);
    EXPECT_EQ(Dialog::MSW_Dlg_Dispatch(0x4444, WM_USER, 0, 0), FALSE);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(headless::messageBoxes()[0].text, "Dialog::MSW_Dlg_Dispatch -- No dialogs active");
}

}  // namespace
