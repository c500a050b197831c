// One program's connection, as the server holds it: the socket, who is at
// the other end (from the socket itself, not from anything the program
// says), and what is still to be written to it. The server never blocks on
// a program: packets wait here until the socket takes them.
#pragma once

#include "Clock.h"
#include "session/PacketSocket.h"
#include "session/Protocol.h"

#include <deque>

namespace session {

class Peer {
public:
    // A program that leaves this much unread is not reading at all.
    static constexpr size_t MaxQueuedPackets = 16384;
    static constexpr size_t MaxQueuedBytes = 8u << 20;
    // Posted messages stop being queued earlier, as a full queue refuses them.
    static constexpr size_t MaxQueuedPosts = 8192;

    Peer(ConnectionId id, UniqueFd socket, PeerCredentials credentials);

    ConnectionId id() const { return m_id; }
    int socket() const { return m_socket.get(); }
    uint32_t pid() const { return static_cast<uint32_t>(m_credentials.pid); }

    bool greeted() const { return m_greeted; }
    void setGreeted() { m_greeted = true; }

    // Queues a packet (with a copy of the file, if any) and writes what the
    // socket takes. False when the peer cannot keep up or its socket failed.
    bool send(uint32_t id, const Message& message, int file = -1);
    // Writes queued packets; false when the socket failed.
    bool flush();
    bool wantsWrite() const { return !m_outgoing.empty(); }
    size_t queued() const { return m_outgoing.size(); }

private:
    ConnectionId m_id;
    UniqueFd m_socket;
    PeerCredentials m_credentials;
    bool m_greeted { false };
    std::deque<Packet> m_outgoing;
    size_t m_queuedBytes { 0 };
};

}
