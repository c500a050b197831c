/*
 * Talks to the session server below the level of SessionConnection, through a raw socket and
 * hand-made packets, to see how it treats peers that do not belong or do not behave. rawConnect
 * opens the socket, ask returns a decoded reply, and sendAndWatch reduces the reaction to an
 * Outcome. Each test also keeps an ordinary connection open and checks at the end that it still
 * works, because a bad peer must cost nobody else the session.
 */
#include "SessionFixture.h"
#include "session/PacketSocket.h"
#include "session/SessionAddress.h"
#include "session/Wire.h"

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sessiontest;
using namespace session;
using session::CallRequest;

namespace {

// An empty descriptor means the connection failed. SOCK_SEQPACKET keeps packet boundaries, so one
// send arrives as one packet.
UniqueFd rawConnect(const std::string& path)
{
    UniqueFd socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the address was zeroed, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return UniqueFd();
    return socket;
}

// What the server does with a packet: answer it, or close the connection.
enum class Outcome { Answered, Closed, Silent };

// The server's answer to one request on a raw connection.
std::optional<Message> ask(int socket, const Message& request)
{
    // An empty result covers a failed send, two seconds of silence, a closed connection and a
    // reply that does not decode.
    if (sendPacket(socket, wire::encode(1, request)) != SendState::Sent)
        return std::nullopt;
    pollfd watch { socket, POLLIN, 0 };
    if (::poll(&watch, 1, 2000) <= 0)
        return std::nullopt;
    Received in = receivePacket(socket);
    if (in.state != ReceiveState::Received)
        return std::nullopt;
    Result<wire::Envelope> envelope = wire::decode(in.packet.bytes);
    return envelope ? std::optional<Message>(envelope->body) : std::nullopt;
}

// A send that fails counts as Closed, since the server may hang up before the packet gets through.
// A hang-up also wakes poll, so it takes the receive to tell an answer from a close. Silent costs
// the full two seconds.
Outcome sendAndWatch(int socket, std::span<const uint8_t> packet)
{
    if (sendPacket(socket, packet) != SendState::Sent)
        return Outcome::Closed;
    pollfd watch { socket, POLLIN, 0 };
    if (::poll(&watch, 1, 2000) <= 0)
        return Outcome::Silent;
    Received in = receivePacket(socket);
    return in.state == ReceiveState::Received ? Outcome::Answered : Outcome::Closed;
}

}

