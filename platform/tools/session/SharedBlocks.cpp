#include "SharedBlocks.h"

#include <sys/mman.h>
#include <unistd.h>

namespace session {

uint16_t SharedBlocks::freeHandle()
{
    // Handles go round the range, so a freed one is not reused at once.
    constexpr uint32_t span = LastHandle - FirstHandle + 1;
    for (uint32_t tried = 0; tried < span; ++tried) {
        uint16_t candidate = m_next;
        m_next = candidate == LastHandle ? FirstHandle : static_cast<uint16_t>(candidate + 1);
        if (!m_blocks.count(candidate))
            return candidate;
    }
    return 0;
}

uint16_t SharedBlocks::allocate(uint32_t size, ConnectionId owner)
{
    if (size == 0 || size > MaxBlockSize)
        return 0;
    size_t held = 0;
    for (const auto& [handle, block] : m_blocks)
        held += block.owner == owner;
    if (held >= MaxBlocksPerProgram)
        return 0;
    uint16_t handle = freeHandle();
    if (handle == 0)
        return 0;
    UniqueFd file(::memfd_create("nubrik-shared", MFD_CLOEXEC));
    if (!file || ::ftruncate(file.get(), size) != 0)
        return 0;
    m_blocks[handle] = Block { std::move(file), size, owner };
    return handle;
}

const SharedBlocks::Block* SharedBlocks::find(uint16_t handle) const
{
    auto it = m_blocks.find(handle);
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
