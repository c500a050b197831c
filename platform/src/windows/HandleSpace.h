// The 16-bit handle space of a process.
//
// Window handles must mean the same window in every program of a session,
// so a process takes ranges of window handles from a HandleRangeSource:
// today a local one, later the session server over its socket. Creating a
// window stays a local operation; only an exhausted range asks the source.
//
// A destroyed window's handle is not given out again until the whole range
// has been used up, so a stale handle does not name a new window soon.
// Handles of other objects (menus, device contexts, brushes) never leave
// the process and are kept in tables of their own.
#pragma once

#include "platform/Types.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>

namespace platform {

struct HandleRange {
    HANDLE first = 0;
    HANDLE last = 0;  // inclusive
};

class HandleRangeSource {
public:
    virtual ~HandleRangeSource() = default;
    // A range of window handles this process may use; none when the space is exhausted.
    virtual std::optional<HandleRange> takeRange() = 0;
};

// Hands out consecutive ranges of the window-handle space, wrapping round.
class LocalHandleRangeSource : public HandleRangeSource {
public:
    static constexpr HANDLE firstWindowHandle = 0x0010;
    static constexpr HANDLE lastWindowHandle = 0xBFFF;
    static constexpr int rangeSize = 256;

    // HandleRangeSource
    std::optional<HandleRange> takeRange() override;

private:
    unsigned m_next { firstWindowHandle };
};

class HandleSpace {
public:
    HandleSpace();
    explicit HandleSpace(std::unique_ptr<HandleRangeSource> source);

    // A session server connecting replaces the local source; handles
    // already given out stay valid and are never handed out twice.
    void setSource(std::unique_ptr<HandleRangeSource> source);

    // 0 when no handle is left.
    HWND allocateWindowHandle();
    void releaseWindowHandle(HWND hwnd);

private:
    bool takeNewRange();

    std::unique_ptr<HandleRangeSource> m_source;
    std::deque<HandleRange> m_ranges;   // current range first
    unsigned m_nextInRange { 0 };
    std::set<HANDLE> m_liveWindows;
};

}  // namespace platform
