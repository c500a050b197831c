// Reaching the session, and the wait that serves calls while it waits.
#include "SessionConnection.h"
#include "PacketSocket.h"
#include "ServerLauncher.h"
#include "SessionAddress.h"
#include "Wire.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <utility>

namespace session {
namespace {

// The steady clock keeps deadlines right when the system's time of day is changed.
int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// NoServer lets open launch a server or try again; Failed ends open at once.
enum class ConnectState { Connected, NoServer, Failed };

// The path must fit sun_path with its closing zero, which sessionAddress has checked. The out
// parameter is set only when the result is Connected.
ConnectState connectTo(const std::string& path, UniqueFd& out)
{
    UniqueFd socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!socket)
        return ConnectState::Failed;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // No socket file, a file nobody listens on, or a full queue of waiting connections: each may
    // pass once a server is up, so they count as NoServer. The caller reads errno for its message
    // after Failed.
    if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return (errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN) ? ConnectState::NoServer : ConnectState::Failed;
    out = std::move(socket);
    return ConnectState::Connected;
}

// A session that has just started answers a greeting once its Program
// Manager is there, or after its wait for it (3 s) is over.
constexpr int64_t GreetingWaitMs = 4000;

// The kinds that answer a request by its id. take files these for awaitReply, so a new kind of
// answer must be listed here too, or take ends the connection over it.
bool isReply(const Message& message)
{
    return std::holds_alternative<Welcome>(message) || std::holds_alternative<HandleLease>(message)
        || std::holds_alternative<WindowList>(message) || std::holds_alternative<WindowInfo>(message)
        || std::holds_alternative<AtomName>(message) || std::holds_alternative<SharedBlock>(message)
        || std::holds_alternative<CallReply>(message) || std::holds_alternative<ValueReply>(message);
}

}

StartServer startServerEarly(const std::string& serverProgram)
{
    Result<SessionAddress> address = sessionAddress();
    if (!address)
        return StartServer::WhenMissing;
    UniqueFd probe;
    // Only a clear NoServer leads to a launch. Any other failure is left for open to meet again
    // and report.
    if (connectTo(address->socketPath, probe) != ConnectState::NoServer)
        return StartServer::WhenMissing;
    std::string program = serverProgram.empty() ? serverProgramBesideExecutable() : serverProgram;
    return launchServer(program) ? StartServer::AlreadyStarted : StartServer::WhenMissing;
}

SessionConnection::SessionConnection(UniqueFd socket)
    : m_socket(std::move(socket))
{
}

SessionConnection::~SessionConnection() = default;

// Each round connects, checks the server's user and greets it. When that fails, the server is
// launched at most once, and the rounds go on with growing pauses until the deadline has passed.
Result<std::unique_ptr<SessionConnection>> SessionConnection::open(const ConnectOptions& options)
{
    Result<SessionAddress> address = sessionAddress();
    if (!address)
        return Error { address.error() };

    // A server that is just leaving may take the connection and close it
    // unanswered; a fresh try then starts the next one.
    bool launched = options.start == StartServer::AlreadyStarted;
    int64_t deadline = nowMs() + options.startWaitMs;
    int pauseMs = 2;
    for (;;) {
        UniqueFd socket;
        ConnectState state = connectTo(address->socketPath, socket);
        if (state == ConnectState::Failed)
            return Error { std::string("cannot reach the session: ") + std::strerror(errno) };
        if (state == ConnectState::Connected) {
            // The server must be our own user's, whatever the folder says.
            std::optional<PeerCredentials> server = peerCredentials(socket.get());
            if (!server || server->uid != ::geteuid())
                return Error { "the session's socket is served by another user" };
            std::unique_ptr<SessionConnection> connection(new SessionConnection(std::move(socket)));
            // The greeting gets at least GreetingWaitMs even when less of the start time is left:
            // with 1500 ms to go it still waits up to 4000, so open may last longer than
            // startWaitMs.
            int wait = static_cast<int>(std::max<int64_t>(deadline - nowMs(), GreetingWaitMs));
            if (connection->greet(wait))
                return connection;
        }
        if (options.start == StartServer::Never)
            return Error { "no session server is running" };
        if (!launched) {
            std::string program = options.serverProgram.empty() ? serverProgramBesideExecutable() : options.serverProgram;
            if (!launchServer(program))
                return Error { "cannot start " + program };
            launched = true;
        }
        if (nowMs() >= deadline)
            return Error { "the session server did not answer in time" };
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        // The pauses run 2, 4, 8, 16, 32 and then 50 ms: a quick server is met soon, and a slow
        // one is not asked too often.
        pauseMs = std::min(pauseMs * 2, 50);
    }
}

