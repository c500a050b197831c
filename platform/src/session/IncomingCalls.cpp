// What other programs ask of this program's windows, served on the main
// thread inside whatever wait took the call, and what they posted to them.
#include "session/ServerSession.h"

#include "layer/LayerState.h"
#include "platform/Window.h"
#include "session/Following.h"
#include "session/MessageCrossing.h"
#include "session/OtherPrograms.h"
#include "session/ProgramEndNotices.h"
#include "windows/FocusManager.h"
#include "windows/MessageDelivery.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

session::CallResult answer(LRESULT value)
{
    session::CallResult result;
    result.result = static_cast<int32_t>(value);
    return result;
}

}  // namespace

void ServerSession::dispatchIncoming()
{
    tellFocus();
    if (connected())
        m_connection->pump();
    while (std::optional<session::PostedMessage> post = m_connection->takePosted()) {
        if (platform::findWindow(post->window))
            postTo(post->window, post->message, post->wParam, static_cast<LPARAM>(post->lParam));
    }
    reportEndedPrograms();
}

// After what they posted: a program's last messages come before the news
// that it has ended. With the session lost, every other program is gone
// for this one, the programs it waited for too.
void ServerSession::reportEndedPrograms()
{
    while (std::optional<uint32_t> ended = m_connection->takeEndedProgram())
        programEnded(*ended);
    if (!connected()) {
        for (DWORD program : layer().programEndNotices->watched())
            programEnded(program);
    }
}

void ServerSession::watchProgram(DWORD program)
{
    tellFocus();
    if (connected())
        m_connection->watchProgram(program);
    else
        programEnded(program);
}

// Where the call left the focus goes to the session before the answer:
// the caller may ask for it as soon as its call returns.
session::CallResult ServerSession::serveCall(const session::CallRequest& request)
{
    tellFocus();
    session::CallResult result = serveRequest(request);
    tellFocus();
    return result;
}

session::CallResult ServerSession::serveRequest(const session::CallRequest& request)
{
    if (!platform::findWindow(request.window))
        return answer(0);
    switch (request.type) {
    case session::CallType::Message: {
        ++m_serving;
        session::CallResult result = serveMessage(request);
        --m_serving;
        return result;
    }
    case session::CallType::FocusLost:
    case session::CallType::FocusGained:
        followFocus(request);
        return answer(1);
    case session::CallType::Deactivated:
    case session::CallType::Activated:
        followActivation(request);
        return answer(1);
    case session::CallType::GetWindowRect:
        return serveWindowRect(request);
    case session::CallType::SetWindowPos:
        return serveWindowPos(request);
    }
    return answer(0);
}

session::CallResult ServerSession::serveMessage(const session::CallRequest& request)
{
    const HWND hwnd = request.window;
    const DWORD sender = m_connection->senderOfServedCall();
    const CrossingRule rule = crossingOf(request.message);
    switch (rule.crossing) {
    case Crossing::Refused:
        return answer(rule.failure);
    case Crossing::TextIn:
        return answer(sendFromProgram(sender, hwnd, request.message, request.wParam,
                                      reinterpret_cast<LPARAM>(request.text.c_str())));
    case Crossing::TextOut: {
        // The text comes back in the answer, at most what the call can carry.
        const size_t size = std::min<size_t>(request.wParam, session::MaxCallTextLength + 1);
        std::string buffer(size, '\0');
        sendFromProgram(sender, hwnd, request.message, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer.data()));
        buffer.resize(std::strlen(buffer.c_str()));
        session::CallResult result = answer(static_cast<LRESULT>(buffer.size()));
        result.text = std::move(buffer);
        return result;
    }
    case Crossing::Values:
        break;
    }
    return answer(sendFromProgram(sender, hwnd, request.message, request.wParam, static_cast<LPARAM>(request.lParam)));
}

// The session moved its focus: to a window of this program, or away from one.
void ServerSession::followFocus(const session::CallRequest& request)
{
    Following following(m_followingFocus);
    if (request.type == session::CallType::FocusGained) {
        m_toldFocus = request.window;
        changeFocus(request.window);
    } else if (layer().focus().focus) {
        m_toldFocus = 0;
        changeFocus(0);
    }
}

// Another program activated one of this program's windows (the desktop is
// asked to raise and activate it), or activated one of its own.
void ServerSession::followActivation(const session::CallRequest& request)
{
    Following following(m_followingActivation);
    if (request.type == session::CallType::Activated) {
        m_toldActive = request.window;
        // Still active here while the desktop moved on: the desktop is asked again.
        const WindowRecord* w = platform::findWindow(request.window);
        if (layer().focus().active == request.window && w && w->hasSurface)
            backend().activateSurface(request.window);
        else
            activateWindow(request.window, WA_ACTIVE, BackendNotice::Tell);
    } else if (layer().focus().active) {
        m_toldActive = 0;
        activateWindow(0, WA_INACTIVE, BackendNotice::Tell);
    }
}

session::CallResult ServerSession::serveWindowRect(const session::CallRequest& request)
{
    RECT rect {};
    if (!GetWindowRect(request.window, &rect))
        return answer(0);
    session::CallResult result = answer(1);
    result.values = { rect.left, rect.top, rect.right, rect.bottom };
    return result;
}

session::CallResult ServerSession::serveWindowPos(const session::CallRequest& request)
{
    const auto& a = request.args;
    return answer(SetWindowPos(request.window, request.wParam, a[0], a[1], a[2], a[3], static_cast<UINT>(request.lParam)));
}

}  // namespace platform
