// Programs of one session finding, calling, posting to and activating each
// other's windows, and sharing atoms and memory.
#include "BetweenFixture.h"

#include "headless/HeadlessBackend.h"
#include "platform/Api.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace between {
namespace {

TEST_F(BetweenTest, FindsAnotherProgramsWindowByClassAndTitle)
{
    Peer peer = startPeer("PeerFinder");
    // The class was registered as "PeerFinder", so this also shows that class names are compared
    // without regard to case.
    EXPECT_EQ(FindWindow("peerfinder", nullptr), peer.window);
    EXPECT_EQ(FindWindow(nullptr, "PeerFinder"), peer.window);
    EXPECT_EQ(FindWindow("PeerFinder", "another title"), 0);
    EXPECT_TRUE(IsWindow(peer.window));
    EXPECT_NE(peer.window, m_window) << "handles are unique in the session";

    char title[64] = "";
    EXPECT_EQ(GetWindowText(peer.window, title, sizeof title), 10);
    EXPECT_STREQ(title, "PeerFinder");
    // Five bytes leave room for four characters and the terminating zero, and the result counts
    // only the characters copied.
    char tiny[5] = "";
    EXPECT_EQ(GetWindowText(peer.window, tiny, sizeof tiny), 4);
    EXPECT_STREQ(tiny, "Peer");
    EXPECT_TRUE(SetWindowText(peer.window, "Renamed"));
    // The new title must be known to the whole session and not just to the peer, because this
    // search starts from the test's process.
    EXPECT_EQ(FindWindow(nullptr, "Renamed"), peer.window);
}

TEST_F(BetweenTest, ASendCarriesSixteenBitsOfWParamAndThirtyTwoOfLParam)
{
    Peer peer = startPeer("PeerEchoer");
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // The peer answers with the sum of both values. The third case shows that wParam is not
    // sign-extended: 0xFFFF + 1 gives 0x10000, where -1 + 1 would give 0. In the last case
    // 0x100000005 is cut to 5, so the answer is 6.
    const Case cases[] = {
        { 2, 40, 42 },
        { 0, -1, -1 },                      // sign-extended on the way back
        { 0xFFFF, 1, 0x10000 },
        { 1, static_cast<LPARAM>(0x100000005LL), 6 },  // only 32 bits of lParam cross
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(peer.window, PeerEcho, c.wParam, c.lParam), c.expected) << c.wParam << " " << c.lParam;
}

TEST_F(BetweenTest, NestedSendsBackAreServedThreeLevelsDeep)
{
    Peer peer = startPeer("PeerNester");
    // peer -> test -> peer -> test -> peer -> test: each answer adds one.
    EXPECT_EQ(SendMessage(peer.window, PeerNest, 5, m_window), 6);
}

TEST_F(BetweenTest, AMessageCarryingAnAddressIsRefusedWithItsFailureValue)
{
    Peer peer = startPeer("PeerList");
    const char* text = "item";
    // The pointer has a meaning in this process only, so the message must not cross. The sender
    // gets -1, the value LB_ADDSTRING has for an error, and a post reports FALSE.
    EXPECT_EQ(SendMessage(peer.window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), -1);
    EXPECT_FALSE(PostMessage(peer.window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    EXPECT_EQ(SendMessage(peer.window, PeerEcho, 1, 1), 2) << "the peer still answers";
}

TEST_F(BetweenTest, ABroadcastReachesEveryTopLevelWindowInCreationOrderHiddenOnesToo)
{
    Peer first = startPeer("PeerServerOne");
    // startPeer() returns only when the window is there, so starting the peers one after the other
    // fixes the creation order that the broadcast is checked against.
    Peer second = startPeer("PeerServerTwo", true);
    // The test's handle travels in wParam to tell each peer where to send its acknowledgement. The
    // test's window is a top-level window as well and comes first, because SetUp created it.
    EXPECT_EQ(SendMessage(HWND_BROADCAST, PeerHello, m_window, 0), 0);
    // Each peer acknowledges with a send back while the broadcast goes on.
    EXPECT_EQ(s_acks, (std::vector<HWND> { m_window, first.window, second.window }));
}

TEST_F(BetweenTest, AHungProgramDelaysABroadcastByTheBoundedWaitAtMost)
{
    Peer hung = startPeer("PeerBusy");
    Peer awake = startPeer("PeerAwake");
    // The busy peer takes the posted message and then nothing for a minute.
    ASSERT_TRUE(PostMessage(hung.window, PeerHang, 0, 0));
    // Gives the peer time to take the message and stop responding before the broadcast begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = Clock::now();
    SendMessage(HWND_BROADCAST, PeerHello, m_window, 0);
    const int waited = millisecondsSince(start);
    // The hung window was created before the awake one, so the awake peer's acknowledgement proves
    // that the broadcast went on after giving up.
    EXPECT_EQ(s_acks, (std::vector<HWND> { m_window, awake.window }));
    // SetUp sets the hung time to 2000 ms. The lower bound shows that the broadcast did wait, and
    // the upper one that it did not wait that long twice.
    EXPECT_GE(waited, 1500);
    EXPECT_LT(waited, 4000);
}

TEST_F(BetweenTest, InASessionTimersRunOnRealTimeWhileTheLoopWaits)
{
    ASSERT_NE(SetTimer(m_window, 7, 150, nullptr), 0u);
    const auto start = Clock::now();
    MSG msg;
    // The filter lets only timer messages through, so the call blocks in the loop until the timer
    // is due.
    ASSERT_GT(GetMessage(&msg, m_window, WM_TIMER, WM_TIMER), 0);
    EXPECT_EQ(msg.wParam, 7);
    // Slightly less than the 150 ms asked for, to allow for rounding in the two clocks.
    EXPECT_GE(millisecondsSince(start), 140);
    KillTimer(m_window, 7);
}

TEST_F(BetweenTest, PostedMessagesAreTakenByWindowAndRangeInOrder)
{
    Peer peer = startPeer("PeerPoster");
    ASSERT_EQ(SendMessage(peer.window, PeerPostBack, 0, m_window), 1);
    MSG msg;
    // The filter takes PostedOther out of the queue ahead of the others, which must stay there
    // untouched and in their own order.
    ASSERT_TRUE(waitForPosted(&msg, m_window, PostedOther, PostedOther));
    EXPECT_EQ(msg.wParam, 2);
    EXPECT_EQ(msg.hwnd, m_window);
    ASSERT_TRUE(waitForPosted(&msg, m_window, PostedFirst, PostedSecond));
    EXPECT_EQ(msg.message, PostedFirst);
    ASSERT_TRUE(waitForPosted(&msg, m_window, PostedFirst, PostedSecond));
    EXPECT_EQ(msg.message, PostedSecond);
    // Each message was taken once, so the full range has nothing left.
    EXPECT_FALSE(PeekMessage(&msg, m_window, PostedFirst, PostedOther, PM_REMOVE));

    // And the other way: a post reaches the peer's loop, which answers it.
    EXPECT_TRUE(PostMessage(peer.window, PeerCross, peer.window, m_window));
    ASSERT_TRUE(waitForPosted(&msg, m_window, PeerReport, PeerReport));
    EXPECT_EQ(msg.lParam, 1007);
    EXPECT_FALSE(PostMessage(0x0FFE, PeerEcho, 0, 0)) << "no program owns that window";
}

TEST_F(BetweenTest, AtomsAndSharedMemoryMeanTheSameInBothPrograms)
{
    Peer peer = startPeer("PeerSharer");
    const ATOM atom = GlobalAddAtom("Nubrik Topic");
    // Atoms made from strings lie from 0xC000 up; lower values stand for integer atoms.
    ASSERT_GE(atom, 0xC000);
    const ATOM answer = static_cast<ATOM>(SendMessage(peer.window, PeerAtom, atom, 0));
    ASSERT_NE(answer, 0);
    char name[64] = "";
    ASSERT_GT(GlobalGetAtomName(answer, name, sizeof name), 0u);
    EXPECT_STREQ(name, "Nubrik Topic seen");
    // The peer made this atom, and the test finds it under another spelling: atom names are
    // compared without regard to case.
    EXPECT_EQ(GlobalFindAtom("NUBRIK TOPIC SEEN"), answer);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 32);
    char* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    std::strcpy(bytes, "[open(calc)]");
    // The block stays locked during the send, so the pointer taken before it must show what the
    // peer writes.
    const HGLOBAL reply = static_cast<HGLOBAL>(SendMessage(peer.window, PeerMemory, block, 0));
    EXPECT_STREQ(bytes, "seen") << "the peer wrote into the same bytes";
    GlobalUnlock(block);
    ASSERT_NE(reply, 0);
    const char* replied = static_cast<const char*>(GlobalLock(reply));
    ASSERT_NE(replied, nullptr);
    EXPECT_STREQ(replied, "[OPEN(CALC)]");
    GlobalUnlock(reply);
    // The peer allocated this block, but the test frees it: either program can release shared
    // memory by its handle. GlobalFree returns 0 on success.
    EXPECT_EQ(GlobalFree(reply), 0);
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST_F(BetweenTest, FocusActivationAndPlacementOfAnotherProgramsWindowAreCarriedOutByIt)
{
    Peer peer = startPeer("PeerFocus");
    ShowWindow(m_window, SW_SHOWNORMAL);
    ASSERT_EQ(GetActiveWindow(), m_window);

    // No waiting follows this call or the ones below, since the change has to be in force when the
    // call returns. GetActiveWindow gives the session's view and PeerState the peer's own, and
    // both must agree.
    SetActiveWindow(peer.window);
    EXPECT_EQ(GetActiveWindow(), peer.window);
    EXPECT_TRUE(SendMessage(peer.window, PeerState, 0, 0) & StateActive);
    SetFocus(peer.window);
    EXPECT_EQ(GetFocus(), peer.window);
    EXPECT_TRUE(SendMessage(peer.window, PeerState, 0, 0) & StateFocused);

    SetActiveWindow(m_window);
    EXPECT_EQ(GetActiveWindow(), m_window);
    EXPECT_FALSE(SendMessage(peer.window, PeerState, 0, 0) & StateActive);

    // SWP_NOACTIVATE leaves the activation as it was just checked, and SWP_NOZORDER makes the 0
    // for the insert position count for nothing.
    ASSERT_TRUE(SetWindowPos(peer.window, 0, 40, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(peer.window, &rect));
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
}

// The session hears where a program's focus ended, not each move, and
// before the call that moved it returns.
TEST_F(BetweenTest, TheFocusAnotherProgramMovedAroundIsKnownWhereItEndedAsTheCallReturns)
{
    Peer peer = startPeer("PeerFocusAround");
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetFocus(peer.window);
    ASSERT_EQ(GetFocus(), peer.window);

    // The wParam picks the route: 0 ends on the second child and 1 ends back on the window. The
    // peer answers with the handle that has the focus at the end, which the session must name as
    // well, without a wait.
    const HWND second = static_cast<HWND>(SendMessage(peer.window, PeerFocusAround, 0, 0));
    ASSERT_NE(second, 0);
    EXPECT_EQ(GetFocus(), second) << "moved to one child and on to the other";
    const HWND back = static_cast<HWND>(SendMessage(peer.window, PeerFocusAround, 1, 0));
    EXPECT_EQ(back, peer.window);
    EXPECT_EQ(GetFocus(), peer.window) << "moved to a child and back to the window";
}

TEST_F(BetweenTest, APeerKilledWhileASendWaitsMakesTheSendReturnZeroAndItsWindowsGo)
{
    Peer peer = startPeer("PeerVictim");
    // The kill has to come from a second thread, because the main one is blocked in SendMessage.
    // The delay lets the send reach the peer first, so that it is truly waiting when the peer
    // dies.
    std::thread killer([pid = peer.pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGKILL);
    });
    const auto start = Clock::now();
    EXPECT_EQ(SendMessage(peer.window, PeerHang, 0, 0), 0);
    killer.join();
    // The limit is below the hung time of 2000 ms, so a send that merely timed out would fail
    // here.
    EXPECT_LT(millisecondsSince(start), 1500) << "the send waited for the hung time, not for the peer's end";
    // The send may return before the session has cleared the dead program's windows, so this is
    // polled.
    EXPECT_TRUE(eventually([&] { return !IsWindow(peer.window); }));
    EXPECT_EQ(FindWindow("PeerVictim", nullptr), 0);
}

TEST_F(BetweenTest, ASendToAHungProgramGivesUpAfterTheBoundedWait)
{
    Peer peer = startPeer("PeerSleeper");
    const auto start = Clock::now();
    EXPECT_EQ(SendMessage(peer.window, PeerHang, 0, 0), 0);
    // Here the peer stays alive, so only the hung time of 2000 ms can end the send.
    const int waited = millisecondsSince(start);
    EXPECT_GE(waited, 1500);
    EXPECT_LT(waited, 4000);
}

TEST_F(BetweenTest, TwoProgramsSendingToEachOtherAtOnceBothGetTheirAnswers)
{
    Peer left = startPeer("PeerLeft");
    Peer right = startPeer("PeerRight");
    // Both peers are told to send to each other, so each may be waiting for an answer while the
    // other's request arrives. If a waiting program did not serve requests, neither would report
    // an answer.
    ASSERT_TRUE(PostMessage(left.window, PeerCross, right.window, m_window));
    ASSERT_TRUE(PostMessage(right.window, PeerCross, left.window, m_window));
    std::vector<std::pair<HWND, LPARAM>> reports;
    MSG msg;
    // Either report may come first, so the order is not checked. A missing one ends the loop when
    // its wait runs out, and the size check then fails.
    while (reports.size() < 2 && waitForPosted(&msg, m_window, PeerReport, PeerReport))
        reports.emplace_back(msg.wParam, msg.lParam);
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports)
        EXPECT_EQ(report.second, 1007) << "window " << report.first;
}

TEST_F(BetweenTest, WhenTheServerIsGoneTheProgramCarriesOnAlone)
{
    Peer peer = startPeer("PeerOrphan");
    // SIGKILL leaves the server no chance to take its leave, so the program must notice the loss
    // by itself.
    ASSERT_EQ(::kill(m_server, SIGKILL), 0);
    EXPECT_TRUE(eventually([&] { return !IsWindow(peer.window); }));
    EXPECT_EQ(SendMessage(peer.window, PeerEcho, 1, 1), 0);
    EXPECT_EQ(FindWindow("PeerOrphan", nullptr), 0);
    // The peer's window is gone from view, but the test's own window must still be found without a
    // server to ask.
    EXPECT_EQ(FindWindow("BetweenDriver", nullptr), m_window);
    // More windows than one leased block holds, each made and destroyed.
    for (int i = 0; i < 600; ++i) {
        HWND window = CreateWindow("BetweenDriver", "Spare", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, 0, 0, 0, nullptr);
        ASSERT_NE(window, 0) << "window " << i;
        DestroyWindow(window);
    }
    // A nest count of 0 sends nothing further, and the answer NotInSend tells that this call did
    // not come from another program.
    EXPECT_EQ(SendMessage(m_window, PeerNest, 0, 0), NotInSend) << "its own windows still answer";
    // Atoms and shareable memory of its own, as a program alone has.
    const ATOM atom = GlobalAddAtom("alone");
    ASSERT_NE(atom, 0);
    char name[16] = "";
    EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 5u);
    EXPECT_STREQ(name, "alone");
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
    EXPECT_NE(GlobalLock(block), nullptr);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(BetweenTest, WinExecStartsAProgramWithItsShowCommandAndReportsFailures)
{
    // Switched off so that WinExec really starts the peer, whose window is awaited below.
    headless::currentBackend()->setRecordsProgramStarts(false);
    const std::string command = std::string(BETWEEN_PEER) + " PeerStarted PeerStarted";
    // A result of 32 or more means success; the failures further down all give smaller codes.
    EXPECT_GE(WinExec(command.c_str(), SW_SHOWMINNOACTIVE), 32u);
    const HWND started = waitForWindow("PeerStarted", nullptr);
    ASSERT_NE(started, 0);
    // The peer shows its window with SW_SHOWNORMAL; the start-up information wins.
    EXPECT_TRUE(eventually([&] { return SendMessage(started, PeerState, 0, 0) & StateVisible; }));
    const LRESULT state = SendMessage(started, PeerState, 0, 0);
    // Minimised and not active is what SW_SHOWMINNOACTIVE asks for, so the command did reach the
    // new program.
    EXPECT_TRUE(state & StateIconic);
    EXPECT_FALSE(state & StateActive);
    // This program was not started by startPeer(), so TearDown does not know its id. It has to be
    // closed here.
    PostMessage(started, WM_CLOSE, 0, 0);
    EXPECT_TRUE(eventually([&] { return !IsWindow(started); }));

    const std::string notRunnable = pathInWindowsDirectory("notes.txt");
    // A valid script without the execute permission gives the access error 5, while the file after
    // it may be executed but is empty, so it gives 11 for a bad format.
    writeFile(notRunnable, "#!/bin/sh\n");
    ::chmod(notRunnable.c_str(), 0644);
    const std::string noFormat = pathInWindowsDirectory("empty-program");
    writeFile(noFormat, "");
    ::chmod(noFormat.c_str(), 0755);
    struct Case {
        std::string commandLine;
        UINT expected;
    };
    // The second and third paths differ in where they break: a missing file in an existing folder
    // gives 2, a missing folder gives 3.
    const Case failures[] = {
        { "no-such-program-anywhere", 2 },
        { pathInWindowsDirectory("missing"), 2 },
        { pathInWindowsDirectory("no-folder/program"), 3 },
        { notRunnable, 5 },
        { noFormat, 11 },
    };
    for (const Case& c : failures)
        EXPECT_EQ(WinExec(c.commandLine.c_str(), SW_SHOWNORMAL), c.expected) << c.commandLine;
}

}  // namespace
}  // namespace between
