// Global memory blocks behind 16-bit handles. The clipboard keeps its data
// in them, and the programs hand DDE commands over in them.
//
// Blocks allocated with GMEM_DDESHARE are meant to be readable by other
// programs of the session. Alone, they live in this process like any other
// block; a session with a server puts a table of its own in this one's
// place (SessionLink::sharedMemory) that keeps them in the server's memory
// files, under handles of the shared range, which this table never uses.
#pragma once

#include "platform/Types.h"

#include <map>
#include <string_view>
#include <vector>

namespace platform {

class GlobalMemory {
public:
    // Handles of blocks every program of a session can reach.
    static constexpr HGLOBAL firstSharedHandle = 0xB000;
    static constexpr HGLOBAL lastSharedHandle = 0xBFFF;
    static bool isSharedHandle(HGLOBAL block) { return block >= firstSharedHandle && block <= lastSharedHandle; }

    virtual ~GlobalMemory() = default;
    // The running layer's, from its LayerState.
    static GlobalMemory& current();

    // 0 when the memory or the handles run out.
    virtual HGLOBAL allocate(UINT flags, DWORD bytes);
    // A block (of this process) holding a copy of the bytes followed by a terminating zero.
    HGLOBAL allocateCopy(std::string_view bytes);
    virtual void* lock(HGLOBAL block);
    // True while the block stays locked.
    virtual bool unlock(HGLOBAL block);
    virtual bool free(HGLOBAL block);
    virtual bool exists(HGLOBAL block) const;
    virtual DWORD size(HGLOBAL block) const;
    // The block's content without locking it; empty for a bad handle.
    virtual std::string_view bytes(HGLOBAL block) const;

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
