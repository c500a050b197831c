#include "FrameworkDialogs.h"
#include "framework/Framework.h"
#include "framework/Subwindow.h"
#include "support/LayerTest.h"

#include <vector>

namespace {

constexpr UINT WM_TEST_PROBE = WM_USER + 20;

class RecordingSubwindow : public Subwindow {
public:
    std::vector<UINT> received;
    HWND boundAtInitDialog = 0;
    // Created from this one's WM_INITDIALOG when set.
    RecordingSubwindow* child = nullptr;
    HWND childHandle = 0;

    LRESULT handleMessage(UINT message, WPARAM, LPARAM) override
    {
        received.push_back(message);
        if (message == WM_INITDIALOG) {
            boundAtInitDialog = windowHandle();
            if (child)
                childHandle = child->create(windowHandle(), "TEST_DLG");
            return 1;
        }
        return message == WM_TEST_PROBE;
    }
    int count(UINT message) const { return static_cast<int>(std::count(received.begin(), received.end(), message)); }
};

class SubwindowTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        initFramework(1, 0);
        AddDialogResource("TEST_DLG", smallDialog("Sub"));
        owner = createFrameworkOwner();
    }
    HWND owner = 0;
};

TEST_F(SubwindowTest, TheObjectIsBoundBeforeInitDialog)
{
    RecordingSubwindow sub;
    HWND hwnd = sub.create(owner, "TEST_DLG");
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(sub.windowHandle(), hwnd);
    EXPECT_EQ(sub.boundAtInitDialog, hwnd);
    EXPECT_EQ(sub.count(WM_INITDIALOG), 1);
    SendMessage(hwnd, WM_TEST_PROBE, 0, 0);
    EXPECT_EQ(sub.count(WM_TEST_PROBE), 1);
}

TEST_F(SubwindowTest, ASubwindowCreatedInsideAnothersInitDialogBindsToo)
{
    RecordingSubwindow outer;
    RecordingSubwindow inner;
    outer.child = &inner;
    HWND outerHandle = outer.create(owner, "TEST_DLG");
    ASSERT_NE(outerHandle, 0);
    ASSERT_NE(outer.childHandle, 0);
    EXPECT_NE(outer.childHandle, outerHandle);
    EXPECT_EQ(inner.windowHandle(), outer.childHandle);
    EXPECT_EQ(inner.boundAtInitDialog, outer.childHandle);
    // Each window's messages reach its own object afterwards.
    SendMessage(outerHandle, WM_TEST_PROBE, 0, 0);
    SendMessage(inner.windowHandle(), WM_TEST_PROBE, 0, 0);
    SendMessage(inner.windowHandle(), WM_TEST_PROBE, 0, 0);
    EXPECT_EQ(outer.count(WM_TEST_PROBE), 1);
    EXPECT_EQ(inner.count(WM_TEST_PROBE), 2);
}

TEST_F(SubwindowTest, AMessageForNoObjectIsNotHandled)
{
    EXPECT_EQ(Subwindow::MSW_Subwin_Dispatch(owner, WM_TEST_PROBE, 0, 0), 0);
}

TEST_F(SubwindowTest, MissingTemplateLeavesTheObjectUnbound)
{
    RecordingSubwindow sub;
    EXPECT_EQ(sub.create(owner, "NO_SUCH_DLG"), 0);
    EXPECT_EQ(sub.windowHandle(), 0);
    sub.destroy();  // nothing to destroy
}

TEST_F(SubwindowTest, DestroyTakesTheDialogAwayAndTwiceIsHarmless)
{
    RecordingSubwindow sub;
    HWND hwnd = sub.create(owner, "TEST_DLG");
    sub.destroy();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(sub.windowHandle(), 0);
    sub.destroy();
    // It can be created again, as a component bar is when shown again.
    EXPECT_NE(sub.create(owner, "TEST_DLG"), 0);
}

}  // namespace
