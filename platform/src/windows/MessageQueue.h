// The posted messages of this process and its quit request. Input waits in
// the InputRouter, WM_PAINT and WM_TIMER are made when asked for.
#pragma once

#include "windows/MessageFilter.h"

#include <deque>

namespace platform {

class MessageQueue {
public:
    enum class End { Back, Front };
    void post(const MSG& msg, End end = End::Back);
    // Takes (or only copies, with Removal::Keep) the first message the filter accepts.
    enum class Removal { Remove, Keep };
    bool take(const MessageFilter& filter, Removal removal, MSG* out);
    // Drops what is queued for a window that is gone.
    void dropWindow(HWND hwnd);

    void requestQuit(int exitCode);
    bool quitRequested() const { return m_quitRequested; }
    int quitCode() const { return m_quitCode; }
    void clearQuit() { m_quitRequested = false; }

private:
    std::deque<MSG> m_posted;
    bool m_quitRequested { false };
    int m_quitCode { 0 };
};

}  // namespace platform
