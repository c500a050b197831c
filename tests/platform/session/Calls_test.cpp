/*
 * Exercises calls and posted messages between programs of one session, with the test as one
 * program and peer processes as the others. A peer publishes a window and answers calls through a
 * handler; the test sends to that window and serves incoming calls through its own handler while
 * it waits. The cases cover nesting, crossing sends, whole transfer of values, dead and hung
 * receivers, and the order of the posted queue. Where two sides must meet at a set moment, a Pipe
 * releases the peer and brings its result back.
 */
#include "SessionFixture.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <thread>

using namespace sessiontest;
using session::CallRequest;
using session::CallResult;
using session::CallStatus;

namespace {

constexpr uint16_t LEVEL_ONE = 0x0401;
constexpr uint16_t LEVEL_TWO = 0x0402;
constexpr uint16_t LEVEL_THREE = 0x0403;

// Uses the steady clock, so a change of the system time cannot upset the limits checked with it.
int64_t millisSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}

// The peer answers level one by sending level two back, and the test answers that by sending level
// three, so each side serves a call while its own send is open. The sum shows that each answer
// reached its own caller: 3, then 20 + 3 = 23, then 100 + 23 = 123.
TEST_F(SessionTest, ASendIsAnsweredWithNestedSendsBackThreeLevelsDeep)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    // Published before the peer starts, because the peer's handler sends to this handle.
    uint16_t mine = publish(*connection, "Installer", "Install");
    ServingPeer peer = startServingPeer("Vesk's Calculator", [&](SessionConnection& c, const CallRequest& r) {
        if (r.message == LEVEL_ONE)
            return answer(100 + c.sendMessage(mine, LEVEL_TWO, 0, 0));
        // An unexpected message yields -5, which would show up as a wrong sum.
        return answer(r.message == LEVEL_THREE ? 3 : -5);
    });
    ASSERT_NE(peer.window, 0);

    int levelTwoSeen = 0;
    FunctionHandler handler([&](const CallRequest& r) {
        ++levelTwoSeen;
        return answer(r.message == LEVEL_TWO ? 20 + connection->sendMessage(peer.window, LEVEL_THREE, 0, 0) : 0);
    });
    // Must be set before the send below, since level two arrives while that send is waiting.
    connection->setCallHandler(&handler);
    EXPECT_EQ(connection->sendMessage(peer.window, LEVEL_ONE, 0, 0), 123);
    EXPECT_EQ(levelTwoSeen, 1);
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}

TEST_F(SessionTest, TwoProgramsSendingToEachOtherAtOnceBothGetTheirAnswers)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Left", "");
    Pipe go, theirResult;
    // The 100 ms keep each handler busy long enough for the two sends to overlap.
    auto slowly = [](int32_t value) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return answer(value);
    };
    ServingPeer peer = startServingPeer("Right", [&](SessionConnection&, const CallRequest&) { return slowly(7); },
        [&](SessionConnection& c) {
            // Holds the peer's send back until the test is ready to send too.
            go.take();
            theirResult.put(static_cast<uint32_t>(c.sendMessage(mine, 0x0400, 0, 0)));
        });
    ASSERT_NE(peer.window, 0);
    FunctionHandler handler([&](const CallRequest&) { return slowly(9); });
    connection->setCallHandler(&handler);

    go.put(1);
    auto start = std::chrono::steady_clock::now();
    // While this waits for 7, the peer's call may arrive and be answered with 9 from inside it.
    EXPECT_EQ(connection->sendMessage(peer.window, 0x0400, 0, 0), 7);
    // Their call may still be on its way: keep serving until their answer
    // comes back through the pipe.
    std::optional<uint32_t> result;
    while (!result && connection->connected() && millisSince(start) < 5000) {
        connection->waitForInput(20);
        result = theirResult.take(0);
    }
    EXPECT_EQ(result, 9u);
    // Well below the 3 s hung time, so two programs that merely waited each other out would fail
    // here.
    EXPECT_LT(millisSince(start), 2000);
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}

