// The windows of this program waiting to hear that another program has
// ended, by that program's id (its process id in the session).
#pragma once

#include "platform/Types.h"

#include <map>
#include <set>
#include <vector>

namespace platform {

class ProgramEndNotices {
public:
    // True when nobody here waited for the program yet: the session is to
    // be asked to watch it.
    bool add(DWORD program, HWND window);
    // The windows that waited for the program, which no longer do.
    std::vector<HWND> take(DWORD program);
    void forgetWindow(HWND window);
    std::vector<DWORD> programs() const;

private:
    std::map<DWORD, std::set<HWND>> m_waiting;
};

// Posts WM_PROGRAMENDED to every window that waited for the program.
void programEnded(DWORD program);

// The sender of the messages whose procedures run while it lives (see
// sendFromProgram).
class MessageSender {
public:
    explicit MessageSender(DWORD program);
    ~MessageSender();
    MessageSender(const MessageSender&) = delete;
    MessageSender& operator=(const MessageSender&) = delete;

private:
    DWORD m_outer;
};

}  // namespace platform
