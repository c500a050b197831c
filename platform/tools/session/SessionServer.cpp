/*
 * Runs the session's loop on one thread. Each turn polls the listener and the programs' sockets,
 * accepts and reads, then looks after the Program Manager, expires calls, flushes output and drops
 * broken peers. A peer found broken is only noted by doom and erased at the end of the turn, so
 * references to it and walks over m_peers stay valid until then. The turn's work shares m_now,
 * read once after the wait.
 */
#include "SessionServer.h"
#include "session/Wire.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace session {
namespace {

// The most connections served at once; more are closed on arrival.
constexpr size_t MaxPeers = 512;
// Packets read from one program per turn, so a busy one cannot starve the rest.
constexpr int PacketsPerTurn = 64;

volatile std::sig_atomic_t g_stopRequested = 0;

void requestStop(int) { g_stopRequested = 1; }

}

SessionServer::SessionServer(ServerSettings settings, SessionAddress address, ClaimedAddress claimed)
    : m_settings(settings)
    , m_address(std::move(address))
    , m_claimed(std::move(claimed))
    , m_handles(settings.holdBack)
    , m_router(settings.hungAfter)
    , m_progman(settings.progman, settings.progmanWait)
{
}

void SessionServer::run()
{
    // Stop signals are taken only inside ppoll, so none is lost between a
    // check and the wait.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigset_t stopSignals, waitMask;
    sigemptyset(&stopSignals);
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&stopSignals, signal);
    }
    ::sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    // Writing to a program that has closed its end must return an error, not kill the server.
    std::signal(SIGPIPE, SIG_IGN);

    m_now = nowMillis();
    // The linger time counts from the start, so a server that no program joins ends too.
    m_emptySince = m_now;
    m_progman.start(m_now);
    while (!g_stopRequested) {
        if (programCount() == 0 && m_now - m_emptySince >= m_settings.linger)
            break;
        turn(pollTimeout(m_now), &waitMask);
    }
    m_progman.stop();
    ::unlink(m_address.socketPath.c_str());
}

ConnectionId SessionServer::adopt(UniqueFd socket, PeerCredentials credentials)
{
    // Ids count up from 1, which leaves 0 to mean no connection, as in m_progmanPeer.
    ConnectionId id = m_nextPeer++;
    m_peers[id] = std::make_unique<Peer>(id, std::move(socket), credentials);
    return id;
}

void SessionServer::turn(int timeoutMs, const sigset_t* waitMask)
{
    std::vector<pollfd> fds { { m_claimed.listener.get(), POLLIN, 0 } };
    std::vector<ConnectionId> order;
    for (const auto& [id, peer] : m_peers) {
        fds.push_back({ peer->socket(), short(POLLIN | (peer->wantsWrite() ? POLLOUT : 0)), 0 });
        order.push_back(id);
    }
    timespec wait { timeoutMs / 1000, (timeoutMs % 1000) * 1000000L };
    // A stop signal makes this return -1: the sockets are skipped, the rest of the turn still
    // runs, and run then sees the flag.
    int ready = ::ppoll(fds.data(), fds.size(), &wait, waitMask);
    m_now = nowMillis();
    if (ready > 0) {
        if (fds[0].revents & POLLIN)
            acceptPeers();
        for (size_t i = 1; i < fds.size(); ++i) {
            // fds[0] is the listener, so fds[i] belongs to order[i - 1]. Peers accepted just above
            // have no entry yet and are read from the next turn on.
            Peer* p = peer(order[i - 1]);
            // Hang-ups and errors are reported unasked, so any event leads to a read, which tells
            // the cases apart. POLLOUT merely wakes the loop; flushAll does the writing.
            if (p && fds[i].revents)
                readFrom(*p);
        }
    }
    watchProgman();
    expireCalls();
    // Flushing before the drop means a socket that fails here is dropped in the same turn.
    flushAll();
    dropDoomed();
}

int SessionServer::pollTimeout(Millis now) const
{
    // The nearest deadline wins, at most a minute away, and one already past gives 0. With now
    // 10000, no programs since 9000 and a linger of 3000, next becomes 12000 and the wait 2000 ms.
    Millis next = now + 60000;
    if (programCount() == 0)
        next = std::min(next, m_emptySince + m_settings.linger);
    if (auto check = m_progman.nextCheck(now))
        next = std::min(next, *check);
    if (auto deadline = m_router.nextDeadline())
        next = std::min(next, *deadline);
    return static_cast<int>(std::clamp<Millis>(next - now, 0, 60000));
}