bool SessionConnection::greet(int waitMs)
{
    uint32_t id = m_nextId++;
    if (!sendNow(id, Hello {}))
        return false;
    std::optional<Reply> reply = awaitReply(id, waitMs);
    auto* welcome = reply ? std::get_if<Welcome>(&reply->body) : nullptr;
    if (!welcome || welcome->version != ProtocolVersion) {
        // A server with another protocol version is treated like one that did not answer: the
        // socket is closed and open goes on to its next try.
        m_socket.reset();
        return false;
    }
    m_serverPid = welcome->serverPid;
    // The server's figure is held between 10 ms and one minute, so an interval of 0 cannot make
    // pumpTimeoutMs return 0 over and over while a call is served.
    m_aliveIntervalMs = static_cast<int>(std::clamp<uint32_t>(welcome->aliveIntervalMs, 10, 60000));
    return true;
}

bool SessionConnection::servesCallsWhileWaiting(const Message& request)
{
    return std::holds_alternative<Call>(request) || std::holds_alternative<SetFocus>(request)
        || std::holds_alternative<SetActive>(request);
}

void SessionConnection::serveDeferredCalls()
{
    while (m_deferring == 0 && !m_deferredCalls.empty()) {
        // The call leaves the queue before it is served, since the handler may make requests of
        // its own and come back here through awaitReply; it would otherwise be served twice.
        auto [callId, call] = std::move(m_deferredCalls.front());
        m_deferredCalls.pop_front();
        serve(callId, call);
    }
}

// Reads packets until the answer with this id is there. Waits may be nested, as a served call can
// make its own request: an answer for an outer wait that arrives meanwhile stays in m_replies
// until that wait looks again. A negative waitMs sets no limit. Empty means the session was lost
// or the time ran out.
std::optional<SessionConnection::Reply> SessionConnection::awaitReply(uint32_t id, int waitMs)
{
    int64_t deadline = waitMs < 0 ? -1 : nowMs() + waitMs;
    for (;;) {
        serveDeferredCalls();
        // Looked up before the connection is tested, so an answer that came in just before the
        // loss is still delivered.
        auto it = m_replies.find(id);
        if (it != m_replies.end()) {
            Reply reply = std::move(it->second);
            m_replies.erase(it);
            return reply;
        }
        if (!connected())
            return std::nullopt;
        int timeout = pumpTimeoutMs();
        if (deadline >= 0) {
            int64_t left = deadline - nowMs();
            if (left <= 0)
                return std::nullopt;
            // The shorter limit wins: with 700 ms until the next Alive and 250 ms until the
            // deadline, the poll lasts 250 ms.
            timeout = timeout < 0 ? int(left) : std::min<int>(timeout, int(left));
        }
        readOne(timeout);
        keepAlive();
    }
}

// Takes one packet at most. False covers a timeout, an interrupted poll and a lost session alike;
// callers tell the last apart with connected().
bool SessionConnection::readOne(int timeoutMs)
{
    pollfd watch { m_socket.get(), POLLIN, 0 };
    int ready = ::poll(&watch, 1, timeoutMs);
    if (ready <= 0)
        return false;
    Received in = receivePacket(m_socket.get());
    if (in.state == ReceiveState::WouldBlock)
        return false;
    if (in.state != ReceiveState::Received) {
        lose(in.state == ReceiveState::Closed ? "the server has gone" : "a broken packet");
        return false;
    }
    Result<wire::Envelope> envelope = wire::decode(in.packet.bytes);
    if (!envelope) {
        lose(envelope.error());
        return false;
    }
    take(envelope->id, envelope->body, std::move(in.packet.attachedFd));
    return true;
}

void SessionConnection::take(uint32_t id, Message& body, UniqueFd file)
{
    if (isReply(body)) {
        // An id found in m_unawaited belongs to a request sent by tell. Its answer is dropped
        // here, since no awaitReply would ever remove it from m_replies.
        if (m_unawaited.erase(id) == 0)
            m_replies[id] = Reply { std::move(body), std::move(file) };
    } else if (auto* call = std::get_if<IncomingCall>(&body)) {
        // The request now waiting may not run window procedures, so the call is kept, in order of
        // arrival, for serveDeferredCalls.
        if (m_deferring > 0)
            m_deferredCalls.emplace_back(id, std::move(*call));
        else
            serve(id, *call);
    } else if (auto* post = std::get_if<IncomingPost>(&body)) {
        m_posted.push_back(*post);
    } else if (auto* ended = std::get_if<ProgramEnded>(&body)) {
        m_endedPrograms.push_back(ended->pid);
    } else {
        lose("a message the server does not send");
    }
}

