// Who sent the message being served, and the notices that a program ended.
#include "session/ProgramEndNotices.h"

#include "layer/LayerState.h"
#include "platform/Programs.h"
#include "windows/MessageDelivery.h"

#include <utility>

namespace platform {

// Remembers which windows wait for which program and delivers each program's end to them. The
// first request for a program also asks the session to watch it; the end report removes the whole
// entry, so a later request starts a new watch.
bool ProgramEndNotices::add(DWORD program, HWND window)
{
    auto [entry, isNew] = m_waiting.try_emplace(program);
    entry->second.insert(window);
    return isNew;
}

std::vector<HWND> ProgramEndNotices::take(DWORD program)
{
    auto it = m_waiting.find(program);
    if (it == m_waiting.end())
        return {};
    std::vector<HWND> windows(it->second.begin(), it->second.end());
    m_waiting.erase(it);
    return windows;
}

// A handle is used again for a later window, which never asked.
void ProgramEndNotices::forgetWindow(HWND window)
{
    // An entry stays even when its last window goes, so a later add for that program returns false
    // and relies on the watch already requested.
    for (auto& [program, windows] : m_waiting)
        windows.erase(window);
}

std::vector<DWORD> ProgramEndNotices::programs() const
{
    std::vector<DWORD> programs;
    for (const auto& [program, windows] : m_waiting)
        programs.push_back(program);
    return programs;
}

void programEnded(DWORD program)
{
    for (HWND window : layer().programEndNotices.take(program)) {
        if (findWindow(window))
            postTo(window, WM_PROGRAMENDED, 0, static_cast<LPARAM>(program));
    }
}

// Saving the outer sender lets sends nest: if 7 calls in while 5 is served, 7 shows until this
// object dies, then 5 again.
MessageSender::MessageSender(DWORD program) : m_outer(std::exchange(layer().messageSender, program)) { }

MessageSender::~MessageSender() { layer().messageSender = m_outer; }

}  // namespace platform

using namespace platform;

DWORD GetSendingProgram() { return layer().messageSender; }

BOOL NotifyWhenProgramEnds(HWND hwnd, DWORD program)
{
    if (program == 0 || !findWindow(hwnd))
        return FALSE;
    if (layer().programEndNotices.add(program, hwnd))
        layer().session->watchProgram(program);
    return TRUE;
}
