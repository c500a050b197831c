// Global memory blocks behind 16-bit handles. The clipboard keeps its data
// in them, and the programs hand DDE commands over in them.
//
// Blocks allocated with GMEM_DDESHARE are meant to be readable by other
// programs of the session; today they live in this process like any other
// block, reached through the session (SessionLink::sharedMemory) that a
// session server will take over.
#pragma once

#include "platform/Types.h"

#include <map>
#include <string_view>
#include <vector>

namespace platform {

class GlobalMemory {
public:
    // The running layer's, from its LayerState.
    static GlobalMemory& current();

    // 0 when the memory or the handles run out.
    HGLOBAL allocate(UINT flags, DWORD bytes);
    // A block holding a copy of the bytes followed by a terminating zero.
    HGLOBAL allocateCopy(std::string_view bytes);
    void* lock(HGLOBAL block);
    // True while the block stays locked.
    bool unlock(HGLOBAL block);
    bool free(HGLOBAL block);
    bool exists(HGLOBAL block) const;
    DWORD size(HGLOBAL block) const;
    // The block's content without locking it; empty for a bad handle.
    std::string_view bytes(HGLOBAL block) const;

private:
    char m_emptyBlock = 0;   // what a block of no bytes locks to
    struct Block {
        std::vector<char> data;
        UINT flags = 0;
        int locks = 0;
    };
    HGLOBAL nextHandle();

    std::map<HGLOBAL, Block> m_blocks;
    unsigned m_next { 1 };
};

}  // namespace platform
