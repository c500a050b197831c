// How the session waits for its Program Manager (ProgmanLaunch.h): a
// program that joins while it starts gets its greeting answered once the
// "Progman" window is registered, or once the wait is over, so that the
// first program's DDE broadcast finds the Program Manager.
#include "SessionServer.h"

#include <algorithm>

namespace session {
namespace {

constexpr const char* ProgmanClass = "Progman";

}

bool SessionServer::holdsGreeting(Peer& from, uint32_t id)
{
    if (m_progman.isProgman(from.pid())) {
        m_progmanPeer = from.id();
        return false;
    }
    if (!m_progman.starting())
        return false;
    m_heldGreetings.emplace_back(from.id(), id);
    return true;
}

bool SessionServer::greetingHeld(ConnectionId id) const
{
    return std::any_of(m_heldGreetings.begin(), m_heldGreetings.end(),
        [id](const auto& held) { return held.first == id; });
}

void SessionServer::watchProgman()
{
    if (m_progman.starting() && m_progmanPeer != 0) {
        for (uint16_t handle : m_windows.topLevel()) {
            const RegisteredWindow* window = m_windows.find(handle);
            if (window && window->owner == m_progmanPeer && window->className == ProgmanClass)
                m_progman.registered();
        }
    }
    m_progman.check(m_now);
    if (m_progman.starting() || m_heldGreetings.empty())
        return;
    std::vector<std::pair<ConnectionId, uint32_t>> held;
    held.swap(m_heldGreetings);
    for (const auto& [connection, request] : held) {
        if (Peer* waiting = peer(connection))
            welcome(*waiting, request);
    }
}

size_t SessionServer::programCount() const
{
    const bool progmanConnected = m_progmanPeer != 0 && m_peers.count(m_progmanPeer) != 0;
    return m_peers.size() - (progmanConnected ? 1 : 0);
}

}
