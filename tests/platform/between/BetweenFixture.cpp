/*
 * Gives each test a session of its own, with a private runtime folder, a server and further
 * programs started as peers. SetUp must prepare the folder and the environment before it launches
 * the server, and join the session before it creates the test's window. Peers inherit that
 * environment, and their ids are kept so that they can be ended whatever the test did. TearDown
 * ends the peers, then the layer, then the server, and reads the server's log before it removes
 * the folder. All waiting is done by polling against a steady clock.
 */
#include "BetweenFixture.h"

#include "layer/Layer.h"
#include "layer/LayerState.h"
#include "platform/Api.h"
#include "session/ServerLauncher.h"
#include "session/ServerSession.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace between {

std::vector<HWND> BetweenTest::s_acks;

namespace {

// A window procedure has no fixture object to reach, which is why the acknowledgements go to a
// static vector. PeerAck brings the peer's handle in wParam, whereas PeerHello is recorded under
// the receiving window's own handle.
LRESULT driverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PeerNest:
        return answerNest(hwnd, wParam, lParam);
    case PeerAck:
        BetweenTest::s_acks.push_back(wParam);
        return 1;
    case PeerHello:
        BetweenTest::s_acks.push_back(hwnd);
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// WNOHANG keeps waitpid from blocking, so the wait can end at the limit. A successful call also
// reaps the child, leaving no zombie behind.
bool waitForExit(pid_t pid, int waitMs)
{
    const auto start = Clock::now();
    while (millisecondsSince(start) < waitMs) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

int millisecondsSince(Clock::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void BetweenTest::SetUp()
{
    LayerTest::SetUp();
    // This has to be a writable array, as mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/nubrik-between-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_runtime = folder;
    ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("NUBRIK_BACKEND", "headless", 1);
    ::setenv("NUBRIK_SESSION_LINGER_MS", "500", 1);
    ::setenv("NUBRIK_SESSION_HUNG_MS", "2000", 1);
    ::setenv("NUBRIK_SESSION_LOG", (m_runtime + "/server.log").c_str(), 1);
    // The vector is static and outlives each test, so the entries of the one before must go.
    s_acks.clear();
    ASSERT_TRUE(session::launchServer(NUBRIK_SESSION_SERVER));
    ASSERT_TRUE(platform::joinSession(platform::SessionServer::Started));
    auto* joined = dynamic_cast<platform::ServerSession*>(platform::layer().session.get());
    ASSERT_NE(joined, nullptr);
    m_server = static_cast<pid_t>(joined->serverPid());

    WNDCLASS wc;
    wc.lpfnWndProc = driverProc;
    wc.lpszClassName = "BetweenDriver";
    ASSERT_NE(RegisterClass(&wc), 0);
    m_window = CreateWindow("BetweenDriver", "Driver", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
    ASSERT_NE(m_window, 0);
}

void BetweenTest::TearDown()
{
    for (pid_t pid : m_peers) {
        ::kill(pid, SIGKILL);
        // SIGKILL also ends a peer that is deliberately hung and would not answer a request to
        // close.
        waitForExit(pid, 5000);
    }
    platform::shutdownLayer();
    // The id is still 0 when SetUp stopped early, and kill with 0 would signal the whole process
    // group, the test included.
    if (m_server > 0)
        ::kill(m_server, SIGTERM);
    // A sanitizer build's server reports its faults in its log.
    std::ifstream log(m_runtime + "/server.log");
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.find("Sanitizer"), std::string::npos) << line;
    std::error_code ignored;
    std::filesystem::remove_all(m_runtime, ignored);
    LayerTest::TearDown();
}

BetweenTest::Peer BetweenTest::startPeer(const std::string& className, bool hidden)
{
    std::string program = BETWEEN_PEER;
    std::vector<std::string> words { program, className, className };
    if (hidden)
        words.push_back("hidden");
    // The pointers lead into the strings of words, so that vector must be complete before this
    // loop and must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    Peer peer;
    if (::posix_spawn(&peer.pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return peer;
    }
    // Noted before the wait for its window, so that TearDown ends the peer even if no window ever
    // appears.
    m_peers.push_back(peer.pid);
    peer.window = waitForWindow(className.c_str(), nullptr);
    EXPECT_NE(peer.window, 0) << "the peer's window did not appear";
    return peer;
}

HWND BetweenTest::waitForWindow(const char* className, const char* title, int waitMs)
{
    HWND found = 0;
    eventually([&] { return (found = FindWindow(className, title)) != 0; }, waitMs);
    return found;
}

bool BetweenTest::waitForPosted(MSG* msg, HWND hwnd, UINT first, UINT last, int waitMs)
{
    return eventually([&] { return PeekMessage(msg, hwnd, first, last, PM_REMOVE) != FALSE; }, waitMs);
}

bool BetweenTest::eventually(const std::function<bool()>& condition, int waitMs)
{
    const auto start = Clock::now();
    do {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (millisecondsSince(start) < waitMs);
    // A last check after the time is up catches a condition that became true during the final
    // sleep.
    return condition();
}

}  // namespace between
