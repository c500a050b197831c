// Who sent the message being served, and the notices that a program ended.
#include "session/OtherPrograms.h"

#include "layer/LayerState.h"
#include "platform/Programs.h"
#include "session/ProgramEndNotices.h"
#include "windows/MessageDelivery.h"

#include <utility>

namespace platform {

// Turns a program's end into posted messages and tracks whose message is being served. Registered
// windows are taken out of the table before posting, so a repeated report finds none.
void programEnded(DWORD program)
{
    for (HWND window : layer().programEndNotices->take(program)) {
        if (findWindow(window))
            postTo(window, WM_PROGRAMENDED, 0, static_cast<LPARAM>(program));
    }
}

MessageSender::MessageSender(DWORD program) : m_outer(std::exchange(layer().messageSender, program)) { }

MessageSender::~MessageSender() { layer().messageSender = m_outer; }

}  // namespace platform

using namespace platform;

DWORD GetSendingProgram() { return layer().messageSender; }

BOOL NotifyWhenProgramEnds(HWND hwnd, DWORD program)
{
    if (program == 0 || !findWindow(hwnd))
        return FALSE;
    // The window is added first: with the connection lost, watchProgram reports the end at once
    // and must find it waiting.
    if (layer().programEndNotices->add(program, hwnd))
        layer().session->watchProgram(program);
    return TRUE;
}
