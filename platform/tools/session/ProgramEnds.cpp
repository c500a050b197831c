// Telling programs that a program they watch has ended: a window that
// another program put in a state only that program undoes (a lock, say)
// learns that nobody will.
#include "SessionServer.h"

namespace session {

bool SessionServer::handleWatch(Peer& from, Message& message)
{
    auto* m = std::get_if<WatchProgram>(&message);
    if (!m)
        return false;
    // Only programs that are connected now are kept, so the table stays
    // as small as the session; one already gone is reported at once.
    if (programRuns(m->pid))
        m_watches.add(m->pid, from.id());
    else
        tellEnded(from, m->pid);
    return true;
}

bool SessionServer::programRuns(uint32_t pid) const
{
    for (const auto& [id, peer] : m_peers) {
        if (peer->pid() == pid)
            return true;
    }
    return false;
}

void SessionServer::programLeft(uint32_t pid)
{
    if (programRuns(pid))
        return;
    for (ConnectionId watcher : m_watches.take(pid)) {
        if (Peer* p = peer(watcher))
            tellEnded(*p, pid);
    }
}

void SessionServer::tellEnded(Peer& to, uint32_t pid)
{
    if (!to.send(0, ProgramEnded { pid }))
        doom(to.id(), "not reading what it is told");
}

}
