// A call tells its receiver which program sent it, and a program hears when
// a program it watches has ended, with real processes.
#include "SessionFixture.h"

#include <chrono>
#include <csignal>
#include <unistd.h>

using namespace sessiontest;
using session::CallRequest;

namespace {

constexpr uint16_t ASK_SENDER = 0x0401;

// The programs reported ended within the wait, in order.
std::vector<uint32_t> endedWithin(SessionConnection& connection, int waitMs)
{
    // The loop runs for the whole wait even after a report has come in, so a program reported
    // twice appears twice in the result. A test that expects one report therefore also proves that
    // no second one followed.
    std::vector<uint32_t> ended;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        connection.waitForInput(20);
        // One wake may find several reports queued, so they are all taken before the next wait.
        while (std::optional<uint32_t> pid = connection.takeEndedProgram())
            ended.push_back(*pid);
    }
    return ended;
}

}

TEST_F(SessionTest, ACallCarriesTheProcessIdOfItsSender)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    ServingPeer peer = startServingPeer("Receiver", [](SessionConnection& c, const CallRequest&) {
        // The peer sends back the sender it sees as the call's result, so the id it was given can
        // be compared here with this process's own.
        return answer(static_cast<int32_t>(c.senderOfServedCall()));
    });
    ASSERT_NE(peer.window, 0);
    EXPECT_EQ(connection->sendMessage(peer.window, ASK_SENDER, 0, 0), ::getpid());
    EXPECT_EQ(connection->senderOfServedCall(), 0u) << "this program serves no call";
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}

TEST_F(SessionTest, AWatchedProgramThatIsKilledIsReportedOnce)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    ServingPeer watched = startServingPeer("Locker", [](SessionConnection&, const CallRequest&) { return answer(0); });
    ServingPeer other = startServingPeer("Bystander", [](SessionConnection&, const CallRequest&) { return answer(0); });
    ASSERT_NE(watched.window, 0);
    ASSERT_NE(other.window, 0);
    connection->watchProgram(static_cast<uint32_t>(watched.pid));
    connection->watchProgram(static_cast<uint32_t>(watched.pid)); // asked twice, told once
    EXPECT_TRUE(endedWithin(*connection, 100).empty()) << "it still runs";

    EXPECT_EQ(stopServingPeer(*connection, other), 0);
    // By now the bystander has been waited for, so its end is certain. An empty list means that
    // its end was not reported, not that the test looked too early.
    EXPECT_TRUE(endedWithin(*connection, 100).empty()) << "an unwatched program ended";

    ::kill(watched.pid, SIGKILL);
    // A death by signal gives 128 plus the signal's number, so SIGKILL (9) gives 137. This also
    // waits for the process, so the 500 ms below need only cover the report.
    EXPECT_EQ(exitCodeOf(watched.pid), 128 + SIGKILL);
    EXPECT_EQ(endedWithin(*connection, 500), std::vector<uint32_t> { static_cast<uint32_t>(watched.pid) });
}

TEST_F(SessionTest, WatchingAProgramThatHasNoConnectionReportsItEndedAtOnce)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    ServingPeer gone = startServingPeer("Gone", [](SessionConnection&, const CallRequest&) { return answer(0); });
    ASSERT_NE(gone.window, 0);
    EXPECT_EQ(stopServingPeer(*connection, gone), 0);
    // Its window goes when the server has seen its connection close.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The child's exit and the server's notice of it are separate events. Watching before the
    // window is gone could take the path of a program still connected, which the test above covers
    // already.
    while (connection->queryWindow(gone.window).alive && std::chrono::steady_clock::now() < deadline)
        connection->waitForInput(10);
    connection->watchProgram(static_cast<uint32_t>(gone.pid));
    std::vector<uint32_t> ended = endedWithin(*connection, 200);
    EXPECT_EQ(ended, std::vector<uint32_t> { static_cast<uint32_t>(gone.pid) });
}
