/*
 * Tests how windows are created, found, related to each other, closed and destroyed. The fixture
 * only installs the layer and registers the class; each test makes its own windows. Message order
 * is read from the shared log, which also holds creation messages until a test clears it. Handlers
 * set on the log refuse a creation or a close, or look at the state of the windows in the middle
 * of a message. Return values and IsWindow show whether a handle is still valid.
 */
#include "MessageLog.h"
#include "support/LayerTest.h"

#include <algorithm>

namespace {

class WindowLifecycleTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
    }
    MessageLog& log() { return MessageLog::instance(); }
};

// Keeps the order and the repeats of the messages and drops the rest, so a test can check a
// sequence without fixing what else comes in between.
std::vector<UINT> onlyThese(const std::vector<UINT>& all, std::initializer_list<UINT> wanted)
{
    std::vector<UINT> out;
    for (UINT m : all) {
        if (std::find(wanted.begin(), wanted.end(), m) != wanted.end())
            out.push_back(m);
    }
    return out;
}

TEST_F(WindowLifecycleTest, CreationMessagesReachTheClassProcedureBeforeCreateWindowReturns)
{
    int marker = 0;
    void* seenParam = nullptr;
    log().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // In WM_CREATE lParam points to the CREATESTRUCT, whose lpCreateParams is the last
        // argument of CreateWindow. For other messages lParam means something else, so the cast
        // must stay behind this check.
        if (message == WM_CREATE)
            seenParam = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        return std::nullopt;
    };
    HWND hwnd = CreateWindow(TEST_CLASS, "Title", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, 0, 0, 1, &marker);
    ASSERT_NE(hwnd, 0);
    std::vector<UINT> order = onlyThese(log().numbersFor(hwnd), { WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE });
    EXPECT_EQ(order, (std::vector<UINT> { WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE }));
    EXPECT_EQ(seenParam, &marker);
    const LoggedMessage& size = *std::find_if(log().messages().begin(), log().messages().end(),
                                              [](const LoggedMessage& m) { return m.message == WM_SIZE; });
    // WM_SIZE packs the width into the low word and the height into the high word, here 300 and
    // 200.
    EXPECT_EQ(LOWORD(size.lParam), 300);
    EXPECT_EQ(HIWORD(size.lParam), 200);
    char title[16];
    GetWindowText(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Title");
}

TEST_F(WindowLifecycleTest, ChildGetsNoMinMaxQuery)
{
    HWND top = createTopLevel();
    log().clear();
    HWND child = createChild(top, 7, 5, 5, 50, 20);
    ASSERT_NE(child, 0);
    EXPECT_FALSE(log().received(child, WM_GETMINMAXINFO));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetWindowLong(child, GWL_ID), 7);
}

TEST_F(WindowLifecycleTest, RefusedCreationLeavesNoWindow)
{
    struct Case {
        UINT message;
        // The two messages refuse in different ways: WM_NCCREATE with 0, WM_CREATE with -1.
        LRESULT refusal;
    } cases[] = { { WM_NCCREATE, 0 }, { WM_CREATE, -1 } };
    for (const Case& c : cases) {
        HWND refused = 0;
        log().handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == c.message) {
                // CreateWindow returns 0 on refusal, so the handle has to be caught here to check
                // later that it is no longer a window.
                refused = hwnd;
                return c.refusal;
            }
            return std::nullopt;
        };
        EXPECT_EQ(createTopLevel(), 0) << c.message;
        EXPECT_NE(refused, 0);
        EXPECT_FALSE(IsWindow(refused)) << c.message;
    }
}

TEST_F(WindowLifecycleTest, UnknownClassOrParentFails)
{
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 1, nullptr), 0);
    // No window with the handle 0x1234 was made in this test, so the child has no valid parent.
    EXPECT_EQ(createChild(0x1234, 1, 0, 0, 10, 10), 0);
}

TEST_F(WindowLifecycleTest, DestroyOrderIsParentFirstThenChildrenThenNcDestroyUpwards)
{
    HWND top = createTopLevel();
    HWND child = createChild(top, 1, 0, 0, 10, 10);
    HWND grandchild = createChild(child, 2, 0, 0, 5, 5);
    // Without WS_CHILD the parent argument makes top the owner of this popup, not its parent. An
    // owned window is destroyed completely before its owner gets WM_DESTROY.
    HWND owned = CreateWindow(TEST_CLASS, "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, top, 0, 1, nullptr);
    log().clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> seen;
    for (const LoggedMessage& m : log().messages()) {
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            seen.emplace_back(m.hwnd, m.message);
    }
    // WM_DESTROY travels down from top to grandchild, and WM_NCDESTROY comes back up, so each
    // parent outlasts its children.
    std::vector<std::pair<HWND, UINT>> expected {
        { owned, WM_DESTROY },      { owned, WM_NCDESTROY },      { top, WM_DESTROY },
        { child, WM_DESTROY },      { grandchild, WM_DESTROY },   { grandchild, WM_NCDESTROY },
        { child, WM_NCDESTROY },    { top, WM_NCDESTROY },
    };
    EXPECT_EQ(seen, expected);
    for (HWND h : { top, child, grandchild, owned })
        EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(headless::surfaceExists(top));
}

TEST_F(WindowLifecycleTest, WindowIsStillThereDuringItsDestroyMessage)
{
    HWND top = createTopLevel();
    HWND child = createChild(top, 1, 0, 0, 10, 10);
    bool childAliveInParentDestroy = false;
    log().handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Both handles are tested inside the parent's WM_DESTROY, since after DestroyWindow
        // returns neither exists any more.
        if (hwnd == top && message == WM_DESTROY)
            childAliveInParentDestroy = IsWindow(child) && IsWindow(top);
        return std::nullopt;
    };
    DestroyWindow(top);
    EXPECT_TRUE(childAliveInParentDestroy);
}