// Tells the server the call has been taken, runs the handler, then sends the result under the same
// id. The handler may wait for requests of its own, during which further calls can be served
// inside this one.
void SessionConnection::serve(uint32_t callId, const IncomingCall& call)
{
    sendNow(callId, CallTaken {});
    ++m_serving;
    m_lastAlive = nowMs();
    // Kept and put back afterwards, so that when a nested call from another program ends,
    // senderOfServedCall names the outer call's sender again.
    const uint32_t outerSender = std::exchange(m_servedSender, call.senderPid);
    CallResult result;
    if (m_handler)
        result = m_handler->serveCall(call.request);
    m_servedSender = outerSender;
    --m_serving;
    // Done is set here whatever the handler returned, and also when there is no handler and the
    // result is the default one.
    result.status = CallStatus::Done;
    sendNow(callId, CallDone { result });
}

void SessionConnection::keepAlive()
{
    if (m_serving == 0 || !connected())
        return;
    int64_t now = nowMs();
    if (now - m_lastAlive >= m_aliveIntervalMs) {
        m_lastAlive = now;
        // Id 0 marks a message that expects no answer; ask and tell skip it when their ids wrap
        // round.
        sendNow(0, Alive {});
    }
}

int SessionConnection::pumpTimeoutMs() const
{
    if (!m_deferredCalls.empty())
        return 0;
    if (m_serving == 0)
        return -1;
    // With the last Alive at 5000, an interval of 1000 and the time now 5300, 700 ms are left. An
    // overdue one gives 0, not a negative number, which poll would take as no limit.
    int64_t left = m_lastAlive + m_aliveIntervalMs - nowMs();
    return static_cast<int>(std::clamp<int64_t>(left, 0, m_aliveIntervalMs));
}

void SessionConnection::pump()
{
    // Calls put off earlier go first, before newer ones are read from the socket.
    serveDeferredCalls();
    while (connected() && readOne(0)) {
    }
    keepAlive();
}

bool SessionConnection::waitForInput(int timeoutMs)
{
    if (!connected())
        return false;
    // A call already taken from the socket would not wake poll, so it counts as input and is
    // served without waiting.
    if (!m_deferredCalls.empty() && m_deferring == 0) {
        pump();
        return true;
    }
    bool took = readOne(timeoutMs);
    // The first read may have been one packet of several; the rest are taken now. The return value
    // speaks only of that first read.
    pump();
    return took;
}

// Gives the oldest message that fits the filter. Those passed over keep their place in the queue,
// and with Removal::Keep the match does too.
std::optional<PostedMessage> SessionConnection::takePosted(const PostFilter& filter, Removal removal)
{
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (filter.window != 0 && it->window != filter.window)
            continue;
        bool anyMessage = filter.first == 0 && filter.last == 0;
        if (!anyMessage && (it->message < filter.first || it->message > filter.last))
            continue;
        // Copied first, because erase ends the life of the element the iterator points to.
        PostedMessage message = *it;
        if (removal == Removal::Remove)
            m_posted.erase(it);
        return message;
    }
    return std::nullopt;
}

void SessionConnection::watchProgram(uint32_t pid)
{
    if (pid != 0)
        sendNow(0, WatchProgram { pid });
}

std::optional<uint32_t> SessionConnection::takeEndedProgram()
{
    if (m_endedPrograms.empty())
        return std::nullopt;
    uint32_t pid = m_endedPrograms.front();
    m_endedPrograms.pop_front();
    return pid;
}

// A full socket is tried up to 50 times with waits of up to 100 ms, about five seconds in all,
// before the session is given up. A false return therefore means there is no session any more.
bool SessionConnection::sendNow(uint32_t id, const Message& message)
{
    if (!connected())
        return false;
    std::vector<uint8_t> bytes = wire::encode(id, message);
    for (int attempt = 0; attempt < 50; ++attempt) {
        SendState state = sendPacket(m_socket.get(), bytes);
        if (state == SendState::Sent)
            return true;
        if (state == SendState::Failed)
            break;
        // The server reads all the time; a full socket empties quickly.
        pollfd watch { m_socket.get(), POLLOUT, 0 };
        ::poll(&watch, 1, 100);
    }
    lose("the server does not take messages");
    return false;
}

// Closing the socket is what makes connected() false and later requests fail. Only the first call
// prints a reason. Posted messages and ended programs already queued can still be taken.
void SessionConnection::lose(const std::string& why)
{
    if (!connected())
        return;
    std::fprintf(stderr, "%s: left the session: %s\n", program_invocation_short_name, why.c_str());
    m_socket.reset();
}

}
