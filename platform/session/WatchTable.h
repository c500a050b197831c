// Who waits to hear of what: watchers by what they watch, each told once.
// The server keeps the programs watching a program this way, and a program
// the windows waiting for another program's end.
#pragma once

#include <map>
#include <set>
#include <vector>

namespace session {

template <typename Watched, typename Watcher>
class WatchTable {
public:
    // True when nobody watched it before.
    bool add(Watched watched, Watcher watcher)
    {
        auto [entry, isNew] = m_watchers.try_emplace(watched);
        entry->second.insert(watcher);
        return isNew;
    }

    // Its watchers, which no longer watch it.
    std::vector<Watcher> take(Watched watched)
    {
        auto it = m_watchers.find(watched);
        if (it == m_watchers.end())
            return {};
        std::vector<Watcher> watchers(it->second.begin(), it->second.end());
        m_watchers.erase(it);
        return watchers;
    }

    void forgetWatcher(Watcher watcher)
    {
        for (auto it = m_watchers.begin(); it != m_watchers.end();) {
            it->second.erase(watcher);
            it = it->second.empty() ? m_watchers.erase(it) : std::next(it);
        }
    }

    std::vector<Watched> watched() const
    {
        std::vector<Watched> all;
        for (const auto& [watched, watchers] : m_watchers)
            all.push_back(watched);
        return all;
    }

private:
    std::map<Watched, std::set<Watcher>> m_watchers;
};

}
