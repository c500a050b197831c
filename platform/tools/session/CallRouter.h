// The calls the server has forwarded and not yet seen answered. Each has the
// server's own id (the id the owner answers with), the program or state
// change waiting for it, and a deadline: a call the owner has not taken, or
// has taken without a sign of life since, for the hung time fails.
#pragma once

#include "Clock.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace session {

struct Route {
    // Who waits: a program's Call (caller, callerRequest), or one step of a
    // focus or activation change (change). A caller of 0 has gone; its answer
    // is dropped when it comes.
    ConnectionId caller = 0;
    uint32_t callerRequest = 0;
    uint32_t change = 0;
    ConnectionId target = 0;
    bool taken = false;
    Millis deadline = 0;
};

class CallRouter {
public:
    explicit CallRouter(Millis hungAfter) : m_hungAfter(hungAfter) { }

    uint32_t open(Route route, Millis now);
    // The route, removed, when the call was the target's to answer.
    std::optional<Route> close(uint32_t callId, ConnectionId answeredBy);
    void markTaken(uint32_t callId, ConnectionId by, Millis now);
    void markAlive(ConnectionId target, Millis now);

    std::vector<Route> takeExpired(Millis now);
    std::vector<Route> takeTargeting(ConnectionId target);
    void forgetCaller(ConnectionId caller);
    std::optional<Millis> nextDeadline() const;

private:
    Millis m_hungAfter;
    std::map<uint32_t, Route> m_routes;
    uint32_t m_nextId { 1 };
};

}
