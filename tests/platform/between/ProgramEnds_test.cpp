// A window locked by another program, as the installer's demonstration
// locks the calculator, is unlocked when that program ends: the window
// learns who sent the lock and asks to hear of its end. The test's window
// follows the calculator's rule; its lockers are between_peer programs.
#include "BetweenFixture.h"

#include "platform/Api.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace between {
namespace {

// The window's state, as its procedure keeps it.
struct LockedWindow {
    WORD lock = 0;
    DWORD holder = 0;
    int commandsRun = 0;
    std::vector<DWORD> lockSenders;
    std::vector<DWORD> endNotices;
};
LockedWindow g_state;

// The calculator's rule: the lock's holder is the program that sent it; a
// notice that the holder ended lifts the lock, any other changes nothing.
LRESULT lockedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (wParam == LockCommand) {
            g_state.lock = LOWORD(lParam);
            g_state.holder = g_state.lock ? GetSendingProgram() : 0;
            g_state.lockSenders.push_back(GetSendingProgram());
            if (g_state.holder)
                NotifyWhenProgramEnds(hwnd, g_state.holder);
            return 0;
        }
        if (!g_state.lock)
            ++g_state.commandsRun;
        return 0;
    case WM_PROGRAMENDED:
        g_state.endNotices.push_back(static_cast<DWORD>(lParam));
        if (g_state.lock && static_cast<DWORD>(lParam) == g_state.holder)
            g_state.lock = 0;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class ProgramEndTest : public BetweenTest {
protected:
    void SetUp() override
    {
        BetweenTest::SetUp();
        g_state = LockedWindow {};
        WNDCLASS wc;
        wc.lpfnWndProc = lockedProc;
        wc.lpszClassName = "LockedWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        m_locked = CreateWindow("LockedWindow", "Locked", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        ASSERT_NE(m_locked, 0);
    }

    void lockFrom(const Peer& peer, WORD value) { SendMessage(peer.window, PeerLock, m_locked, value); }

    // A command the user gives: true when it ran.
    bool commandRuns()
    {
        const int before = g_state.commandsRun;
        SendMessage(m_locked, WM_COMMAND, 11, 0);
        return g_state.commandsRun > before;
    }

    // TearDown reaps it.
    static void kill(const Peer& peer) { ::kill(peer.pid, SIGKILL); }

    // Runs the message loop until the condition holds.
    static bool pumpUntil(const std::function<bool()>& condition, int waitMs = 5000)
    {
        return eventually([&] {
            MSG msg;
            while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            return condition();
        }, waitMs);
    }

    static bool noticeCame(const Peer& peer)
    {
        for (DWORD program : g_state.endNotices) {
            if (program == static_cast<DWORD>(peer.pid))
                return true;
        }
        return false;
    }

    HWND m_locked = 0;
};

TEST_F(ProgramEndTest, ALockWhoseHolderIsKilledIsLiftedAndALaterLockWorksAsBefore)
{
    Peer locker = startPeer("Locker");
    lockFrom(locker, 1);
    ASSERT_EQ(g_state.lock, 1);
    EXPECT_EQ(g_state.lockSenders, (std::vector<DWORD> { static_cast<DWORD>(locker.pid) }));
    EXPECT_FALSE(commandRuns());

    kill(locker);
    EXPECT_TRUE(pumpUntil([] { return g_state.lock == 0; })) << "the lock stayed after its holder was killed";
    EXPECT_EQ(g_state.endNotices, (std::vector<DWORD> { static_cast<DWORD>(locker.pid) }));
    EXPECT_TRUE(commandRuns());

    Peer next = startPeer("NextLocker");
    lockFrom(next, 1);
    EXPECT_EQ(g_state.lock, 1);
    EXPECT_FALSE(commandRuns());
    lockFrom(next, 0);
    EXPECT_TRUE(commandRuns());
}

TEST_F(ProgramEndTest, AHolderThatUnlockedAndThenEndsChangesNothing)
{
    Peer locker = startPeer("Locker");
    lockFrom(locker, 1);
    lockFrom(locker, 0);
    // A lock of the program's own: nothing but its own unlock lifts it.
    SendMessage(m_locked, WM_COMMAND, LockCommand, 1);
    EXPECT_EQ(g_state.lockSenders.back(), 0u) << "a message of the program's own has no other sender";

    SendMessage(locker.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return noticeCame(locker); })) << "no notice of the end came";
    EXPECT_EQ(g_state.lock, 1);
    EXPECT_FALSE(commandRuns());
}

