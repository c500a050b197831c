/*
 * Keeps forwarded calls in one map under the server's own call ids. A route enters through open,
 * has its deadline moved on by markTaken and markAlive, and leaves through close, takeExpired or
 * takeTargeting. Leaving erases it, so a call ends once, whichever of the three comes first.
 */
#include "CallRouter.h"

namespace session {

uint32_t CallRouter::open(Route route, Millis now)
{
    uint32_t id = m_nextId++;
    // Id 0 is skipped when the counter wraps, 0xFFFFFFFF being followed by 1: posts go out under
    // 0.
    if (m_nextId == 0)
        m_nextId = 1;
    route.taken = false;
    route.deadline = now + m_hungAfter;
    m_routes[id] = route;
    return id;
}

std::optional<Route> CallRouter::close(uint32_t callId, ConnectionId answeredBy)
{
    auto it = m_routes.find(callId);
    // An answer from anyone but the target changes nothing; the route stays for the target.
    if (it == m_routes.end() || it->second.target != answeredBy)
        return std::nullopt;
    Route route = it->second;
    m_routes.erase(it);
    return route;
}

void CallRouter::markTaken(uint32_t callId, ConnectionId by, Millis now)
{
    auto it = m_routes.find(callId);
    if (it == m_routes.end() || it->second.target != by)
        return;
    it->second.taken = true;
    it->second.deadline = now + m_hungAfter;
}

void CallRouter::markAlive(ConnectionId target, Millis now)
{
    // Only calls already taken: a program saying it is alive while a call
    // waits unread in its socket is not taking that call.
    for (auto& [id, route] : m_routes) {
        if (route.target == target && route.taken)
            route.deadline = now + m_hungAfter;
    }
}

std::vector<Route> CallRouter::takeExpired(Millis now)
{
    std::vector<Route> expired;
    for (auto it = m_routes.begin(); it != m_routes.end();) {
        // A deadline equal to now counts as expired, so waking exactly at nextDeadline finds the
        // call.
        if (it->second.deadline <= now) {
            expired.push_back(it->second);
            it = m_routes.erase(it);
        } else {
            ++it;
        }
    }
    return expired;
}

std::vector<Route> CallRouter::takeTargeting(ConnectionId target)
{
    std::vector<Route> taken;
    for (auto it = m_routes.begin(); it != m_routes.end();) {
        if (it->second.target == target) {
            taken.push_back(it->second);
            it = m_routes.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

void CallRouter::forgetCaller(ConnectionId caller)
{
    for (auto& [id, route] : m_routes) {
        // The route itself stays, so the target's answer is still matched and its deadline still
        // runs.
        if (route.caller == caller)
            route.caller = 0;
    }
}

std::optional<Millis> CallRouter::nextDeadline() const
{
    std::optional<Millis> next;
    for (const auto& [id, route] : m_routes) {
        if (!next || route.deadline < *next)
            next = route.deadline;
    }
    return next;
}

}
