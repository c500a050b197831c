/*
 * Keeps posted messages in a double-ended queue and hands out the oldest one a filter accepts, so
 * filtered reads can overtake earlier messages meant for other windows. The quit request is kept
 * apart from the queue as a flag and a code, so dropping a window's messages cannot lose it.
 */
#include "windows/MessageQueue.h"

#include "layer/LayerState.h"

#include <algorithm>

namespace platform {

bool MessageFilter::accepts(const MSG& msg) const
{
    if (!acceptsNumber(msg.message))
        return false;
    if (hwnd == 0)
        return true;
    return layer().windows.isWithin(msg.hwnd, hwnd);
}

void MessageQueue::post(const MSG& msg, End end)
{
    if (end == End::Front)
        m_posted.push_front(msg);
    else
        m_posted.push_back(msg);
}

bool MessageQueue::take(const MessageFilter& filter, Removal removal, MSG* out)
{
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (!filter.accepts(*it))
            continue;
        *out = *it;
        // Erasing invalidates the iterator, which is harmless only because the function returns
        // straight after.
        if (removal == Removal::Remove)
            m_posted.erase(it);
        return true;
    }
    return false;
}

void MessageQueue::dropWindow(HWND hwnd)
{
    m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                   m_posted.end());
}

void MessageQueue::requestQuit(int exitCode)
{
    m_quitRequested = true;
    m_quitCode = exitCode;
}

}  // namespace platform
