/*
 * Checks where windows lie and how large they are: limits on resizing, position messages,
 * coordinate conversion, topmost state, hit testing and the room a menu bar takes. Tests create
 * their own windows and read the result from the rectangles or from the message log. Where a test
 * needs to answer or inspect a message as it is sent, it puts a function in the log's handler. The
 * layer counts no frame or caption, so a window without a menu has a client area as large as
 * itself.
 */
#include "MessageLog.h"
#include "support/LayerTest.h"

namespace {

class GeometryTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
    }
    MessageLog& log() { return MessageLog::instance(); }
};

// A window like the calculator's: fixed width, a minimum height.
std::optional<LRESULT> limitSize(HWND, UINT message, WPARAM, LPARAM lParam)
{
    // Other messages get no answer from here; nullopt says so, while the 0 below is an actual
    // result.
    if (message != WM_GETMINMAXINFO)
        return std::nullopt;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // Equal minimum and maximum fix the width at 240. The maximum height is left as it came, so
    // the height is bounded only from below.
    info->ptMinTrackSize.x = info->ptMaxTrackSize.x = 240;
    info->ptMinTrackSize.y = 180;
    return 0;
}

TEST_F(GeometryTest, UserResizeIsHeldToTheLimitsOfGetMinMaxInfo)
{
    // Installed before the window exists, so the limits are already in force when the size hints
    // are read.
    log().handler = limitSize;
    HWND top = createTopLevel(0, 0, 240, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    headless::SizeLimits hints = headless::sizeHints(top);
    EXPECT_EQ(hints.minWidth, 240);
    EXPECT_EQ(hints.maxWidth, 240);
    EXPECT_EQ(hints.minHeight, 180);
    // Zero stands for no upper limit, as the handler sets none.
    EXPECT_EQ(hints.maxHeight, 0);
    // Asking for 400 x 500 keeps the height and holds the width to 240; 100 x 50 is raised to 240
    // x 180; 240 x 200 is within the limits and passes as it is.
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = { { 400, 500, 240, 500 }, { 100, 50, 240, 180 }, { 240, 200, 240, 200 } };
    for (const Case& c : cases) {
        log().clear();
        headless::resizeByUser(top, c.width, c.height);
        headless::pumpMessages();
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_EQ(r.right - r.left, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom - r.top, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(log().received(top, WM_GETMINMAXINFO));
        // Keeps the last size message, the one that tells the final size.
        const LoggedMessage* size = nullptr;
        for (const LoggedMessage& m : log().messages())
            if (m.message == WM_SIZE)
                size = &m;
        if (c.expectedHeight != 200 || c.width != 240) {
            ASSERT_NE(size, nullptr);
            EXPECT_EQ(size->wParam, SIZE_RESTORED);
            EXPECT_EQ(HIWORD(size->lParam), c.expectedHeight);
        }
    }
}

TEST_F(GeometryTest, MoveWindowSendsPositionMessagesInOrder)
{
    HWND top = createTopLevel(0, 0, 100, 100);
    // The whole list is compared below, so messages from the creation must go first. An extra
    // message fails the test just as a missing one does.
    log().clear();
    MoveWindow(top, 20, 30, 120, 80, FALSE);
    std::vector<UINT> order = log().numbersFor(top);
    std::vector<UINT> wanted { WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE };
    EXPECT_EQ(order, wanted);
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    RECT client;
    GetClientRect(top, &client);
    // With no frame the client area has the full size asked for.
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80);
}

TEST_F(GeometryTest, ChildCoordinatesAreTheParentsClientCoordinates)
{
    HWND top = createTopLevel(100, 50, 200, 150);
    HWND child = createChild(top, 1, 10, 20, 30, 40);
    RECT r;
    GetWindowRect(child, &r);
    // The parent's corner plus the child's offset: 100 + 10 and 50 + 20.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    POINT p { 0, 0 };
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 70);
    // Takes the child's origin from the screen into the parent's client area, which gives back the
    // offset it was created with.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
}

