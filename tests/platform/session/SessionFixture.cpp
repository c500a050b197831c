/*
 * Gives each test a temporary runtime folder and environment, and the means to run other programs
 * as forked children. Connections made through connect note their server's id, and TearDown stops
 * those servers before it reads their log and deletes the folder. A serving child reports its
 * window through a pipe, answers calls until WM_QUIT is posted to it, and is then collected by its
 * exit code.
 */
#include "SessionFixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sessiontest {

Pipe::Pipe()
{
    int ends[2];
    // Forked children inherit both ends, but a program started with exec, such as the session
    // server, does not keep them open.
    if (::pipe2(ends, O_CLOEXEC) == 0) {
        m_read = ends[0];
        m_write = ends[1];
    }
}

Pipe::~Pipe()
{
    ::close(m_read);
    ::close(m_write);
}

void Pipe::put(uint32_t word)
{
    // A word is far below the size up to which pipe writes are atomic, so words from several
    // children never mix.
    ssize_t written = ::write(m_write, &word, sizeof word);
    (void)written;
}

std::optional<uint32_t> Pipe::take(int waitMs)
{
    pollfd watch { m_read, POLLIN, 0 };
    // The reader holds a write end itself, so a child that dies causes no end of file. Only the
    // wait ends the call then.
    if (::poll(&watch, 1, waitMs) <= 0)
        return std::nullopt;
    uint32_t word = 0;
    if (::read(m_read, &word, sizeof word) != sizeof word)
        return std::nullopt;
    return word;
}

session::CallResult answer(int32_t value)
{
    session::CallResult result;
    result.result = value;
    return result;
}

void SessionTest::SetUp()
{
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char folder[] = "/tmp/nubrik-session-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_runtime = folder;
    ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("NUBRIK_SESSION_LINGER_MS", "2000", 1);
    ::setenv("NUBRIK_SESSION_HUNG_MS", "3000", 1);
    ::setenv("NUBRIK_SESSION_LOG", (m_runtime + "/server.log").c_str(), 1);
    // The server's own parts are tested here: no Program Manager in the
    // registry, except where a test asks for one.
    ::setenv("NUBRIK_SESSION_PROGMAN", "off", 1);
    m_options.serverProgram = NUBRIK_SESSION_SERVER;
}

void SessionTest::TearDown()
{
    for (uint32_t pid : m_servers) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        // A server that has ended already passes at once, so tests may stop or kill theirs.
        EXPECT_TRUE(processGone(pid, 5000)) << "the server did not stop";
    }
    // A sanitizer build's server reports its faults and leaks in its log.
    std::ifstream log(m_runtime + "/server.log");
    // Read only after the servers have ended, since leaks are reported at a process's exit.
    std::string line;
    while (std::getline(log, line))
        EXPECT_EQ(line.find("Sanitizer"), std::string::npos) << line;
    std::error_code ignored;
    std::filesystem::remove_all(m_runtime, ignored);
}

std::unique_ptr<SessionConnection> SessionTest::connect()
{
    auto connection = SessionConnection::open(m_options);
    if (!connection) {
        ADD_FAILURE() << connection.error();
        return nullptr;
    }
    // In a forked child this changes only the child's copy of the set. The test itself must
    // remember a server that only its children joined.
    rememberServer((*connection)->serverPid());
    return std::move(*connection);
}

uint16_t SessionTest::publish(SessionConnection& connection, const std::string& className, const std::string& title,
    uint16_t parent, bool visible)
{
    session::HandleLease lease = connection.leaseHandles(1);
    if (lease.count == 0)
        return 0;
    uint16_t window = lease.first;
    if (!connection.publishWindow(session::PublishWindow { window, parent, visible, className, title }))
        return 0;
    return window;
}

void SessionTest::serveUntilQuit(SessionConnection& connection)
{
    session::PostFilter quit { 0, WM_QUIT_MESSAGE, WM_QUIT_MESSAGE };
    // The loop also ends when the connection is lost, so a child does not outlive a killed server
    // for long.
    while (connection.connected() && !connection.takePosted(quit))
        connection.waitForInput(100);
}

pid_t SessionTest::runPeer(std::function<int()> body)
{
    pid_t child = ::fork();
    if (child == 0) {
        // When body returns, its own locals are already destroyed, so its connection is closed.
        // _exit then skips the exit handlers and the fixture's cleanup, which belong to the
        // parent.
        int code = body();
        ::_exit(code);
    }
    return child;
}

SessionTest::ServingPeer SessionTest::startServingPeer(const std::string& className, Serve serve,
    std::function<void(SessionConnection&)> prepare)
{
    Pipe ready;
    pid_t child = runPeer([&] {
        auto connection = SessionConnection::open(m_options);
        if (!connection) {
            ready.put(0);
            return 1;
        }
        SessionConnection& c = **connection;
        FunctionHandler handler([&](const session::CallRequest& request) { return serve(c, request); });
        // The handler is set before the window is published, so no call can find the window
        // without it. The window is reported before prepare runs, so the caller may not assume
        // that prepare has finished.
        c.setCallHandler(&handler);
        ready.put(publish(c, className, ""));
        if (prepare)
            prepare(c);
        serveUntilQuit(c);
        return 0;
    });
    // The window is 0 when the child could not connect or publish, or did not report in time;
    // callers check for it.
    return ServingPeer { child, static_cast<uint16_t>(ready.take().value_or(0)) };
}

int SessionTest::stopServingPeer(SessionConnection& from, const ServingPeer& peer)
{
    from.postMessage(peer.window, WM_QUIT_MESSAGE, 0, 0);
    return exitCodeOf(peer.pid);
}

int SessionTest::exitCodeOf(pid_t child)
{
    int status = 0;
    // Each child can be collected once; a second call for the same one gives -1.
    if (::waitpid(child, &status, 0) != child)
        return -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

bool SessionTest::processGone(uint32_t pid, int waitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // The server is no child of ours, so once it has ended it may stay a
        // zombie for a while: that counts as gone.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string ignored, state;
        // A missing stat file makes the read fail, which means that the process is gone. With a
        // wait of 0 the loop is never entered and the answer is false.
        if (!(stat >> ignored >> ignored >> state) || state == "Z" || state == "X")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}
