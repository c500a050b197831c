// The program's side of the session's shared memory blocks: the memory file
// of each block it uses, and its mapping while it is locked. The same block
// mapped in two programs shows the same bytes.
//
// A block another program made is forgotten when its last lock here ends:
// that program may free it at any time, and its handle may later name
// another block, so each new lock asks the server afresh.
#pragma once

#include "UniqueFd.h"

#include <cstdint>
#include <map>

namespace session {

class SharedMemory {
public:
    ~SharedMemory();

    bool knows(uint16_t handle) const { return m_blocks.count(handle) > 0; }
    enum class Origin { MadeHere, MadeElsewhere };
    void adopt(uint16_t handle, UniqueFd file, uint32_t size, Origin origin);
    // The block's bytes, mapped on the first lock; null when the block is
    // unknown or cannot be mapped.
    void* lock(uint16_t handle);
    // False when the block was not locked.
    bool unlock(uint16_t handle);
    uint32_t size(uint16_t handle) const;
    void forget(uint16_t handle);

private:
    struct Block {
        UniqueFd file;
        uint32_t size = 0;
        void* mapping = nullptr;
        uint32_t locks = 0;
        Origin origin = Origin::MadeHere;
    };
    std::map<uint16_t, Block> m_blocks;
};

}
