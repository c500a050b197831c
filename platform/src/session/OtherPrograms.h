// Messages of other programs as the window procedures see them: who sent
// the one being served, and the notice that a program has ended.
#pragma once

#include "platform/Types.h"

namespace platform {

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
