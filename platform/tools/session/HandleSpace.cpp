/*
 * Leases the range 0x0100-0xAFFF as 175 blocks, first fit, and finds a handle's holder by
 * division. Owner 0 alone does not make a block free: once used, it also has to wait for freeAt
 * and for a search that allows reuse.
 */
#include "HandleSpace.h"

namespace session {

HandleSpace::HandleSpace(Millis holdBack)
    : m_holdBack(holdBack)
    , m_blocks((EndOfProgramHandles - FirstProgramHandle) / BlockSize)
{
}

bool HandleSpace::isFree(const Block& block, bool allowReuse, Millis now) const
{
    if (block.owner != 0)
        return false;
    if (!block.used)
        return true;
    return allowReuse && now >= block.freeAt;
}

int HandleSpace::findRun(size_t blocks, bool allowReuse, Millis now) const
{
    size_t run = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        run = isFree(m_blocks[i], allowReuse, now) ? run + 1 : 0;
        // With 2 blocks wanted and 4 and 5 free, i is 5 here and the run starts at 4.
        if (run == blocks)
            return static_cast<int>(i + 1 - blocks);
    }
    return -1;
}

HandleRange HandleSpace::lease(ConnectionId owner, uint16_t count, Millis now)
{
    if (owner == 0 || count == 0)
        return {};
    // Rounded up: 300 handles take (300 + 255) / 256 = 2 blocks, and the lease covers 512.
    size_t blocks = (size_t(count) + BlockSize - 1) / BlockSize;
    // Blocks never used before go first, so handles stay fresh as long as
    // the space allows.
    int start = findRun(blocks, false, now);
    if (start < 0)
        start = findRun(blocks, true, now);
    if (start < 0)
        return {};
    for (size_t i = 0; i < blocks; ++i) {
        m_blocks[start + i].owner = owner;
        m_blocks[start + i].used = true;
    }
    uint32_t first = FirstProgramHandle + uint32_t(start) * BlockSize;
    return { static_cast<uint16_t>(first), static_cast<uint16_t>(blocks * BlockSize) };
}

void HandleSpace::releaseAll(ConnectionId owner, Millis now)
{
    for (Block& block : m_blocks) {
        // The used flag stays set, which keeps the block out of lease's first search.
        if (block.owner == owner) {
            block.owner = 0;
            block.freeAt = now + m_holdBack;
        }
    }
}

ConnectionId HandleSpace::ownerOf(uint16_t handle) const
{
    if (handle < FirstProgramHandle || handle >= EndOfProgramHandles)
        return 0;
    // Handle 0x0234 lies in block (0x0234 - 0x0100) / 256 = 1.
    return m_blocks[(handle - FirstProgramHandle) / BlockSize].owner;
}

}
