// The Program Manager that the session server starts with the session: a
// program that joins finds its window at once, it does not keep the session
// alive, and a session whose Program Manager cannot serve goes on without
// it and says so once.
#include "SessionFixture.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace sessiontest;

namespace {

constexpr const char* WithoutOne = "the session goes on without a Program Manager";

// The processes whose parent is pid.
std::set<uint32_t> childrenOf(uint32_t pid)
{
    std::set<uint32_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // "pid (name) state ppid …": the name may hold blanks and brackets.
        size_t nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos)
            continue;
        std::istringstream rest(text.substr(nameEnd + 1));
        std::string state;
        uint32_t parent = 0;
        if (rest >> state >> parent && parent == pid && state != "Z")
            children.insert(static_cast<uint32_t>(std::stoul(entry->d_name)));
    }
    ::closedir(proc);
    return children;
}

int64_t millisSince(std::chrono::steady_clock::time_point start)
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

class ProgmanStartTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ::unsetenv("NUBRIK_SESSION_PROGMAN");
        ::setenv("NUBRIK_SESSION_LINGER_MS", "300", 1);
        ::setenv("NUBRIK_SESSION_PROGMAN_WAIT_MS", "2000", 1);
        // The Program Manager's folders, should anything be written.
        ::setenv("XDG_CONFIG_HOME", (m_runtime + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_runtime + "/data").c_str(), 1);
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        for (const char* name : { "NUBRIK_SESSION_PROGMAN", "NUBRIK_SESSION_PROGMAN_WAIT_MS", "XDG_CONFIG_HOME",
                 "XDG_DATA_HOME" })
            ::unsetenv(name);
    }

    // The lines of the server's log that tell of a session without a
    // Program Manager, once the server has had a moment to write them.
    int linesWithoutOne(int settleMs = 200) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        std::ifstream log(m_runtime + "/server.log");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(WithoutOne) != std::string::npos;
        return count;
    }

    // The Program Manager's window and process, as a program of the session sees them.
    static uint16_t progmanWindow(SessionConnection& connection)
    {
        return connection.findWindow(std::string("Progman"), std::nullopt);
    }
};

TEST_F(ProgmanStartTest, TheFirstProgramFindsTheProgramManagerAsSoonAsItHasJoined)
{
    std::unique_ptr<SessionConnection> program = connect();
    ASSERT_TRUE(program);
    const uint16_t window = progmanWindow(*program);
    ASSERT_NE(window, 0) << "the join was answered before the Program Manager was there";
    session::WindowInfo info = program->queryWindow(window);
    EXPECT_FALSE(info.visible);
    EXPECT_EQ(info.parent, 0);
    EXPECT_EQ(childrenOf(program->serverPid()), std::set<uint32_t> { info.ownerPid })
        << "started by the session server itself, and only once";

    // A second program of the same session finds the same one.
    std::unique_ptr<SessionConnection> second = connect();
    ASSERT_TRUE(second);
    EXPECT_EQ(progmanWindow(*second), window);
    EXPECT_EQ(linesWithoutOne(0), 0);
}

TEST_F(ProgmanStartTest, TenProgramsJoiningANewSessionAtOnceAllFindOneProgramManager)
{
    constexpr int programs = 10;
    Pipe go, found, done;
    std::vector<pid_t> children;
    for (int i = 0; i < programs; ++i) {
        children.push_back(runPeer([&] {
            if (!go.take())
                return 2;
            auto connection = SessionConnection::open(m_options);
            if (!connection) {
                found.put(0);
                return 1;
            }
            const uint16_t window = progmanWindow(**connection);
            found.put(window ? (*connection)->queryWindow(window).ownerPid : 0);
            done.take(10000);
            return 0;
        }));
    }
    for (int i = 0; i < programs; ++i)
        go.put(1);
    std::set<uint32_t> owners;
    for (int i = 0; i < programs; ++i) {
        std::optional<uint32_t> owner = found.take();
        ASSERT_TRUE(owner.has_value());
        owners.insert(*owner);
    }
    std::unique_ptr<SessionConnection> watcher = connect();
    for (int i = 0; i < programs; ++i)
        done.put(1);
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);
    EXPECT_EQ(owners.size(), 1u) << "one Program Manager for the whole session";
    EXPECT_EQ(owners.count(0), 0u) << "a program was answered before the Program Manager was there";
    ASSERT_TRUE(watcher);
    EXPECT_EQ(childrenOf(watcher->serverPid()), owners);
}

