// Tests of the session with real processes: each test gets its own runtime
// folder (so its own server), and runs its other programs as forked
// children that report back through pipes and their exit codes.
#pragma once

#include "session/SessionConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>

namespace sessiontest {

using session::SessionConnection;

// A one-way pipe of 32-bit words between a test and one of its children.
class Pipe {
public:
    Pipe();
    ~Pipe();
    void put(uint32_t word);
    // The next word, or nullopt when none came within the wait.
    std::optional<uint32_t> take(int waitMs = 5000);

private:
    int m_read { -1 };
    int m_write { -1 };
};

// Answers calls with a function of the test's.
class FunctionHandler : public session::CallHandler {
public:
    explicit FunctionHandler(std::function<session::CallResult(const session::CallRequest&)> serve)
        : m_serve(std::move(serve)) { }
    session::CallResult serveCall(const session::CallRequest& request) override { return m_serve(request); }

private:
    std::function<session::CallResult(const session::CallRequest&)> m_serve;
};

session::CallResult answer(int32_t value);

constexpr uint16_t WM_QUIT_MESSAGE = 0x0012;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection of this process or of a child (a child calls it after fork).
    std::unique_ptr<SessionConnection> connect();
    // Leases handles and publishes a top-level window; returns its handle.
    static uint16_t publish(SessionConnection& connection, const std::string& className, const std::string& title,
        uint16_t parent = 0, bool visible = true);
    // Serves calls until a WM_QUIT is posted to the program.
    static void serveUntilQuit(SessionConnection& connection);

    // Runs body in a child process; its result is the child's exit code.
    pid_t runPeer(std::function<int()> body);

    // A child program with one published window that serves calls with
    // serve until a WM_QUIT is posted to it; before it serves, it runs
    // prepare (when given).
    struct ServingPeer {
        pid_t pid = 0;
        uint16_t window = 0;
    };
    using Serve = std::function<session::CallResult(SessionConnection&, const session::CallRequest&)>;
    ServingPeer startServingPeer(const std::string& className, Serve serve,
        std::function<void(SessionConnection&)> prepare = {});
    // Posts the WM_QUIT and returns the child's exit code.
    static int stopServingPeer(SessionConnection& from, const ServingPeer& peer);
    static int exitCodeOf(pid_t child);

    // The server's process is not the test's child: it is stopped in TearDown.
    void rememberServer(uint32_t pid) { m_servers.insert(pid); }
    static bool processGone(uint32_t pid, int waitMs);

    std::string m_runtime;
    session::ConnectOptions m_options;
    std::set<uint32_t> m_servers;
};

}