TEST_F(SessionTest, AnotherUserIsRefusedByThePeerCheck)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    Result<SessionAddress> address = sessionAddress();
    ASSERT_TRUE(address.ok());
    // Open the folder and the socket to everyone, so that only the server's
    // own check of the peer stands in the other user's way.
    ASSERT_EQ(::chmod(m_runtime.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(address->folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(address->socketPath.c_str(), 0777), 0);

    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    // The exit code names the stage reached: 3 could not change user, 2 could not connect, 1 was
    // not turned away, 0 was refused after connecting.
    pid_t stranger = runPeer([&] {
        // The group goes first, because after giving up root the process may no longer change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 3;
        UniqueFd socket = rawConnect(address->socketPath);
        if (!socket)
            return 2; // the folder kept it out: the check was not reached
        std::vector<uint8_t> hello = wire::encode(1, Hello {});
        Outcome outcome = sendAndWatch(socket.get(), hello);
        return outcome == Outcome::Closed ? 0 : 1;
    });
    EXPECT_EQ(exitCodeOf(stranger), 0);
    EXPECT_NE(publish(*connection, "Still", "here"), 0) << "the server carries on";
}

TEST_F(SessionTest, APeerThatBreaksTheProtocolLosesItsConnectionAndNoOneElseDoes)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Survivor", "");
    Result<SessionAddress> address = sessionAddress();
    ASSERT_TRUE(address.ok());

    std::vector<uint8_t> hello = wire::encode(1, Hello {});
    std::vector<uint8_t> garbage { 1, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    std::vector<uint8_t> oversized(wire::MaxPacket + 100, 0);
    std::vector<uint8_t> replyKind = wire::encode(2, ValueReply { 1 });
    std::vector<uint8_t> stolenCall = wire::encode(3, CallDone {});
    // greetFirst says whether a valid Hello comes before the packet, so that its refusal is due to
    // the packet and not to a missing greeting.
    struct Case {
        const char* what;
        bool greetFirst;
        std::vector<uint8_t> packet;
        Outcome expected;
    };
    std::vector<Case> cases {
        { "anything before Hello", false, wire::encode(1, GetFocus {}), Outcome::Closed },
        { "an unknown kind", true, garbage, Outcome::Closed },
        { "an oversized packet", true, oversized, Outcome::Closed },
        { "a message only the server sends", true, replyKind, Outcome::Closed },
        { "an empty packet", true, {}, Outcome::Closed },
        // An answer to a call that was never forwarded to it is dropped, not fatal.
        { "an answer to no call", true, stolenCall, Outcome::Silent },
    };
    // Each case gets a new connection, since most of them end with the server closing it.
    for (const Case& c : cases) {
        UniqueFd socket = rawConnect(address->socketPath);
        ASSERT_TRUE(socket) << c.what;
        if (c.greetFirst) {
            ASSERT_EQ(sendAndWatch(socket.get(), hello), Outcome::Answered) << c.what;
        }
        EXPECT_EQ(sendAndWatch(socket.get(), c.packet), c.expected) << c.what;
    }
    EXPECT_TRUE(connection->queryWindow(mine).alive);
    EXPECT_EQ(connection->findWindow(std::string("Survivor"), std::nullopt), mine);
}

TEST_F(SessionTest, AProgramThatReadsNothingIsDroppedBeforeItFillsTheServer)
{
    auto connection = connect();
    ASSERT_TRUE(connection);
    uint16_t mine = publish(*connection, "Reader", "");
    Result<SessionAddress> address = sessionAddress();
    ASSERT_TRUE(address.ok());
    UniqueFd socket = rawConnect(address->socketPath);
    ASSERT_TRUE(socket);
    // The raw connection takes the regular steps of a program: greet, lease one handle, then
    // publish a window under it. The calls below need that window as their target.
    ASSERT_TRUE(ask(socket.get(), Hello {}));
    std::optional<Message> lease = ask(socket.get(), LeaseHandles { 1 });
    ASSERT_TRUE(lease && std::holds_alternative<HandleLease>(*lease));
    uint16_t sink = std::get<HandleLease>(*lease).first;
    std::optional<Message> published = ask(socket.get(), PublishWindow { sink, 0, true, "Sink", "" });
    ASSERT_TRUE(published && std::get<ValueReply>(*published).value == 1);

    // Large calls to its own window, which it never takes.
    CallRequest request;
    request.window = sink;
    // The longest text allowed makes each packet valid yet large, so the unread calls pile up
    // quickly.
    request.text = std::string(MaxCallTextLength, 'x');
    std::vector<uint8_t> call = wire::encode(4, Call { request });
    bool dropped = false;
    // Counts packets that were accepted, up to 2000. When the socket takes no more, poll waits up
    // to 200 ms for room: a hang-up or error means the server dropped the connection, and
    // otherwise the same packet is tried again.
    for (int sent = 0; sent < 2000 && !dropped;) {
        SendState state = sendPacket(socket.get(), call);
        if (state == SendState::Sent) {
            ++sent;
            continue;
        }
        pollfd watch { socket.get(), POLLOUT, 0 };
        dropped = state == SendState::Failed || (::poll(&watch, 1, 200) > 0 && (watch.revents & (POLLHUP | POLLERR)));
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(connection->queryWindow(mine).alive);
    // The dropped program's window went with its connection.
    EXPECT_EQ(connection->findWindow(std::string("Sink"), std::nullopt), 0);
}
