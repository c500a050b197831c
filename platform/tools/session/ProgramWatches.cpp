/*
 * Maps each watched process id to the set of connections watching it, so asking twice still yields
 * one notice.
 */
#include "ProgramWatches.h"

namespace session {

void ProgramWatches::watch(uint32_t pid, ConnectionId watcher)
{
    m_watchers[pid].insert(watcher);
}

std::vector<ConnectionId> ProgramWatches::takeWatchers(uint32_t pid)
{
    auto it = m_watchers.find(pid);
    if (it == m_watchers.end())
        return {};
    std::vector<ConnectionId> watchers(it->second.begin(), it->second.end());
    m_watchers.erase(it);
    return watchers;
}

void ProgramWatches::forgetWatcher(ConnectionId watcher)
{
    for (auto it = m_watchers.begin(); it != m_watchers.end();) {
        it->second.erase(watcher);
        // Emptied entries go too, so watchedPrograms counts only programs somebody still watches.
        it = it->second.empty() ? m_watchers.erase(it) : std::next(it);
    }
}

}
