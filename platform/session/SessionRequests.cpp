// The requests a program makes of its session, each answered before it returns.
#include "SessionConnection.h"

namespace session {

// Sends the request under a new id, waits without a time limit and unpacks the answer as T. Empty
// means the session is lost, whether before, during or because of this request.
template <typename T>
std::optional<T> SessionConnection::ask(const Message& request, UniqueFd* file)
{
    uint32_t id = m_nextId++;
    // After id 4294967295 the counter wraps to 0, which is kept for messages without an answer, so
    // it moves on to 1.
    if (m_nextId == 0)
        m_nextId = 1;
    if (!sendNow(id, request))
        return std::nullopt;
    const bool deferCalls = !servesCallsWhileWaiting(request);
    // While the count is above 0, take queues incoming calls instead of serving them. It must come
    // down again before any return, or calls would stay queued for good; the next awaitReply or
    // pump then serves them.
    m_deferring += deferCalls ? 1 : 0;
    std::optional<Reply> reply = awaitReply(id);
    m_deferring -= deferCalls ? 1 : 0;
    if (!reply)
        return std::nullopt;
    T* answer = std::get_if<T>(&reply->body);
    if (!answer) {
        // The ids matched but the kinds did not, so later answers could not be relied on either.
        lose("an answer of the wrong kind");
        return std::nullopt;
    }
    if (file)
        *file = std::move(reply->file);
    return std::move(*answer);
}

// Nothing is read between the send and the insert, so the answer cannot slip past m_unawaited. A
// request that was not sent leaves no id behind.
void SessionConnection::tell(const Message& request)
{
    uint32_t id = m_nextId++;
    if (m_nextId == 0)
        m_nextId = 1;
    if (sendNow(id, request))
        m_unawaited.insert(id);
}

// A lost session gives 0, the same as an answer of 0; the bool requests therefore compare with 1.
int32_t SessionConnection::askValue(const Message& request)
{
    std::optional<ValueReply> reply = ask<ValueReply>(request);
    return reply ? reply->value : 0;
}

HandleLease SessionConnection::leaseHandles(uint16_t count)
{
    return ask<HandleLease>(LeaseHandles { count }).value_or(HandleLease {});
}

bool SessionConnection::publishWindow(const PublishWindow& window)
{
    return askValue(window) == 1;
}

bool SessionConnection::unpublishWindow(uint16_t window)
{
    return askValue(UnpublishWindow { window }) == 1;
}

void SessionConnection::announceWindow(const PublishWindow& window)
{
    tell(window);
}

void SessionConnection::withdrawWindow(uint16_t window)
{
    tell(UnpublishWindow { window });
}

uint16_t SessionConnection::findWindow(const std::optional<std::string>& className, const std::optional<std::string>& title)
{
    // The two flags tell an absent name from an empty one: no title sends true and "", while an
    // empty title sends false and "".
    FindWindow request { !className, !title, className.value_or(""), title.value_or("") };
    return static_cast<uint16_t>(askValue(request));
}

std::vector<uint16_t> SessionConnection::topLevelWindows()
{
    std::optional<WindowList> list = ask<WindowList>(ListWindows {});
    return list ? list->windows : std::vector<uint16_t> {};
}

WindowInfo SessionConnection::queryWindow(uint16_t window)
{
    return ask<WindowInfo>(QueryWindow { window }).value_or(WindowInfo {});
}

uint16_t SessionConnection::addAtom(const std::string& name)
{
    return static_cast<uint16_t>(askValue(AddAtom { name }));
}

uint16_t SessionConnection::findAtom(const std::string& name)
{
    return static_cast<uint16_t>(askValue(FindAtom { name }));
}

uint16_t SessionConnection::deleteAtom(uint16_t atom)
{
    // Without a session the atom itself comes back, where askValue would have given 0.
    if (!connected())
        return atom;
    return static_cast<uint16_t>(askValue(DeleteAtom { atom }));
}

std::string SessionConnection::atomName(uint16_t atom)
{
    std::optional<AtomName> name = ask<AtomName>(GetAtomName { atom });
    return name ? name->name : std::string();
}

// Returns 0 unless the answer, a handle and the file have all arrived. The size recorded is the
// one the server reports, not the one asked for.
uint16_t SessionConnection::allocShared(uint32_t size)
{
    UniqueFd file;
    std::optional<SharedBlock> block = ask<SharedBlock>(AllocShared { size }, &file);
    if (!block || block->handle == 0 || !file)
        return 0;
    m_memory.adopt(block->handle, std::move(file), block->size, SharedMemory::Origin::MadeHere);
    return block->handle;
}

void* SessionConnection::lockShared(uint16_t handle)
{
    // A block made by another program is fetched on its first lock here.
    if (!m_memory.knows(handle)) {
        UniqueFd file;
        std::optional<SharedBlock> block = ask<SharedBlock>(OpenShared { handle }, &file);
        // The answer must name the very handle asked for, since the block is stored and locked
        // under it.
        if (!block || block->handle != handle || !file)
            return nullptr;
        m_memory.adopt(handle, std::move(file), block->size, SharedMemory::Origin::MadeElsewhere);
    }
    // For a block made elsewhere, the last unlock forgets it, so the next lock asks the server
    // again.
    return m_memory.lock(handle);
}

bool SessionConnection::unlockShared(uint16_t handle)
{
    return m_memory.unlock(handle);
}

uint32_t SessionConnection::sharedSize(uint16_t handle)
{
    if (m_memory.knows(handle))
        return m_memory.size(handle);
    // The file is not asked for and nothing is adopted: asking the size leaves the block unknown
    // here, and a later lockShared still fetches it.
    std::optional<SharedBlock> block = ask<SharedBlock>(OpenShared { handle });
    return block ? block->size : 0;
}

bool SessionConnection::freeShared(uint16_t handle)
{
    // The mapping goes first, whatever the server then answers, so pointers from lockShared are
    // invalid after this call even when it returns false.
    m_memory.forget(handle);
    return askValue(FreeShared { handle }) == 1;
}

uint16_t SessionConnection::focus()
{
    return static_cast<uint16_t>(askValue(GetFocus {}));
}

uint16_t SessionConnection::activeWindow()
{
    return static_cast<uint16_t>(askValue(GetActive {}));
}

// Calls from other programs may be served before this returns, so the caller's window procedures
// can run in the middle of it. The same holds for setActiveWindow and call.
uint16_t SessionConnection::setFocus(uint16_t window)
{
    return static_cast<uint16_t>(askValue(SetFocus { window }));
}

uint16_t SessionConnection::setActiveWindow(uint16_t window)
{
    return static_cast<uint16_t>(askValue(SetActive { window }));
}

void SessionConnection::announceFocus(uint16_t window)
{
    tell(SetFocus { window });
}

void SessionConnection::announceActiveWindow(uint16_t window)
{
    tell(SetActive { window });
}

CallResult SessionConnection::call(const CallRequest& request)
{
    std::optional<CallReply> reply = ask<CallReply>(Call { request });
    // PeerGone here stands for the loss of the session; otherwise the status is the one the server
    // sent.
    if (!reply) {
        CallResult lost;
        lost.status = CallStatus::PeerGone;
        return lost;
    }
    return reply->result;
}

int32_t SessionConnection::sendMessage(uint16_t window, uint16_t message, uint16_t wParam, int32_t lParam)
{
    CallRequest request;
    request.window = window;
    request.message = message;
    request.wParam = wParam;
    request.lParam = lParam;
    CallResult result = call(request);
    // A failed call looks the same as a window procedure that returned 0. A caller that must tell
    // them apart uses call and reads the status.
    return result.status == CallStatus::Done ? result.result : 0;
}

bool SessionConnection::postMessage(uint16_t window, uint16_t message, uint16_t wParam, int32_t lParam)
{
    return askValue(Post { window, message, wParam, lParam }) == 1;
}

}
