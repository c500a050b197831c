// Hands out values of a fixed range round and round, skipping those still
// in use, so a value just given back is the last to be given out again: a
// stale atom or block handle then names nothing for as long as possible.
#pragma once

#include <cstdint>

namespace session {

class HandleCycle {
public:
    HandleCycle(uint16_t first, uint16_t last) : m_first(first), m_last(last), m_next(first) { }

    // The next value for which inUse is false; 0 when the range is full.
    template <typename InUse>
    uint16_t next(InUse inUse)
    {
        uint32_t span = uint32_t(m_last) - m_first + 1;
        for (uint32_t tried = 0; tried < span; ++tried) {
            uint16_t candidate = m_next;
            m_next = candidate == m_last ? m_first : static_cast<uint16_t>(candidate + 1);
            if (!inUse(candidate))
                return candidate;
        }
        return 0;
    }

private:
    uint16_t m_first;
    uint16_t m_last;
    uint16_t m_next;
};

}
