#include "windows/HandleSpace.h"

namespace platform {

std::optional<HandleRange> LocalHandleRangeSource::takeRange()
{
    if (m_next + rangeSize - 1 > lastWindowHandle)
        m_next = firstWindowHandle;
    HandleRange range { static_cast<HANDLE>(m_next), static_cast<HANDLE>(m_next + rangeSize - 1) };
    m_next += rangeSize;
    return range;
}

HandleSpace::HandleSpace() : HandleSpace(std::make_unique<LocalHandleRangeSource>()) { }

HandleSpace::HandleSpace(std::unique_ptr<HandleRangeSource> source) : m_source(std::move(source)) { }

void HandleSpace::setSource(std::unique_ptr<HandleRangeSource> source)
{
    m_source = std::move(source);
    m_ranges.clear();
}

bool HandleSpace::takeNewRange()
{
    std::optional<HandleRange> range = m_source->takeRange();
    if (!range)
        return false;
    m_ranges.clear();
    m_ranges.push_back(*range);
    m_nextInRange = range->first;
    return true;
}

HWND HandleSpace::allocateWindowHandle()
{
    // Each handle of a fresh range is tried once; a handle still alive from
    // an earlier lap round the space is skipped. Two full laps without a
    // free handle mean the space is full.
    const std::size_t limit = 2u * (LocalHandleRangeSource::lastWindowHandle + 1u);
    for (std::size_t tries = 0; tries < limit; ++tries) {
        if (m_ranges.empty() || m_nextInRange > m_ranges.front().last) {
            if (!takeNewRange())
                return 0;
        }
        HANDLE candidate = static_cast<HANDLE>(m_nextInRange++);
        if (m_liveWindows.insert(candidate).second)
            return candidate;
    }
    return 0;
}

void HandleSpace::releaseWindowHandle(HWND hwnd) { m_liveWindows.erase(hwnd); }

}  // namespace platform