TEST_F(ProgmanStartTest, TheSessionEndsAfterTheLastProgramAndTakesTheProgramManagerWithIt)
{
    std::unique_ptr<SessionConnection> program = connect();
    ASSERT_TRUE(program);
    const uint32_t server = program->serverPid();
    const uint32_t progman = program->queryWindow(progmanWindow(*program)).ownerPid;
    ASSERT_NE(progman, 0u);

    auto left = std::chrono::steady_clock::now();
    program.reset();
    // The linger time (300 ms) and a little: the Program Manager keeps no
    // session alive, and does not linger itself.
    EXPECT_TRUE(processGone(server, 2000)) << "the session stayed for its Program Manager";
    EXPECT_LT(millisSince(left), 2000);
    EXPECT_TRUE(processGone(progman, 500)) << "a stray Program Manager";
    m_servers.clear();
}

TEST_F(ProgmanStartTest, AProgramManagerThatDiesIsNotStartedAgainAndTheSessionGoesOn)
{
    std::unique_ptr<SessionConnection> program = connect();
    ASSERT_TRUE(program);
    const uint32_t progman = program->queryWindow(progmanWindow(*program)).ownerPid;
    ASSERT_NE(progman, 0u);
    ASSERT_EQ(::kill(static_cast<pid_t>(progman), SIGKILL), 0);
    ASSERT_TRUE(processGone(progman, 2000));

    EXPECT_EQ(linesWithoutOne(300), 1);
    EXPECT_EQ(progmanWindow(*program), 0) << "its window went with it";
    EXPECT_TRUE(childrenOf(program->serverPid()).empty()) << "started again";
    auto joining = std::chrono::steady_clock::now();
    std::unique_ptr<SessionConnection> later = connect();
    ASSERT_TRUE(later);
    EXPECT_LT(millisSince(joining), 1000) << "a later program waited for a Program Manager that is gone";
    EXPECT_EQ(progmanWindow(*later), 0);
    EXPECT_EQ(linesWithoutOne(), 1);
}

// A Program Manager that cannot serve keeps no program out for longer than
// the wait (2 s here), and the session tells of it once.
struct FailingProgman {
    const char* what;
    const char* script;  // the program's text; null: no such program
};

void PrintTo(const FailingProgman& failing, std::ostream* out) { *out << failing.what; }

class ProgmanFailureTest : public ProgmanStartTest, public ::testing::WithParamInterface<FailingProgman> { };

TEST_P(ProgmanFailureTest, TheSessionGoesOnWithoutItAndSaysSoOnce)
{
    const std::string program = m_runtime + "/fake-progman";
    if (GetParam().script) {
        std::ofstream(program) << GetParam().script;
        ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
    }
    ::setenv("NUBRIK_SESSION_PROGMAN", program.c_str(), 1);

    auto joining = std::chrono::steady_clock::now();
    std::unique_ptr<SessionConnection> first = connect();
    ASSERT_TRUE(first);
    EXPECT_LT(millisSince(joining), 3500);
    EXPECT_EQ(progmanWindow(*first), 0);
    const uint32_t server = first->serverPid();
    const std::set<uint32_t> started = childrenOf(server);

    joining = std::chrono::steady_clock::now();
    std::unique_ptr<SessionConnection> second = connect();
    ASSERT_TRUE(second);
    EXPECT_LT(millisSince(joining), 1000) << "the second program waited again";
    EXPECT_EQ(linesWithoutOne(), 1);

    first.reset();
    second.reset();
    EXPECT_TRUE(processGone(server, 3000));
    for (uint32_t child : started)
        EXPECT_TRUE(processGone(child, 500)) << "a Program Manager that never registered was left running";
    m_servers.clear();
}

INSTANTIATE_TEST_SUITE_P(Failures, ProgmanFailureTest,
    ::testing::Values(FailingProgman { "Missing", nullptr }, FailingProgman { "EndsAtOnce", "#!/bin/sh\nexit 3\n" },
        FailingProgman { "NeverRegisters", "#!/bin/sh\nexec sleep 30\n" }),
    [](const ::testing::TestParamInfo<FailingProgman>& info) { return std::string(info.param.what); });

}
