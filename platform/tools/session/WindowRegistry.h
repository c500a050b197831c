// Every window of the session that its program has published, child
// windows included, with its owner. Top-level windows keep the order in
// which they were first published: the order a broadcast and FindWindow
// walk them in.
#pragma once

#include "Clock.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace session {

struct RegisteredWindow {
    ConnectionId owner = 0;
    uint32_t ownerPid = 0;
    uint16_t parent = 0;
    bool visible = false;
    std::string className;
    std::string title;
    uint64_t order = 0;
};

class WindowRegistry {
public:
    // Registers a window, or updates it keeping its place in the order.
    void publish(uint16_t window, RegisteredWindow entry);
    bool unpublish(uint16_t window, ConnectionId owner);
    // Removes the owner's windows; returns them.
    std::vector<uint16_t> removeAll(ConnectionId owner);

    const RegisteredWindow* find(uint16_t window) const;
    std::vector<uint16_t> topLevel() const;
    std::optional<uint16_t> findTopLevel(const std::optional<std::string>& className,
        const std::optional<std::string>& title) const;

private:
    std::map<uint16_t, RegisteredWindow> m_windows;
    std::map<uint64_t, uint16_t> m_byOrder;
    uint64_t m_nextOrder { 1 };
};

}
