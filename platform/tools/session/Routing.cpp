// Forwarding calls to the programs that own the windows, and moving the
// session's focus and active window.
#include "SessionServer.h"

namespace session {

void SessionServer::forward(Route route, const CallRequest& request)
{
    Peer* target = peer(route.target);
    if (!target) {
        CallResult gone;
        gone.status = CallStatus::PeerGone;
        finish(route, gone);
        return;
    }
    uint32_t callId = m_router.open(route, m_now);
    if (!target->send(callId, IncomingCall { request, senderOf(route) }))
        doom(target->id(), "not reading its calls"); // its routes fail when it is dropped
}

// The program a call comes from: the caller of a send, the requester of a
// focus or activation change.
uint32_t SessionServer::senderOf(const Route& route)
{
    ConnectionId from = route.caller;
    if (route.change != 0) {
        auto change = m_changes.find(route.change);
        from = change == m_changes.end() ? 0 : change->second.requester;
    }
    Peer* sender = peer(from);
    return sender ? sender->pid() : 0;
}

void SessionServer::finish(const Route& route, const CallResult& result)
{
    if (route.change != 0) {
        advance(route.change);
        return;
    }
    if (Peer* caller = peer(route.caller))
        reply(*caller, route.callerRequest, CallReply { result });
}

void SessionServer::changeState(Peer& from, uint32_t id, uint16_t& state, uint16_t window, CallType lost,
    CallType gained)
{
    if (window != 0 && !m_windows.find(window)) {
        replyValue(from, id, 0);
        return;
    }
    uint16_t previous = state;
    state = window;

    // The programs that lose and gain the window are told in that order,
    // each answering before the next is told; the program asking does its
    // own windows itself.
    Change change { from.id(), id, previous, {} };
    auto tell = [&](uint16_t subject, CallType type, uint16_t other) {
        const RegisteredWindow* entry = m_windows.find(subject);
        if (!entry || entry->owner == from.id())
            return;
        CallRequest request;
        request.type = type;
        request.window = subject;
        request.args[0] = other;
        change.steps.push_back(Step { entry->owner, request });
    };
    if (previous != window) {
        if (previous != 0)
            tell(previous, lost, window);
        if (window != 0)
            tell(window, gained, previous);
    }
    uint32_t changeId = m_nextChange++;
    m_changes[changeId] = std::move(change);
    advance(changeId);
}

void SessionServer::advance(uint32_t changeId)
{
    auto it = m_changes.find(changeId);
    if (it == m_changes.end())
        return;
    Change& change = it->second;
    if (change.steps.empty()) {
        if (Peer* requester = peer(change.requester))
            replyValue(*requester, change.request, change.previous);
        m_changes.erase(it);
        return;
    }
    Step step = change.steps.front();
    change.steps.pop_front();
    forward(Route { 0, 0, changeId, step.target }, step.request);
}

void SessionServer::windowsGone(const std::vector<uint16_t>& windows)
{
    for (uint16_t window : windows) {
        if (m_focus == window)
            m_focus = 0;
        if (m_active == window)
            m_active = 0;
    }
}

}
