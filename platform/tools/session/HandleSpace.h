// The session's 16-bit handle space. Programs lease blocks of 256 handles
// and hand them out on their own, so creating a window needs no round trip.
// The blocks of a program that ends are held back for a while before they
// are leased again, so a stale handle does not name a new window at once.
//
//   0x0001-0x00FF  never handed out
//   0x0100-0xAFFF  programs' blocks
//   0xB000-0xBFFF  shared memory blocks (the server's)
//   0xC000-0xFFFE  atoms (the server's); 0xFFFF is the broadcast handle
#pragma once

#include "Clock.h"

#include <cstdint>
#include <vector>

namespace session {

struct HandleRange {
    uint16_t first = 0;
    uint16_t count = 0;
};

class HandleSpace {
public:
    static constexpr uint16_t BlockSize = 256;
    static constexpr uint16_t FirstProgramHandle = 0x0100;
    static constexpr uint16_t EndOfProgramHandles = 0xB000;

    explicit HandleSpace(Millis holdBack);

    // A run of blocks large enough for count handles, or an empty range.
    HandleRange lease(ConnectionId owner, uint16_t count, Millis now);
    void releaseAll(ConnectionId owner, Millis now);
    // The connection holding the block of a handle; 0 when none does.
    ConnectionId ownerOf(uint16_t handle) const;

private:
    struct Block {
        ConnectionId owner = 0;
        bool used = false;   // leased at least once
        Millis freeAt = 0;   // when a released block may be leased again
    };
    bool isFree(const Block& block, bool allowReuse, Millis now) const;
    int findRun(size_t blocks, bool allowReuse, Millis now) const;

    Millis m_holdBack;
    std::vector<Block> m_blocks;
};

}
