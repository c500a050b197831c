/*
 * Hands out zeroed blocks under 16-bit handles and keeps them in a map until they are freed. The
 * other calls look the block up by its handle and answer an unknown one with a null, false, zero
 * or empty result. Locks are only counted: free() drops a block whatever its count, which ends the
 * pointers lock() gave out.
 */
#include "system/GlobalMemory.h"

#include "layer/LayerState.h"
#include "platform/System.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {

GlobalMemory& GlobalMemory::current()
{
    return layer().session->sharedMemory();
}

HGLOBAL GlobalMemory::nextHandle()
{
    // As many tries as there are handles from 1 to 0xFFFF, so a full table ends the search with 0
    // instead of looping for ever.
    for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
        if (m_next > 0xFFFF)
            m_next = 1;
        const auto handle = static_cast<HGLOBAL>(m_next++);
        if (m_blocks.count(handle) == 0 && !isSharedHandle(handle))
            return handle;
    }
    return 0;
}

HGLOBAL GlobalMemory::allocate(UINT flags, DWORD bytes)
{
    const HGLOBAL handle = nextHandle();
    if (handle == 0)
        return 0;
    try {
        // Every block starts zeroed, GMEM_ZEROINIT or not: old memory is never shown.
        Block block;
        block.data.resize(bytes);
        block.flags = flags;
        m_blocks.emplace(handle, std::move(block));
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    return handle;
}

HGLOBAL GlobalMemory::allocateCopy(std::string_view bytes)
{
    // The terminator must still fit the DWORD size: 0xFFFFFFFE bytes become a block of 0xFFFFFFFF,
    // the largest possible.
    if (bytes.size() >= 0xFFFFFFFFu)
        return 0;
    // The qualified call bypasses any override, so the block is sure to be in m_blocks, where the
    // copy goes. The terminator is already there because blocks start zeroed.
    const HGLOBAL handle = GlobalMemory::allocate(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size() + 1));
    if (handle != 0 && !bytes.empty())
        std::memcpy(m_blocks[handle].data.data(), bytes.data(), bytes.size());
    return handle;
}

void* GlobalMemory::lock(HGLOBAL block)
{
    auto it = m_blocks.find(block);
    if (it == m_blocks.end())
        return nullptr;
    ++it->second.locks;
    // A block of no bytes still locks to a valid pointer.
    return it->second.data.empty() ? &m_emptyBlock : it->second.data.data();
}

bool GlobalMemory::unlock(HGLOBAL block)
{
    auto it = m_blocks.find(block);
    if (it == m_blocks.end() || it->second.locks == 0)
        return false;
    // After two locks the first unlock gives true (one left), the second false.
    return --it->second.locks > 0;
}

bool GlobalMemory::free(HGLOBAL block)
{
    return m_blocks.erase(block) > 0;
}

bool GlobalMemory::exists(HGLOBAL block) const
{
    return m_blocks.count(block) > 0;
}

DWORD GlobalMemory::size(HGLOBAL block) const
{
    auto it = m_blocks.find(block);
    return it == m_blocks.end() ? 0 : static_cast<DWORD>(it->second.data.size());
}

std::string_view GlobalMemory::bytes(HGLOBAL block) const
{
    auto it = m_blocks.find(block);
    if (it == m_blocks.end())
        return {};
    return std::string_view(it->second.data.data(), it->second.data.size());
}

}  // namespace platform
