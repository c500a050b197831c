/*
 * Holds this program's shared memory blocks by handle. adopt takes over a block's file, the first
 * lock maps it, further locks share that mapping and are counted, and forget unmaps and drops it.
 */
#include "SharedMemory.h"

#include <sys/mman.h>

namespace session {

SharedMemory::~SharedMemory()
{
    while (!m_blocks.empty())
        forget(m_blocks.begin()->first);
}

void SharedMemory::adopt(uint16_t handle, UniqueFd file, uint32_t size, Origin origin)
{
    // A handle given out again replaces its old block, which has to be unmapped before the entry
    // is overwritten.
    forget(handle);
    m_blocks[handle] = Block { std::move(file), size, nullptr, 0, origin };
}

void* SharedMemory::lock(uint16_t handle)
{
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end())
        return nullptr;
    Block& block = it->second;
    if (!block.mapping) {
        void* mapping = ::mmap(nullptr, block.size, PROT_READ | PROT_WRITE, MAP_SHARED, block.file.get(), 0);
        if (mapping == MAP_FAILED)
            return nullptr;
        block.mapping = mapping;
    }
    // Counted only once the mapping exists, so a failed lock needs no unlock.
    ++block.locks;
    return block.mapping;
}

bool SharedMemory::unlock(uint16_t handle)
{
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end() || it->second.locks == 0)
        return false;
    // A block of our own stays mapped until it is freed, so locking it
    // again costs nothing.
    if (--it->second.locks == 0 && it->second.origin == Origin::MadeElsewhere)
        forget(handle);
    return true;
}

uint32_t SharedMemory::size(uint16_t handle) const
{
    auto it = m_blocks.find(handle);
    return it == m_blocks.end() ? 0 : it->second.size;
}

void SharedMemory::forget(uint16_t handle)
{
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end())
        return;
    if (it->second.mapping)
        ::munmap(it->second.mapping, it->second.size);
    m_blocks.erase(it);
}

}
