/*
 * Checks how programs come to a session server through SessionConnection::open: many at once,
 * after the server was killed, after it left by itself, with starting forbidden, and with an unfit
 * folder. The server's process id tells whether two programs share a server or a new one was
 * started. The fixture gives each test an empty runtime folder, so no server is there when a test
 * begins.
 */
#include "SessionFixture.h"

#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace sessiontest;

TEST_F(SessionTest, TenProgramsStartingAtOnceShareOneServer)
{
    constexpr int programs = 10;
    // The first pipe holds the children back until all are forked, the second brings back their
    // server ids, and the third keeps their connections open until every id is in. Without the
    // third, an early child could leave before a late one has joined.
    Pipe go, servers, done;
    std::vector<pid_t> children;
    for (int i = 0; i < programs; ++i) {
        children.push_back(runPeer([&] {
            if (!go.take())
                return 2;
            auto connection = SessionConnection::open(m_options);
            // A failed join still sends a word, so the parent can count on one word per child.
            servers.put(connection ? (*connection)->serverPid() : 0);
            done.take(10000);
            return connection ? 0 : 1;
        }));
    }
    for (int i = 0; i < programs; ++i)
        go.put(1);

    std::set<uint32_t> seen;
    for (int i = 0; i < programs; ++i) {
        std::optional<uint32_t> pid = servers.take();
        ASSERT_TRUE(pid.has_value());
        seen.insert(*pid);
        rememberServer(*pid);
    }
    for (int i = 0; i < programs; ++i)
        done.put(1);
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.count(0), 0u);
}

TEST_F(SessionTest, AServerThatWasKilledIsReplacedByTheNextProgram)
{
    auto first = connect();
    ASSERT_TRUE(first);
    uint32_t killed = first->serverPid();
    ASSERT_EQ(::kill(static_cast<pid_t>(killed), SIGKILL), 0);
    // The kill only asks for the end. Waiting for it keeps the next steps from meeting a server
    // that is still dying.
    ASSERT_TRUE(processGone(killed, 2000));

    // The old connection notices and fails quietly; its socket file is stale.
    EXPECT_EQ(first->findWindow(std::string("Any"), std::nullopt), 0);
    EXPECT_FALSE(first->connected());

    auto second = connect();
    ASSERT_TRUE(second);
    EXPECT_NE(second->serverPid(), killed);
    EXPECT_NE(publish(*second, "Vesk's Calculator", "Nubrik"), 0);
}

TEST_F(SessionTest, TheServerLeavesAfterTheLastProgramAndIsStartedAgain)
{
    ::setenv("NUBRIK_SESSION_LINGER_MS", "100", 1);
    uint32_t firstServer;
    {
        auto connection = connect();
        ASSERT_TRUE(connection);
        // The id is kept outside the block because the connection closes at the block's end, and
        // only then can the linger time of 100 ms run out.
        firstServer = connection->serverPid();
    }
    EXPECT_TRUE(processGone(firstServer, 3000)) << "the server stayed after its last program";

    auto again = connect();
    ASSERT_TRUE(again);
    EXPECT_NE(again->serverPid(), firstServer);
}

TEST_F(SessionTest, WithoutAServerAndNoStartTheProgramIsAlone)
{
    m_options.start = session::StartServer::Never;
    auto connection = SessionConnection::open(m_options);
    EXPECT_FALSE(connection.ok());
}

TEST_F(SessionTest, AFolderOpenToOthersIsRefused)
{
    std::string folder = m_runtime + "/nubrik";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    // The mode given to mkdir is cut by the umask: with 022, 0777 becomes 0755. Setting it again
    // makes the folder writable to others under any umask.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    auto connection = SessionConnection::open(m_options);
    ASSERT_FALSE(connection.ok());
    // The text is checked too, so that a failure for some other reason does not pass as the
    // refusal.
    EXPECT_NE(connection.error().find("open to other users"), std::string::npos) << connection.error();
}