TEST_F(ProgramEndTest, TheEndOfAnotherProgramLeavesTheLockOfItsHolder)
{
    Peer first = startPeer("FirstLocker");
    Peer holder = startPeer("Holder");
    lockFrom(first, 1);
    lockFrom(holder, 1);  // the later lock's sender holds it now
    ASSERT_EQ(g_state.holder, static_cast<DWORD>(holder.pid));

    kill(first);
    EXPECT_TRUE(pumpUntil([&] { return noticeCame(first); })) << "no notice of the first locker's end came";
    EXPECT_EQ(g_state.lock, 1) << "a program that no longer held the lock lifted it";
    EXPECT_FALSE(commandRuns());

    kill(holder);
    EXPECT_TRUE(pumpUntil([] { return g_state.lock == 0; }));
    EXPECT_TRUE(commandRuns());
}

TEST_F(ProgramEndTest, TheSenderIsKnownOnlyWhileItsMessageIsServed)
{
    Peer locker = startPeer("Locker");
    lockFrom(locker, 1);
    EXPECT_EQ(GetSendingProgram(), 0u) << "outside a window procedure no message is served";
    EXPECT_FALSE(NotifyWhenProgramEnds(m_locked, 0)) << "this program never ends for itself";
    EXPECT_FALSE(NotifyWhenProgramEnds(locker.window, static_cast<DWORD>(locker.pid)))
        << "only a window of this program can be told";
}

#ifdef NUBRIK_CALCULATOR
// The real calculator, started alone in the test's session with a Windows
// folder of its own; ended by its Exit command when it takes commands.
class CalculatorLockTest : public ProgramEndTest {
protected:
    void TearDown() override
    {
        if (m_calculator > 0) {
            ::kill(m_calculator, SIGKILL);
            ::waitpid(m_calculator, nullptr, 0);
        }
        ProgramEndTest::TearDown();
    }

    HWND startCalculator()
    {
        const std::string windows = m_runtime + "/windows";
        std::filesystem::create_directory(windows);
        std::ofstream(windows + "/win.ini") << "[Nubrik]\nPath=" << windows << "\n";
        std::vector<std::string> environment { "WINDIR=" + windows };
        for (char** entry = environ; *entry; ++entry) {
            if (std::string(*entry).rfind("WINDIR=", 0) != 0)
                environment.push_back(*entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = NUBRIK_CALCULATOR;
        char* argv[] = { program.data(), nullptr };
        if (::posix_spawn(&m_calculator, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            return 0;
        return waitForWindow("Nubrik", "Vesk's Nubrik", 10000);
    }

    // The Exit command: the calculator closes unless it is locked.
    static bool exitCloses(HWND calculator)
    {
        SendMessage(calculator, WM_COMMAND, 19, 0);
        return eventually([&] { return !IsWindow(calculator); }, 200);
    }

    pid_t m_calculator = 0;
};

TEST_F(CalculatorLockTest, TheCalculatorLockedByAKilledProgramTakesCommandsAgain)
{
    const HWND calculator = startCalculator();
    ASSERT_NE(calculator, 0) << "the calculator's window did not appear";
    Peer installer = startPeer("Installer");
    SendMessage(installer.window, PeerLock, calculator, 1);
    EXPECT_FALSE(exitCloses(calculator)) << "the lock did not hold";

    kill(installer);
    EXPECT_TRUE(eventually([&] { return exitCloses(calculator); }, 5000))
        << "the calculator stayed locked after the program that locked it was killed";
}
#endif

}  // namespace
}  // namespace between
