/*
 * Tests how messages are sent, posted, filtered, ordered and waited for. The fixture makes two
 * top-level windows and a child of the first, drains what their creation queued and empties the
 * shared log, so a test sees just its own traffic. Some tests read the queue directly with
 * PeekMessage or GetMessage, while others pump it and ask the log what the window procedure
 * received. A handler set on the log lets a test answer a message or run code inside its delivery.
 */
#include "MessageLog.h"
#include "support/LayerTest.h"

namespace {

class MessageLoopTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
        window = createTopLevel();
        other = createTopLevel();
        child = createChild(window, 1, 0, 0, 20, 20);
        // Pumping has to come before the clear: messages still queued from creation would
        // otherwise be logged during the test.
        headless::pumpMessages();
        MessageLog::instance().clear();
    }
    HWND window = 0;
    HWND other = 0;
    HWND child = 0;
};

TEST_F(MessageLoopTest, SendMessageCallsTheProcedureAndReturnsItsResult)
{
    // The handler adds both parameters, so 40 and 2 must come back from SendMessage as 42; other
    // messages keep their default processing.
    MessageLog::instance().handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam) + lParam;
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(window, WM_USER, 40, 2), 42);
}

TEST_F(MessageLoopTest, PostedMessagesComeOutInOrder)
{
    PostMessage(window, WM_USER + 1, 1, 10);
    PostMessage(other, WM_USER + 2, 2, 20);
    PostMessage(0, WM_USER + 3, 3, 30);
    MSG msg;
    std::vector<UINT> order;
    // Window 0 means no window filter, so the message posted to no window at all is found as well,
    // in its place as third.
    while (PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE))
        order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT> { WM_USER + 1, WM_USER + 2, WM_USER + 3 }));
}

TEST_F(MessageLoopTest, FiltersSelectByWindowAndRange)
{
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(child, WM_USER + 2, 0, 0);
    PostMessage(other, WM_USER + 3, 0, 0);
    PostMessage(window, WM_COMMAND, 5, 0);
    struct Case {
        HWND hwnd;
        UINT first, last;
        UINT expected;  // 0: nothing
    } cases[] = {
        { other, 0, 0, WM_USER + 3 },
        { window, WM_COMMAND, WM_COMMAND, WM_COMMAND },
        { child, 0, 0, WM_USER + 2 },
        { window, WM_USER + 5, WM_USER + 9, 0 },
    };
    for (const Case& c : cases) {
        MSG msg;
        // PM_NOREMOVE leaves the four posted messages in place, so the cases don't depend on each
        // other. A range of 0 to 0 means no range filter.
        BOOL found = PeekMessage(&msg, c.hwnd, c.first, c.last, PM_NOREMOVE);
        EXPECT_EQ(found != FALSE, c.expected != 0) << c.expected;
        if (found) {
            EXPECT_EQ(msg.message, c.expected);
        }
    }
    // A window filter takes the window's children too.
    MSG msg;
    // The range leaves out WM_COMMAND, and the message for the other window doesn't match, so what
    // remains is WM_USER + 1 for the window and then WM_USER + 2 for its child.
    ASSERT_TRUE(PeekMessage(&msg, window, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&msg, window, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child);
}

TEST_F(MessageLoopTest, NoRemoveLeavesTheMessageQueued)
{
    PostMessage(window, WM_USER, 7, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7);
    // The peek above took the one copy, so a second removal must find nothing.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageLoopTest, QuitEndsTheLoopWithItsExitCode)
{
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    int dispatched = 0;
    // GetMessage returns 0 when it fetches WM_QUIT, so the body doesn't run for it; msg still
    // holds the quit message with the exit code in wParam.
    while (GetMessage(&msg, 0, 0, 0)) {
        DispatchMessage(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    // The quit request is taken first; what was posted stays for a later loop.
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageLoopTest, PostedBeforeInputBeforePaintBeforeTimer)
{
    ShowWindow(window, SW_SHOWNA);
    headless::pumpMessages();
    SetTimer(window, 1, 10, nullptr);
    // Moving the clock 20 past a period of 10 makes the timer due before the loop starts. All four
    // kinds are then pending together, set up in nearly the reverse of the expected order, so the
    // result shows priority and not order of arrival.
    headless::advanceClock(20);
    InvalidateRect(window, nullptr, TRUE);
    headless::click(window, POINT { 5, 5 });
    PostMessage(window, WM_USER, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    // Mouse moves are left out and equal neighbours are folded into one, so the paints of parent
    // and child count as a single WM_PAINT.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // The child under the painted parent paints right after it.
        if (msg.message != WM_MOUSEMOVE && (order.empty() || order.back() != msg.message))
            order.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT> { WM_USER, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT, WM_TIMER }));
}

TEST_F(MessageLoopTest, BroadcastReachesEveryTopLevelWindowButNoChild)
{
    SendMessage(HWND_BROADCAST, WM_USER + 9, 1, 2);
    MessageLog& log = MessageLog::instance();
    EXPECT_TRUE(log.received(window, WM_USER + 9));
    EXPECT_TRUE(log.received(other, WM_USER + 9));
    EXPECT_FALSE(log.received(child, WM_USER + 9));
    // Clearing separates the sent broadcast from the posted one, which reaches the windows only
    // through the pump.
    log.clear();
    PostMessage(HWND_BROADCAST, WM_USER + 8, 0, 0);
    headless::pumpMessages();
    EXPECT_TRUE(log.received(window, WM_USER + 8));
    EXPECT_TRUE(log.received(other, WM_USER + 8));
}

TEST_F(MessageLoopTest, NestedLoopsJustCallGetMessageAgain)
{
    // The outer message's handler runs a loop of its own until a reply comes.
    int innerSeen = 0;
    // The handler is entered again while its first call is still running: the outer call posts
    // WM_USER + 2, and the inner DispatchMessage brings that message back here, where it is
    // counted. The inner loop then breaks and the outer message returns 0, so the count ends at 1.
    MessageLog::instance().handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER + 1) {
            PostMessage(hwnd, WM_USER + 2, 0, 0);
            MSG msg;
            while (GetMessage(&msg, 0, 0, 0)) {
                DispatchMessage(&msg);
                if (msg.message == WM_USER + 2)
                    break;
            }
            return 0;
        }
        if (message == WM_USER + 2)
            ++innerSeen;
        return std::nullopt;
    };
    PostMessage(window, WM_USER + 1, 0, 0);
    headless::pumpMessages();
    EXPECT_EQ(innerSeen, 1);
}

TEST_F(MessageLoopTest, GetMessageWithoutInputOrTimersFailsLoudly)
{
    // The death test runs the statement in a child process and looks for the text in its error
    // output, so the test program itself survives.
    EXPECT_DEATH(
        {
            MSG msg;
            GetMessage(&msg, 0, 0, 0);
        },
        "waits for input");
}

TEST_F(MessageLoopTest, IdleHandlerGivesInputWhileGetMessageWaits)
{
    int calls = 0;
    // The queue is empty when GetMessage starts, so the message can only come from this handler.
    // One call must be enough, since the wait ends once something is posted.
    headless::setIdleHandler([&] {
        ++calls;
        PostMessage(window, WM_USER + 4, 0, 0);
        return true;
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
