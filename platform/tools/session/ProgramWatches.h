// Which programs asked to hear when another program ends. A program is its
// process id, as the socket gave it: it has ended when no connection with
// that id is left (a test's connections may share one process).
#pragma once

#include "Clock.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace session {

class ProgramWatches {
public:
    void watch(uint32_t pid, ConnectionId watcher);
    // The connections that watched the program, which no longer do.
    std::vector<ConnectionId> takeWatchers(uint32_t pid);
    // A connection that has gone watches nothing.
    void forgetWatcher(ConnectionId watcher);
    size_t watchedPrograms() const { return m_watchers.size(); }

private:
    std::map<uint32_t, std::set<ConnectionId>> m_watchers;
};

}
