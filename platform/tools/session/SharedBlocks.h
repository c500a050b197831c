// The session's shareable memory blocks. A block's bytes live in a memory
// file the server keeps open; every program that uses the block gets the
// file and maps it, so the bytes are the same in all of them. A block goes
// when it is freed or when the program that allocated it ends (programs
// that still have it mapped keep their mapping).
#pragma once

#include "Clock.h"
#include "HandleCycle.h"
#include "session/UniqueFd.h"

#include <cstdint>
#include <map>

namespace session {

class SharedBlocks {
public:
    static constexpr uint16_t FirstHandle = 0xB000;
    static constexpr uint16_t LastHandle = 0xBFFF;
    static constexpr uint32_t MaxBlockSize = 16u << 20;
    static constexpr size_t MaxBlocksPerProgram = 1024;

    struct Block {
        UniqueFd file;
        uint32_t size = 0;
        ConnectionId owner = 0;
    };

    // The new block's handle, or 0 when it is refused or cannot be made.
    uint16_t allocate(uint32_t size, ConnectionId owner);
    const Block* find(uint16_t handle) const;
    bool free(uint16_t handle);
    void releaseAll(ConnectionId owner);

private:
    std::map<uint16_t, Block> m_blocks;
    HandleCycle m_free { FirstHandle, LastHandle };
};

}
