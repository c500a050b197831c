// Timers on the backend's clock. A due timer becomes one WM_TIMER when the
// queue has nothing else to give, as on the old system: timers never pile up.
#pragma once

#include "windows/MessageFilter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class TimerList {
public:
    // Returns the timer's id, 0 on failure. A window's timer with the same id is replaced.
    UINT set(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC callback, std::uint32_t now);
    bool kill(HWND hwnd, UINT id);
    void killAllOf(HWND hwnd);
    void clear() { m_timers.clear(); }

    // The WM_TIMER of the first due timer the filter accepts; taking it starts the next period.
    enum class Removal { Remove, Keep };
    bool takeDue(const MessageFilter& filter, std::uint32_t now, Removal removal, MSG* out);
    // Milliseconds until the next timer the filter accepts falls due (0 if
    // one is due); none without such timers.
    std::optional<std::uint32_t> timeToNext(const MessageFilter& filter, std::uint32_t now) const;
    // The callback a WM_TIMER may call: only one a live timer was set with.
    bool isLiveCallback(HWND hwnd, UINT id, TIMERPROC callback) const;

private:
    struct Timer {
        HWND hwnd = 0;
        UINT id = 0;
        UINT interval = 0;
        TIMERPROC callback = nullptr;
        std::uint32_t due = 0;
    };
    static bool isDue(const Timer& t, std::uint32_t now);

    std::vector<Timer> m_timers;
    UINT m_nextThreadTimerId { 0x7F00 };
};

}  // namespace platform
