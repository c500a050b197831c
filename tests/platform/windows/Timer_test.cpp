/*
 * Tests timers against a virtual clock that the tests move by hand, so no real time has to pass. A
 * test sets a timer, advances the clock and pumps; the log then tells how many WM_TIMER messages
 * the window's procedure got. Timers with a callback are recorded in a global list instead, and
 * the last tests let GetMessage move the clock itself.
 */
#include "MessageLog.h"
#include "support/LayerTest.h"

namespace {

class TimerTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        MessageLog::registerClass();
        window = createTopLevel();
        headless::pumpMessages();
        MessageLog::instance().clear();
    }
    int timerMessages() const { return MessageLog::instance().count(window, WM_TIMER); }
    HWND window = 0;
};

std::vector<UINT> g_callbackIds;
// A timer callback is a plain function and can't capture, so the ids go to a global that its test
// clears first.
void recordTimer(HWND, UINT, UINT id, DWORD) { g_callbackIds.push_back(id); }

TEST_F(TimerTest, FiresOnTheVirtualClockOnlyWhenDue)
{
    ASSERT_EQ(SetTimer(window, 5, 3000, nullptr), 5);
    headless::advanceClock(2999);
    headless::pumpMessages();
    EXPECT_EQ(timerMessages(), 0);
    // 2999 and 1 make exactly 3000, the first moment at which the timer is due.
    headless::advanceClock(1);
    headless::pumpMessages();
    EXPECT_EQ(timerMessages(), 1);
    EXPECT_EQ(MessageLog::instance().messages().back().wParam, 5);
}

TEST_F(TimerTest, ALateTimerFiresOnceNotOncePerPeriod)
{
    SetTimer(window, 1, 100, nullptr);
    // Ten periods of 100 pass before the pump, yet one message is expected.
    headless::advanceClock(1000);
    headless::pumpMessages();
    EXPECT_EQ(timerMessages(), 1);
}

TEST_F(TimerTest, KilledTimerNeverFires)
{
    SetTimer(window, 1, 100, nullptr);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    headless::advanceClock(500);
    headless::pumpMessages();
    EXPECT_EQ(timerMessages(), 0);
}

TEST_F(TimerTest, DestroyedWindowTakesItsTimersAlong)
{
    SetTimer(window, 1, 100, nullptr);
    DestroyWindow(window);
    headless::advanceClock(500);
    headless::pumpMessages();
    EXPECT_EQ(timerMessages(), 0);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 0);
}

TEST_F(TimerTest, CallbackTimersAreCalledByDispatchMessage)
{
    g_callbackIds.clear();
    // Without a window the requested id 0 isn't used; the returned id must be non-zero. Both
    // timers are due at 50, which gives two callbacks.
    UINT id = SetTimer(0, 0, 50, &recordTimer);
    ASSERT_NE(id, 0);
    SetTimer(window, 9, 50, &recordTimer);
    headless::advanceClock(50);
    headless::pumpMessages();
    EXPECT_EQ(g_callbackIds.size(), 2u);
    EXPECT_EQ(timerMessages(), 0);  // the callback replaces the window's WM_TIMER
}

TEST_F(TimerTest, GetMessageJumpsTheClockToTheNextTimer)
{
    SetTimer(window, 2, 3000, nullptr);
    DWORD before = GetCurrentTime();
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 2);
    // The test never advances the clock, so the difference comes from GetMessage.
    EXPECT_GE(GetCurrentTime() - before, 3000u);
}

}  // namespace

namespace {

TEST_F(TimerTest, AWaitForOneWindowIsNotEndedByAnotherWindowsTimer)
{
    HWND other = createTopLevel();
    SetTimer(other, 1, 100, nullptr);
    SetTimer(window, 2, 3000, nullptr);
    DWORD before = GetCurrentTime();
    MSG msg;
    // The other timer is due at 100 but fails the window filter, so the wait must go on to 3000.
    ASSERT_TRUE(GetMessage(&msg, window, WM_TIMER, WM_TIMER));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_GE(GetCurrentTime() - before, 3000u);
}

}  // namespace
