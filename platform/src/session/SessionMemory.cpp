#include "session/SessionMemory.h"

#include "platform/System.h"

#include <algorithm>

namespace platform {

HGLOBAL SessionMemory::allocate(UINT flags, DWORD bytes)
{
    // With the server gone, a block only this program can read is all there is.
    if (!(flags & GMEM_DDESHARE) || !m_connection.connected())
        return GlobalMemory::allocate(flags, bytes);
    // A memory file of no bytes cannot be mapped; the block still locks.
    return m_connection.allocShared(std::max<DWORD>(bytes, 1));
}

void* SessionMemory::lock(HGLOBAL block)
{
    if (!isSharedHandle(block))
        return GlobalMemory::lock(block);
    void* bytes = m_connection.lockShared(block);
    if (bytes)
        ++m_locks[block];
    return bytes;
}

bool SessionMemory::unlock(HGLOBAL block)
{
    if (!isSharedHandle(block))
        return GlobalMemory::unlock(block);
    auto it = m_locks.find(block);
    if (it == m_locks.end())
        return false;
    m_connection.unlockShared(block);
    if (--it->second > 0)
        return true;
    m_locks.erase(it);
    return false;
}

bool SessionMemory::free(HGLOBAL block)
{
    if (!isSharedHandle(block))
        return GlobalMemory::free(block);
    m_locks.erase(block);
    return m_connection.freeShared(block);
}

bool SessionMemory::exists(HGLOBAL block) const
{
    return isSharedHandle(block) ? m_connection.sharedSize(block) > 0 : GlobalMemory::exists(block);
}

DWORD SessionMemory::size(HGLOBAL block) const
{
    return isSharedHandle(block) ? m_connection.sharedSize(block) : GlobalMemory::size(block);
}

// A block made elsewhere is mapped only while it is locked, so its bytes are
// read through a lock this program keeps until it frees the block.
std::string_view SessionMemory::bytes(HGLOBAL block) const
{
    if (!isSharedHandle(block))
        return GlobalMemory::bytes(block);
    auto* self = const_cast<SessionMemory*>(this);
    if (self->m_locks.count(block) == 0 && !self->lock(block))
        return {};
    void* mapping = m_connection.lockShared(block);
    if (!mapping)
        return {};
    m_connection.unlockShared(block);
    return std::string_view(static_cast<const char*>(mapping), m_connection.sharedSize(block));
}

}  // namespace platform
