/*
 * Maps each handle to a memory file, its size and its owner. A block enters the map only once its
 * file exists at full size, so a failed allocation leaves no entry behind.
 */
#include "SharedBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

namespace session {

uint16_t SharedBlocks::allocate(uint32_t size, ConnectionId owner)
{
    if (size == 0 || size > MaxBlockSize)
        return 0;
    size_t held = 0;
    for (const auto& [handle, block] : m_blocks)
        held += block.owner == owner;
    if (held >= MaxBlocksPerProgram)
        return 0;
    uint16_t handle = m_free.next([&](uint16_t h) { return m_blocks.count(h) > 0; });
    if (handle == 0)
        return 0;
    UniqueFd file(::memfd_create("nubrik-shared", MFD_CLOEXEC));
    // A new memory file is empty; ftruncate gives it its length, filled with zeros.
    if (!file || ::ftruncate(file.get(), size) != 0)
        return 0;
    m_blocks[handle] = Block { std::move(file), size, owner };
    return handle;
}

const SharedBlocks::Block* SharedBlocks::find(uint16_t handle) const
{
    auto it = m_blocks.find(handle);
    // The pointer holds until this block is freed or released; adding other blocks does not move
    // it.
    return it == m_blocks.end() ? nullptr : &it->second;
}

bool SharedBlocks::free(uint16_t handle)
{
    return m_blocks.erase(handle) > 0;
}

void SharedBlocks::releaseAll(ConnectionId owner)
{
    std::erase_if(m_blocks, [&](const auto& entry) { return entry.second.owner == owner; });
}

}
