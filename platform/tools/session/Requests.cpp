// What the server does with each message a program sends.
#include "SessionServer.h"

#include <algorithm>
#include <unistd.h>

namespace session {

// A failed send dooms the peer here, so the handlers need not check whether their answer went out.
void SessionServer::reply(Peer& to, uint32_t id, const Message& message, int file)
{
    if (!to.send(id, message, file))
        doom(to.id(), "not reading its replies");
}

// Called straight from handle, or later from watchProgman for a greeting that was held; id is that
// of the Hello in both cases, so the program can match the answer to it.
void SessionServer::welcome(Peer& to, uint32_t id)
{
    to.setGreeted();
    Welcome greeting;
    greeting.serverPid = static_cast<uint32_t>(::getpid());
    greeting.clientPid = to.pid();
    // A quarter of the hung time lets several signs of life fit into it: 5000 ms gives 1250. The
    // floor of 10 ms keeps a very short hung time from yielding 0.
    greeting.aliveIntervalMs = static_cast<uint32_t>(std::max<Millis>(m_settings.hungAfter / 4, 10));
    reply(to, id, greeting);
}

// True means the message was dealt with, even when the answer is a refusal such as 0. False means
// it was not acceptable at this point or no handler knows it.
bool SessionServer::handle(Peer& from, uint32_t id, Message& message)
{
    if (!from.greeted()) {
        auto* hello = std::get_if<Hello>(&message);
        // Before the welcome only a Hello of the same protocol version is accepted, and only one:
        // a second while the first is held would be answered twice.
        if (!hello || hello->version != ProtocolVersion || greetingHeld(from.id()))
            return false;
        if (!holdsGreeting(from, id))
            welcome(from, id);
        return true;
    }
    if (auto* lease = std::get_if<LeaseHandles>(&message)) {
        // At most 16 * 256 = 4096 handles per request. A count within that which finds no room is
        // still answered, with an empty range.
        if (lease->count > 16 * HandleSpace::BlockSize)
            return false;
        HandleRange range = m_handles.lease(from.id(), lease->count, m_now);
        reply(from, id, HandleLease { range.first, range.count });
        return true;
    }
    // Each handler returns false for a type that is not its own before touching the message, so
    // the next one gets it whole. PublishWindow's strings are moved out only in the branch that
    // then returns true.
    return handleWindows(from, id, message) || handleAtomsAndMemory(from, id, message)
        || handleFocus(from, id, message) || handleCalls(from, id, message) || handleWatch(from, message);
}

bool SessionServer::handleWindows(Peer& from, uint32_t id, Message& message)
{
    if (auto* m = std::get_if<PublishWindow>(&message)) {
        // A program names only windows of its own range.
        bool allowed = m->window != 0 && m->window != m->parent && m_handles.ownerOf(m->window) == from.id();
        if (allowed) {
            m_windows.publish(m->window, RegisteredWindow { from.id(), from.pid(), m->parent, m->visible,
                std::move(m->className), std::move(m->title), 0 });
        }
        replyValue(from, id, allowed ? 1 : 0);
    } else if (auto* m = std::get_if<UnpublishWindow>(&message)) {
        // windowsGone runs only for a window that was really taken out of the registry.
        bool removed = m_windows.unpublish(m->window, from.id());
        if (removed)
            windowsGone({ m->window });
        replyValue(from, id, removed ? 1 : 0);
    } else if (auto* m = std::get_if<FindWindow>(&message)) {
        // An unset optional stands for any name. An empty string sent without the any flag is
        // passed on as a name to look for, so the two must not be merged.
        std::optional<std::string> className, title;
        if (!m->anyClass)
            className = m->className;
        if (!m->anyTitle)
            title = m->title;
        replyValue(from, id, m_windows.findTopLevel(className, title).value_or(0));
    } else if (std::holds_alternative<ListWindows>(message)) {
        reply(from, id, WindowList { m_windows.topLevel() });
    } else if (auto* m = std::get_if<QueryWindow>(&message)) {
        // An unknown window is answered too, with the default WindowInfo.
        WindowInfo info;
        if (const RegisteredWindow* window = m_windows.find(m->window)) {
            info = WindowInfo { true, window->ownerPid, window->parent, window->visible, window->className,
                window->title };
        }
        reply(from, id, info);
    } else {
        return false;
    }
    return true;
}

bool SessionServer::handleAtomsAndMemory(Peer& from, uint32_t id, Message& message)
{
    if (auto* m = std::get_if<AddAtom>(&message)) {
        replyValue(from, id, m_atoms.add(m->name, from.id()));
    } else if (auto* m = std::get_if<FindAtom>(&message)) {
        replyValue(from, id, m_atoms.find(m->name));
    } else if (auto* m = std::get_if<DeleteAtom>(&message)) {
        replyValue(from, id, m_atoms.remove(m->atom, from.id()));
    } else if (auto* m = std::get_if<GetAtomName>(&message)) {
        reply(from, id, AtomName { m_atoms.name(m->atom) });
    } else if (auto* m = std::get_if<AllocShared>(&message)) {
        uint16_t handle = m_blocks.allocate(m->size, from.id());
        // allocate gives only a handle, so the block is looked up for its size and file. If there
        // is none, the empty SharedBlock tells the program so. Peer::send duplicates the file, and
        // the block keeps its own.
        const SharedBlocks::Block* block = m_blocks.find(handle);
        if (block)
            reply(from, id, SharedBlock { handle, block->size }, block->file.get());
        else
            reply(from, id, SharedBlock {});
    } else if (auto* m = std::get_if<OpenShared>(&message)) {
        const SharedBlocks::Block* block = m_blocks.find(m->handle);
        if (block)
            reply(from, id, SharedBlock { m->handle, block->size }, block->file.get());
        else
            reply(from, id, SharedBlock {});
    } else if (auto* m = std::get_if<FreeShared>(&message)) {
        // Any program of the session may free a block: the one a block was
        // handed to often does, as the old platform let it.
        replyValue(from, id, m_blocks.free(m->handle) ? 1 : 0);
    } else {
        return false;
    }
    return true;
}

bool SessionServer::handleFocus(Peer& from, uint32_t id, Message& message)
{
    if (std::holds_alternative<GetFocus>(message)) {
        replyValue(from, id, m_focus);
    } else if (std::holds_alternative<GetActive>(message)) {
        replyValue(from, id, m_active);
    } else if (auto* m = std::get_if<SetFocus>(&message)) {
        // Unlike the two queries, a change is not answered here: the request's id goes to
        // changeState with the calls for the losing and the gaining side.
        changeState(from, id, m_focus, m->window, CallType::FocusLost, CallType::FocusGained);
    } else if (auto* m = std::get_if<SetActive>(&message)) {
        changeState(from, id, m_active, m->window, CallType::Deactivated, CallType::Activated);
    } else {
        return false;
    }
    return true;
}

bool SessionServer::handleCalls(Peer& from, uint32_t id, Message& message)
{
    if (auto* m = std::get_if<Call>(&message)) {
        const RegisteredWindow* window = m_windows.find(m->request.window);
        if (!window) {
            CallResult none;
            none.status = CallStatus::NoWindow;
            reply(from, id, CallReply { none });
            return true;
        }
        // The program's own id is kept as callerRequest, because the owner answers under the
        // server's id. The 0 says that no focus or activation change waits for this call; open
        // fills in taken and deadline.
        forward(Route { from.id(), id, 0, window->owner }, m->request);
    } else if (auto* m = std::get_if<Post>(&message)) {
        const RegisteredWindow* window = m_windows.find(m->window);
        Peer* owner = window ? peer(window->owner) : nullptr;
        // A full queue refuses the post, as the old platform's did.
        bool queued = owner && owner->queued() < Peer::MaxQueuedPosts
            && owner->send(0, IncomingPost { m->window, m->message, m->wParam, m->lParam });
        // 1 means the post was accepted for the owner's queue, not that the owner has read it. It
        // goes out under id 0, as nobody waits for an answer.
        replyValue(from, id, queued ? 1 : 0);
    } else if (std::holds_alternative<CallTaken>(message)) {
        // Here and in CallDone, id is the server's call id, not a number the program chose. The
        // router compares the sender with the route's target, so a program cannot touch calls
        // meant for another. Neither CallTaken nor Alive gets a reply.
        m_router.markTaken(id, from.id(), m_now);
    } else if (std::holds_alternative<Alive>(message)) {
        m_router.markAlive(from.id(), m_now);
    } else if (auto* m = std::get_if<CallDone>(&message)) {
        // An answer to a call that has already failed (hung, or its caller
        // gone) finds no route and is dropped.
        if (std::optional<Route> route = m_router.close(id, from.id()))
            finish(*route, m->result);
    } else {
        return false;
    }
    return true;
}

}
