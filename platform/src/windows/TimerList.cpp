/*
 * Holds the timers in a list whose order decides who is served first. Nothing runs by itself:
 * takeDue is asked for a message, and timeToNext tells how long a wait may last before asking
 * again. Both must be given times from the same clock as set, which SetTimer feeds from the
 * backend's tick count. Taking a message moves its timer to the end of the list.
 */
#include "windows/TimerList.h"

#include "layer/LayerState.h"

#include <algorithm>

namespace platform {

// With due at 0xFFFFFFFB and now at 5, the difference is 10 and the timer is due, though now is
// the smaller number.
bool TimerList::isDue(const Timer& t, std::uint32_t now)
{
    // Differences as signed numbers survive the clock's wrap-around.
    return static_cast<std::int32_t>(now - t.due) >= 0;
}

UINT TimerList::set(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC callback, std::uint32_t now)
{
    if (hwnd == 0) {
        // A timer without a window gets an id of its own.
        do {
            // The caller's id is ignored here. Zero is skipped when the counter wraps, and so is
            // an id that another windowless timer still holds.
            id = m_nextThreadTimerId++;
        } while (id == 0 || std::any_of(m_timers.begin(), m_timers.end(),
                                        [id](const Timer& t) { return t.hwnd == 0 && t.id == id; }));
    }
    // An interval of 0 is raised to 1, so a timer just taken is not due again within the same
    // tick.
    Timer timer { hwnd, id, std::max<UINT>(milliseconds, 1), callback, now + std::max<UINT>(milliseconds, 1) };
    for (Timer& t : m_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t = timer;
            return id == 0 ? 1 : id;
        }
    }
    m_timers.push_back(timer);
    // Id 0 is a valid id for a window's timer; success must still read as nonzero.
    return id == 0 ? 1 : id;
}

bool TimerList::kill(HWND hwnd, UINT id)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void TimerList::killAllOf(HWND hwnd)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                   m_timers.end());
}

bool TimerList::takeDue(const MessageFilter& filter, std::uint32_t now, Removal removal, MSG* out)
{
    if (!filter.acceptsNumber(WM_TIMER))
        return false;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        MSG msg;
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        msg.wParam = t.id;
        msg.lParam = reinterpret_cast<LPARAM>(t.callback);
        msg.time = now;
        if (!isDue(t, now) || !filter.accepts(msg))
            continue;
        *out = msg;
        if (removal == Removal::Remove) {
            // The next period counts from now, not from the missed due time. A timer of 100 ms due
            // at 1000 but taken at 1350 is next due at 1450, and the periods between give no
            // messages.
            t.due = now + t.interval;
            // Serve the others first next time.
            std::rotate(m_timers.begin() + i, m_timers.begin() + i + 1, m_timers.end());
        }
        return true;
    }
    return false;
}

std::optional<std::uint32_t> TimerList::timeToNext(const MessageFilter& filter, std::uint32_t now) const
{
    std::optional<std::uint32_t> best;
    if (!filter.acceptsNumber(WM_TIMER))
        return best;
    for (const Timer& t : m_timers) {
        MSG msg;
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        if (!filter.accepts(msg))
            continue;
        // Unsigned subtraction gives the right distance even when due lies past the clock's
        // wrap-around.
        std::uint32_t wait = isDue(t, now) ? 0 : t.due - now;
        if (!best || wait < *best)
            best = wait;
    }
    return best;
}

bool TimerList::isLiveCallback(HWND hwnd, UINT id, TIMERPROC callback) const
{
    // Window, id and callback must all match, because a WM_TIMER can outlive its timer, which may
    // have been killed or set again with another callback.
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.callback == callback && callback != nullptr;
    });
}

}  // namespace platform

using namespace platform;

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC callback)
{
    if (hwnd && !findWindow(hwnd))
        return 0;
    return layer().timers.set(hwnd, id, milliseconds, callback, backend().tickCount());
}

BOOL KillTimer(HWND hwnd, UINT id) { return layer().timers.kill(hwnd, id) ? TRUE : FALSE; }