void SessionServer::acceptPeers()
{
    for (;;) {
        UniqueFd socket(::accept4(m_claimed.listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!socket)
            return;
        std::optional<PeerCredentials> credentials = peerCredentials(socket.get());
        if (!credentials || credentials->uid != ::geteuid()) {
            std::fprintf(stderr, "nubrik-session: refused a connection of uid %d\n",
                credentials ? int(credentials->uid) : -1);
            continue;
        }
        if (m_peers.size() >= MaxPeers) {
            std::fprintf(stderr, "nubrik-session: too many programs; refused pid %d\n", int(credentials->pid));
            continue;
        }
        adopt(std::move(socket), *credentials);
    }
}

void SessionServer::readFrom(Peer& peer)
{
    // Packets beyond the limit stay in the socket, and the next ppoll reports them again.
    for (int turn = 0; turn < PacketsPerTurn; ++turn) {
        Received in = receivePacket(peer.socket());
        if (in.state == ReceiveState::WouldBlock)
            return;
        // A plain close is a normal end: without a reason dropDoomed prints nothing.
        if (in.state == ReceiveState::Closed)
            return doom(peer.id(), {});
        if (in.state == ReceiveState::Failed)
            return doom(peer.id(), "a broken or oversized packet");
        if (in.packet.attachedFd)
            return doom(peer.id(), "a file it had no reason to send");
        Result<wire::Envelope> envelope = wire::decode(in.packet.bytes);
        if (!envelope)
            return doom(peer.id(), envelope.error());
        if (!handle(peer, envelope->id, envelope->body))
            return doom(peer.id(), "a message out of place");
    }
}

void SessionServer::flushAll()
{
    for (auto& [id, peer] : m_peers) {
        if (peer->wantsWrite() && !peer->flush())
            doom(id, "a socket that failed");
    }
}

void SessionServer::expireCalls()
{
    // For a focus or activation change finish ignores the status and tells the next program, so a
    // hung one delays the change but does not stop it.
    for (const Route& route : m_router.takeExpired(m_now)) {
        CallResult hung;
        hung.status = CallStatus::Hung;
        finish(route, hung);
    }
}

void SessionServer::doom(ConnectionId id, const std::string& why)
{
    m_doomed.emplace_back(id, why);
}

void SessionServer::dropDoomed()
{
    // Dropping one program answers the calls waiting for it, and a write to
    // the waiting program may fail and doom it too: loop until none is left.
    while (!m_doomed.empty()) {
        // Copied before the pop, because disconnect may add to m_doomed. An id noted twice is
        // dropped once, with its latest reason; the other entry finds no peer.
        auto [id, why] = m_doomed.back();
        m_doomed.pop_back();
        Peer* p = peer(id);
        if (!p)
            continue;
        if (!why.empty())
            std::fprintf(stderr, "nubrik-session: dropped pid %u for %s\n", p->pid(), why.c_str());
        disconnect(id);
    }
}

void SessionServer::disconnect(ConnectionId id)
{
    Peer* leaving = peer(id);
    if (!leaving)
        return;
    const uint32_t pid = leaving->pid();
    // Erased first, so peer(id) is null for everything below: a call forwarded to this program
    // from here on is answered PeerGone at once. The pid was saved above because leaving now
    // dangles.
    m_peers.erase(id);
    if (id == m_progmanPeer) {
        m_progmanPeer = 0;
        m_progman.lostConnection();
    } else if (programCount() == 0)
        m_emptySince = m_now;

    m_router.forgetCaller(id);
    // A change outlives its requester: the remaining programs are still told, and advance finds no
    // peer 0 to reply to.
    for (auto& [changeId, change] : m_changes) {
        if (change.requester == id)
            change.requester = 0;
    }
    CallResult gone;
    gone.status = CallStatus::PeerGone;
    for (const Route& route : m_router.takeTargeting(id))
        finish(route, gone);

    windowsGone(m_windows.removeAll(id));
    m_handles.releaseAll(id, m_now);
    m_atoms.releaseAll(id);
    m_blocks.releaseAll(id);
    m_watches.forgetWatcher(id);
    programLeft(pid);
}

Peer* SessionServer::peer(ConnectionId id)
{
    auto it = m_peers.find(id);
    return it == m_peers.end() ? nullptr : it->second.get();
}

}
