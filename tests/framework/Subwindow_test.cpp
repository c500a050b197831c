/*
 * Checks how a Subwindow, made from a dialog template, is tied to its window handle: early enough
 * to receive WM_INITDIALOG, correctly when a second one is created inside that message, and no
 * longer after destroy. RecordingSubwindow notes each message before handing it to the base class,
 * and its onInit hook lets a test run code in the middle of a creation.
 */
#include "framework/Framework.h"
#include "framework/Subwindow.h"
#include "support/LayerTest.h"

#include <vector>

namespace {

void addTemplates()
{
    DialogTemplate bar;
    bar.style = WS_POPUP | WS_CAPTION;
    bar.cx = 100;
    bar.cy = 40;
    bar.caption = "Bar";
    bar.items.push_back(DialogItemTemplate { "Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 40, 14 });
    AddDialogResource("TEST_BAR", bar);
}

class RecordingSubwindow : public Subwindow {
public:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        if (message == WM_INITDIALOG && onInit)
            onInit();
        return Subwindow::handleMessage(message, wParam, lParam);
    }
    std::vector<UINT> messages;
    std::function<void()> onInit;
    bool got(UINT message) const { return std::find(messages.begin(), messages.end(), message) != messages.end(); }
};

class SubwindowTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
        addTemplates();
    }
};

TEST_F(SubwindowTest, InitDialogDuringCreationReachesTheObject)
{
    RecordingSubwindow bar;
    HWND hwnd = bar.create(0, "TEST_BAR");
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(bar.windowHandle(), hwnd);
    EXPECT_TRUE(bar.got(WM_INITDIALOG));
    EXPECT_EQ(findWindowObject(hwnd), &bar);
}

TEST_F(SubwindowTest, SubwindowCreatedInsideAnothersInitDialogBindsToItsOwnWindow)
{
    RecordingSubwindow outer;
    RecordingSubwindow inner;
    // Runs while outer.create has not returned yet, so outer must already know its handle for
    // inner to get the right parent.
    outer.onInit = [&] { inner.create(outer.windowHandle(), "TEST_BAR"); };
    HWND outerHandle = outer.create(0, "TEST_BAR");
    ASSERT_NE(outerHandle, 0);
    ASSERT_NE(inner.windowHandle(), 0);
    EXPECT_NE(inner.windowHandle(), outerHandle);
    // Drops what both recorded during creation, so the checks below see only the message sent
    // next.
    inner.messages.clear();
    outer.messages.clear();
    SendMessage(outerHandle, WM_USER, 0, 0);
    EXPECT_TRUE(outer.got(WM_USER));
    EXPECT_FALSE(inner.got(WM_USER));
}

TEST_F(SubwindowTest, MessageForNoObjectIsNotHandled)
{
    // No object was bound to this handle. FALSE is how a dialog procedure says that it did not
    // handle a message.
    EXPECT_EQ(Subwindow::MSW_Subwin_Dispatch(0x7777, WM_USER, 0, 0), FALSE);
}

TEST_F(SubwindowTest, DestroyingUnboundOrTwiceIsHarmless)
{
    RecordingSubwindow bar;
    // Nothing has been created yet; the last call below repeats this after the handle was cleared.
    bar.destroy();
    HWND hwnd = bar.create(0, "TEST_BAR");
    bar.destroy();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(bar.windowHandle(), 0);
    bar.destroy();
}

TEST_F(SubwindowTest, UnknownTemplateGivesNoWindowAndNoMessage)
{
    RecordingSubwindow bar;
    EXPECT_EQ(bar.create(0, "NO_SUCH_DLG"), 0);
    EXPECT_EQ(bar.windowHandle(), 0);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