TEST_F(WindowLifecycleTest, DestroyingTwiceIsHarmless)
{
    HWND top = createTopLevel();
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_FALSE(DestroyWindow(0));
}

TEST_F(WindowLifecycleTest, MessagesForADestroyedWindowAreDropped)
{
    HWND top = createTopLevel();
    // This message is still queued when the window goes, so the peek below also shows that
    // destruction empties the queue of it.
    ASSERT_TRUE(PostMessage(top, WM_USER + 1, 0, 0));
    DestroyWindow(top);
    // Creation and destruction were logged as well; after this clear, an empty log means that no
    // later message reached the procedure.
    log().clear();
    EXPECT_FALSE(PostMessage(top, WM_USER + 2, 0, 0));
    EXPECT_EQ(SendMessage(top, WM_USER + 3, 0, 0), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_TRUE(log().messages().empty());
}

TEST_F(WindowLifecycleTest, ANewWindowNeverGetsTheHandleOfOneJustDestroyed)
{
    HWND first = createTopLevel();
    DestroyWindow(first);
    // A single try could miss a handle that is reused a little later, so 50 windows are made and
    // destroyed in turn.
    for (int i = 0; i < 50; ++i) {
        HWND next = createTopLevel();
        ASSERT_NE(next, first);
        DestroyWindow(next);
    }
}

TEST_F(WindowLifecycleTest, CloseByDefaultDestroysTheWindow)
{
    HWND top = createTopLevel();
    headless::closeByUser(top);
    // The close request runs through the default processing: WM_SYSCOMMAND leads to WM_CLOSE, and
    // that destroys the window.
    headless::pumpMessages();
    EXPECT_TRUE(log().received(top, WM_SYSCOMMAND));
    EXPECT_TRUE(log().received(top, WM_CLOSE));
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowLifecycleTest, RefusedCloseKeepsTheWindow)
{
    HWND top = createTopLevel();
    // Answering WM_CLOSE with 0 keeps it from DefWindowProc, which would destroy the window.
    log().handler = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE)
            return 0;
        return std::nullopt;
    };
    SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(WindowLifecycleTest, VisibleStyleShowsAndActivatesTheNewWindow)
{
    HWND top = createTopLevel(10, 10, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(WindowLifecycleTest, ChildrenKeepCreationOrderAmongSiblings)
{
    HWND top = createTopLevel();
    HWND a = createChild(top, 1, 0, 0, 10, 10);
    HWND b = createChild(top, 2, 0, 0, 10, 10);
    HWND c = createChild(top, 3, 0, 0, 10, 10);
    // GW_CHILD gives the first child, and each new sibling goes to the end, so the walk is a, b, c
    // and then 0.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_TRUE(IsChild(top, c));
    EXPECT_FALSE(IsChild(a, b));
}

TEST_F(WindowLifecycleTest, FindWindowMatchesClassWithoutCaseAndTitleExactly)
{
    HWND top = CreateWindow(TEST_CLASS, "Vesk's Nubrik", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 1, nullptr);
    EXPECT_EQ(FindWindow("coretestwindow", "Vesk's Nubrik"), top);
    // A null title or class matches any, so one criterion is enough to find the window.
    EXPECT_EQ(FindWindow(TEST_CLASS, nullptr), top);
    EXPECT_EQ(FindWindow(nullptr, "Vesk's Nubrik"), top);
    EXPECT_EQ(FindWindow(TEST_CLASS, "vesk's nubrik"), 0);
    DestroyWindow(top);
    EXPECT_EQ(FindWindow(TEST_CLASS, nullptr), 0);
}

TEST_F(WindowLifecycleTest, ShutdownDestroysEverythingAndTheLayerInstallsAgain)
{
    HWND top = createTopLevel();
    // Installing again while a layer is present takes the old one down together with its windows.
    headless::install();
    EXPECT_FALSE(IsWindow(top));
    // The class went with the old layer: registering again must work.
    MessageLog::registerClass();
    EXPECT_NE(createTopLevel(), 0);
}

}  // namespace