TEST_F(SessionTest, ResultsAndTextCrossWhole)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    ServingPeer peer = startServingPeer("Echo", [](SessionConnection&, const CallRequest& r) {
        CallResult result = answer(r.lParam);
        result.text = "echo: " + r.text;
        // wParam goes into the last value, so the check with 0xFFFF below shows that all 16 bits
        // survive both directions.
        result.values = { 1, 2, 3, r.wParam };
        return result;
    });
    ASSERT_NE(peer.window, 0);

    // The ends of the 32-bit range and -1 would expose a lost sign or a cut to 16 bits.
    for (int32_t value : { 0, 1, -1, INT32_MIN, INT32_MAX })
        EXPECT_EQ(connection->sendMessage(peer.window, 0x0400, 0, value), value);
    CallRequest request;
    request.window = peer.window;
    request.wParam = 0xFFFF;
    request.text = "Vesk's Applications";
    CallResult result = connection->call(request);
    EXPECT_EQ(result.status, CallStatus::Done);
    EXPECT_EQ(result.text, "echo: Vesk's Applications");
    EXPECT_EQ(result.values[3], 0xFFFF);

    CallRequest nowhere;
    // No program published this handle, so the call fails with a status of its own instead of
    // waiting for an answer.
    nowhere.window = 0x0A00;
    EXPECT_EQ(connection->call(nowhere).status, CallStatus::NoWindow);
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}

TEST_F(SessionTest, APeerKilledWhileASendWaitsFailsTheSendAtOnce)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    // The handler kills its own process after the call was delivered and before any answer, so the
    // return is not reached.
    ServingPeer peer = startServingPeer("Doomed", [](SessionConnection&, const CallRequest&) {
        ::raise(SIGKILL);
        return answer(1);
    });
    ASSERT_NE(peer.window, 0);

    auto start = std::chrono::steady_clock::now();
    CallRequest request;
    request.window = peer.window;
    EXPECT_EQ(connection->call(request).status, CallStatus::PeerGone);
    EXPECT_LT(millisSince(start), 1000) << "the hung time is 3 s; a dead peer must not wait for it";
    // A death by signal is reported as 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(exitCodeOf(peer.pid), 128 + SIGKILL);

    EXPECT_FALSE(connection->queryWindow(peer.window).alive);
    EXPECT_EQ(connection->findWindow(std::string("Doomed"), std::nullopt), 0);
    // sendMessage has no status to return, so a send to the vanished window simply gives 0.
    EXPECT_EQ(connection->sendMessage(peer.window, 0x0400, 0, 0), 0);
}

TEST_F(SessionTest, AProgramThatTakesNoMessagesCountsAsHung)
{
    ::setenv("NUBRIK_SESSION_HUNG_MS", "400", 1);
    // The shorter hung time is in the environment before the connection is opened.
    auto connection = connect();
    ASSERT_TRUE(connection);
    ServingPeer peer = startServingPeer("Sleepy",
        [](SessionConnection& c, const CallRequest& r) {
            // A long handler that keeps taking messages (a dialog's loop) is waited for.
            if (r.message == 0x0402) {
                auto start = std::chrono::steady_clock::now();
                // 1200 ms is three times the hung time set above, so the answer 5 arrives only if
                // taking messages counts as a sign of life.
                while (millisSince(start) < 1200)
                    c.waitForInput(20);
                return answer(5);
            }
            return answer(42);
        },
        [](SessionConnection&) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
    ASSERT_NE(peer.window, 0);

    auto start = std::chrono::steady_clock::now();
    CallRequest request;
    request.window = peer.window;
    request.message = 0x0401;
    EXPECT_EQ(connection->call(request).status, CallStatus::Hung);
    int64_t waited = millisSince(start);
    // The call should give up after about 400 ms. The lower limit leaves room for timing, and the
    // upper one lies below the 1500 ms the peer sleeps, so an ordinary late answer cannot pass for
    // it.
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 1300);

    // Once it takes messages again, its late answer to the hung call is
    // dropped and new calls get their own answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_EQ(connection->sendMessage(peer.window, 0x0401, 0, 0), 42);
    EXPECT_EQ(connection->sendMessage(peer.window, 0x0402, 0, 0), 5);
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}