TEST_F(GeometryTest, FrameMetricsAreZeroAndAdjustWindowRectAddsOnlyTheMenuBar)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT plain { 0, 0, 100, 50 };
    AdjustWindowRect(&plain, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(plain.top, 0);
    EXPECT_EQ(plain.left, 0);
    EXPECT_EQ(plain.right, 100);
    RECT withMenu { 0, 0, 100, 50 };
    AdjustWindowRect(&withMenu, WS_OVERLAPPEDWINDOW, TRUE);
    // The bar is added above the client area, so the top goes negative while the sides stay.
    EXPECT_EQ(withMenu.top, -GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(withMenu.right, 100);
}

TEST_F(GeometryTest, TopmostReachesTheSurfaceAndOwnedWindows)
{
    HWND top = createTopLevel(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND owned = CreateWindow(TEST_CLASS, "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, top, 0, 1, nullptr);
    // The two flags make the call ignore the zero position and size, so only the stacking changes.
    // The owned window must follow, or it could end up behind its owner.
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(headless::isTopmost(top));
    EXPECT_TRUE(headless::isTopmost(owned));
    SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(headless::isTopmost(top));
}

TEST_F(GeometryTest, ShowAndHideSendShowWindowAndWindowPosFlags)
{
    HWND top = createTopLevel();
    UINT changingFlags = 0;
    // Records the flags of the latest position change, so each check reads those of the
    // ShowWindow() call just before it.
    log().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING)
            changingFlags = reinterpret_cast<WINDOWPOS*>(lParam)->flags;
        return std::nullopt;
    };
    // The result is the earlier visibility, not success: false for the first show, true for the
    // hide.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(changingFlags & SWP_SHOWWINDOW);
    EXPECT_TRUE(log().received(top, WM_SHOWWINDOW));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_TRUE(changingFlags & SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(top));
}

TEST_F(GeometryTest, HitTestFindsTheDeepestVisibleChild)
{
    HWND top = createTopLevel(100, 100, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND panel = createChild(top, 1, 10, 10, 100, 100);
    HWND button = createChild(panel, 2, 5, 5, 20, 20);
    HWND hidden = createChild(panel, 3, 50, 50, 20, 20, WS_CHILD);
    // The button starts at 100 + 10 + 5 = 115 and is 20 wide, so 118 hits it. The hidden child
    // covers 160 to 179 but is passed over, which leaves the panel at 165.
    EXPECT_EQ(WindowFromPoint(POINT { 118, 118 }), button);
    EXPECT_EQ(WindowFromPoint(POINT { 165, 165 }), panel);
    EXPECT_EQ(WindowFromPoint(POINT { 250, 250 }), top);
    EXPECT_EQ(WindowFromPoint(POINT { 5, 5 }), 0);
    // This call takes the panel's client coordinates and does not skip hidden children: 55 lies
    // within 50 to 69.
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT { 55, 55 }), hidden);
}

}  // namespace

namespace {

TEST_F(GeometryTest, MenuBarTakesTheTopOfTheWindowsArea)
{
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "&File");
    HWND top = CreateWindow(TEST_CLASS, "", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, 0, bar, 1, nullptr);
    const int barHeight = GetSystemMetrics(SM_CYMENU);
    ASSERT_GT(barHeight, 0);
    RECT client;
    GetClientRect(top, &client);
    // The window keeps its height of 150; the bar's share comes off the client area, whose origin
    // moves down by as much.
    EXPECT_EQ(client.bottom, 150 - barHeight);
    POINT origin { 0, 0 };
    ClientToScreen(top, &origin);
    EXPECT_EQ(origin.y, 10 + barHeight);
    // Without the bar the window keeps its rectangle and the client grows.
    log().clear();
    // The bar is detached before it is destroyed, so the window never refers to a menu that is
    // gone.
    SetMenu(top, 0);
    DestroyMenu(bar);
    GetClientRect(top, &client);
    EXPECT_EQ(client.bottom, 150);
    const LoggedMessage* size = nullptr;
    for (const LoggedMessage& m : log().messages())
        if (m.message == WM_SIZE)
            size = &m;
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(HIWORD(size->lParam), 150);
}

}  // namespace
