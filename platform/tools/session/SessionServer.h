// The session server: one per user and display. It owns what the programs
// of a session share (handle space, window registry, focus and active
// window, atoms, shared memory) and routes the calls and posted messages
// between them. It runs one loop on one thread and never waits for a
// program; a program that breaks the protocol loses its connection, the
// server and the other programs carry on.
#pragma once

#include "AddressClaim.h"
#include "AtomTable.h"
#include "CallRouter.h"
#include "HandleSpace.h"
#include "Peer.h"
#include "ProgmanLaunch.h"
#include "ServerSettings.h"
#include "SharedBlocks.h"
#include "WindowRegistry.h"
#include "session/WatchTable.h"

#include <csignal>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace session {

class SessionServer {
public:
    SessionServer(ServerSettings settings, SessionAddress address, ClaimedAddress claimed);

    // Serves until the last program has been gone for the linger time, or a
    // stop signal comes; removes the socket before it returns.
    void run();

    // One turn of the loop: waits up to timeoutMs for the sockets, then
    // reads, answers, times calls out and drops broken peers.
    void turn(int timeoutMs, const sigset_t* waitMask = nullptr);
    // Serves a connection accepted elsewhere (a test's socket pair).
    ConnectionId adopt(UniqueFd socket, PeerCredentials credentials);
    size_t peerCount() const { return m_peers.size(); }

private:
    // A focus or activation change waiting for the programs that lose or
    // gain the window to have been told.
    struct Step {
        ConnectionId target = 0;
        CallRequest request;
    };
    struct Change {
        ConnectionId requester = 0;
        uint32_t request = 0;
        uint16_t previous = 0;
        std::deque<Step> steps;
    };

    // The loop (SessionServer.cpp)
    int pollTimeout(Millis now) const;
    void acceptPeers();
    void readFrom(Peer& peer);
    void flushAll();
    void expireCalls();
    void dropDoomed();
    void disconnect(ConnectionId id);
    void doom(ConnectionId id, const std::string& why);
    Peer* peer(ConnectionId id);

    // The Program Manager started with the session (ProgmanStart.cpp)
    bool holdsGreeting(Peer& from, uint32_t id);
    bool greetingHeld(ConnectionId id) const;
    void watchProgman();
    // The programs that keep the session alive: all but the Program Manager.
    size_t programCount() const;

    // The requests (Requests.cpp)
    bool handle(Peer& from, uint32_t id, Message& message);
    bool handleWindows(Peer& from, uint32_t id, Message& message);
    bool handleAtomsAndMemory(Peer& from, uint32_t id, Message& message);
    bool handleFocus(Peer& from, uint32_t id, Message& message);
    bool handleCalls(Peer& from, uint32_t id, Message& message);
    void welcome(Peer& to, uint32_t id);
    void reply(Peer& to, uint32_t id, const Message& message, int file = -1);
    void replyValue(Peer& to, uint32_t id, int32_t value) { reply(to, id, ValueReply { value }); }

    // Calls and changes (Routing.cpp)
    void forward(Route route, const CallRequest& request);
    void finish(const Route& route, const CallResult& result);
    void changeState(Peer& from, uint32_t id, uint16_t& state, uint16_t window, CallType lost, CallType gained);
    void advance(uint32_t changeId);
    void windowsGone(const std::vector<uint16_t>& windows);

    // Programs that watch others end (ProgramEnds.cpp)
    bool handleWatch(Peer& from, Message& message);
    bool programRuns(uint32_t pid) const;
    void programLeft(uint32_t pid);
    void tellEnded(Peer& to, uint32_t pid);
    uint32_t senderOf(const Route& route);

    ServerSettings m_settings;
    SessionAddress m_address;
    ClaimedAddress m_claimed;
    Millis m_now { 0 };
    Millis m_emptySince { 0 };

    std::map<ConnectionId, std::unique_ptr<Peer>> m_peers;
    std::vector<std::pair<ConnectionId, std::string>> m_doomed;
    ConnectionId m_nextPeer { 1 };

    HandleSpace m_handles;
    WindowRegistry m_windows;
    AtomTable m_atoms;
    SharedBlocks m_blocks;
    CallRouter m_router;
    // The programs (process ids) other programs watch, with their watchers.
    WatchTable<uint32_t, ConnectionId> m_watches;
    std::map<uint32_t, Change> m_changes;
    uint32_t m_nextChange { 1 };
    uint16_t m_focus { 0 };
    uint16_t m_active { 0 };

    ProgmanLaunch m_progman;
    ConnectionId m_progmanPeer { 0 };
    // Greetings (connection, request id) answered once the Program Manager is there.
    std::vector<std::pair<ConnectionId, uint32_t>> m_heldGreetings;
};

}
