/*
 * Queues encoded packets for one socket and writes them in order. Every send goes through the
 * queue, so a new packet never overtakes a waiting one.
 */
#include "Peer.h"
#include "session/Wire.h"

#include <fcntl.h>

namespace session {

Peer::Peer(ConnectionId id, UniqueFd socket, PeerCredentials credentials)
    : m_id(id)
    , m_socket(std::move(socket))
    , m_credentials(credentials)
{
}

bool Peer::send(uint32_t id, const Message& message, int file)
{
    Packet packet { wire::encode(id, message), UniqueFd() };
    if (m_outgoing.size() >= MaxQueuedPackets || m_queuedBytes + packet.bytes.size() > MaxQueuedBytes)
        return false;
    if (file >= 0) {
        // The packet owns a duplicate, so the caller may close its descriptor while the packet
        // still waits.
        packet.attachedFd.reset(::fcntl(file, F_DUPFD_CLOEXEC, 0));
        if (!packet.attachedFd)
            return false;
    }
    m_queuedBytes += packet.bytes.size();
    m_outgoing.push_back(std::move(packet));
    return flush();
}

bool Peer::flush()
{
    while (!m_outgoing.empty()) {
        Packet& next = m_outgoing.front();
        SendState state = sendPacket(m_socket.get(), next.bytes, next.attachedFd.get());
        // A full socket is no failure; the packet stays at the front for the next flush.
        if (state == SendState::WouldBlock)
            return true;
        if (state == SendState::Failed)
            return false;
        m_queuedBytes -= next.bytes.size();
        m_outgoing.pop_front();
    }
    return true;
}

}