TEST_F(SessionTest, PostedMessagesQueueInOrderAndAreTakenByFilter)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t first = publish(*connection, "Client", "");
    uint16_t second = publish(*connection, "Client", "Other");
    pid_t peer = runPeer([&] {
        auto other = SessionConnection::open(m_options);
        if (!other)
            return 1;
        SessionConnection& c = **other;
        // Posts in this order, stopping at the first failure. The last post goes to a handle
        // nobody published and must be refused.
        bool posted = c.postMessage(first, 0x03E4, 1, 10) && c.postMessage(second, 0x03E1, 2, 20)
            && c.postMessage(first, 0x03E1, 3, 30) && !c.postMessage(0x0A00, 0x03E1, 0, 0);
        return posted ? 0 : 1;
    });
    EXPECT_EQ(exitCodeOf(peer), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits for the message posted last; the two before it are then in the queue as well. Keep
    // leaves it there for the take below.
    while (!connection->takePosted({ first, 0x03E1, 0x03E1 }, session::Removal::Keep)
        && std::chrono::steady_clock::now() < deadline)
        connection->waitForInput(20);

    // The filter reaches past two older messages: one for the same window with another number, and
    // one with the same number for the other window.
    auto terminate = connection->takePosted({ first, 0x03E1, 0x03E1 });
    ASSERT_TRUE(terminate);
    EXPECT_EQ(terminate->wParam, 3);
    EXPECT_EQ(terminate->lParam, 30);
    // A message range of 0 to 0 accepts any message for the window. Keep leaves this one for the
    // unfiltered takes that follow.
    auto forSecond = connection->takePosted({ second, 0, 0 }, session::Removal::Keep);
    ASSERT_TRUE(forSecond);
    EXPECT_EQ(forSecond->wParam, 2);
    auto next = connection->takePosted();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->wParam, 1) << "the rest stay in the order they were posted";
    next = connection->takePosted();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->wParam, 2);
    EXPECT_FALSE(connection->takePosted());
}

// A question the server answers by itself (the focus, here) may be asked
// from anywhere in a program, in the middle of painting too: a call from
// another program that arrives meanwhile waits for the program's loop, and
// no window procedure runs inside the question.
TEST_F(SessionTest, ACallArrivingWhileTheProgramAsksTheFocusWaitsForItsLoop)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Asker", "");
    Pipe go, theirResult;
    ServingPeer peer = startServingPeer("Sender", [&](SessionConnection&, const CallRequest&) { return answer(0); },
        [&](SessionConnection& c) {
            go.take();
            theirResult.put(static_cast<uint32_t>(c.sendMessage(mine, 0x0400, 0, 0)));
        });
    ASSERT_NE(peer.window, 0);
    bool asking = false;
    int served = 0, servedWhileAsking = 0;
    // Counts the calls in total and those that ran during the question, so the test can tell a
    // late call from one served too early.
    FunctionHandler handler([&](const CallRequest&) {
        ++served;
        servedWhileAsking += asking ? 1 : 0;
        return answer(42);
    });
    connection->setCallHandler(&handler);

    go.put(1);
    // The call is on its way once the socket has something to read.
    pollfd watch { connection->socket(), POLLIN, 0 };
    // Without this wait the question could be over before the call arrived, and the test would
    // prove nothing.
    ASSERT_EQ(::poll(&watch, 1, 5000), 1);
    asking = true;
    // The answer does not matter here; what counts is the wait for it while a call is already
    // pending.
    connection->focus();
    asking = false;
    EXPECT_EQ(servedWhileAsking, 0);

    auto start = std::chrono::steady_clock::now();
    std::optional<uint32_t> result;
    while (!result && connection->connected() && millisSince(start) < 5000) {
        connection->waitForInput(20);
        result = theirResult.take(0);
    }
    EXPECT_EQ(result, 42u);
    // The held call is neither lost nor served twice.
    EXPECT_EQ(served, 1);
    EXPECT_EQ(stopServingPeer(*connection, peer), 0);
}
