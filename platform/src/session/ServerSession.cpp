// Joining the session, telling it of this program's windows, and calls to
// the windows of other programs.
#include "session/ServerSession.h"

#include "layer/LayerState.h"
#include "session/MessageCrossing.h"
#include "session/Following.h"
#include "windows/FocusManager.h"

#include <algorithm>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Window handles come from the server in blocks; the first block is leased
// while the program joins, so creating the first window costs no round trip.
class LeasedHandles : public HandleRangeSource {
public:
    static constexpr uint16_t blockSize = 256;

    explicit LeasedHandles(session::SessionConnection& connection) : m_connection(connection)
    {
        m_first = lease();
    }
    bool hasFirstRange() const { return m_first.has_value(); }

    std::optional<HandleRange> takeRange() override
    {
        if (std::optional<HandleRange> first = std::exchange(m_first, std::nullopt))
            return first;
        // With the server gone the program is alone: any handle it does
        // not use itself is free.
        if (!m_connection.connected())
            return m_alone.takeRange();
        return lease();
    }

private:
    std::optional<HandleRange> lease()
    {
        session::HandleLease lease = m_connection.leaseHandles(blockSize);
        if (lease.first == 0 || lease.count == 0)
            return std::nullopt;
        return HandleRange { lease.first, static_cast<HANDLE>(lease.first + lease.count - 1) };
    }

    session::SessionConnection& m_connection;
    std::optional<HandleRange> m_first;
    LocalHandleRangeSource m_alone;
};

std::optional<std::string> optionalText(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

int32_t crossingLParam(LPARAM lParam) { return static_cast<int32_t>(lParam); }

}  // namespace

std::unique_ptr<ServerSession> ServerSession::join(session::StartServer start)
{
    session::ConnectOptions options;
    options.start = start;
    session::Result<std::unique_ptr<session::SessionConnection>> opened = session::SessionConnection::open(options);
    if (!opened) {
        std::fprintf(stderr, "%s: running without the session (%s)\n",
                     program_invocation_short_name, opened.error().c_str());
        return nullptr;
    }
    std::unique_ptr<ServerSession> joined(new ServerSession(std::move(opened.value())));
    auto handles = std::make_unique<LeasedHandles>(*joined->m_connection);
    if (!handles->hasFirstRange()) {
        std::fprintf(stderr, "%s: running without the session (no window handles are left)\n",
                     program_invocation_short_name);
        return nullptr;
    }
    joined->m_handles.setSource(std::move(handles));
    return joined;
}

ServerSession::ServerSession(std::unique_ptr<session::SessionConnection> connection)
    : m_connection(std::move(connection))
    , m_atoms(*m_connection)
    , m_memory(*m_connection)
{
    m_connection->setCallHandler(this);
}

ServerSession::~ServerSession() { m_connection->setCallHandler(nullptr); }

// --- This program's windows --------------------------------------------------

void ServerSession::windowChanged(const WindowNotice& notice)
{
    tellFocus();
    session::PublishWindow window;
    window.window = notice.window;
    window.parent = notice.parent;
    window.visible = notice.visible;
    window.className = notice.className.substr(0, session::MaxNameLength);
    window.title = notice.title.substr(0, session::MaxNameLength);
    m_connection->announceWindow(window);
}

void ServerSession::windowGone(HWND hwnd)
{
    if (m_focusToTell == hwnd)
        m_focusToTell = 0;
    tellFocus();
    m_connection->withdrawWindow(hwnd);
    if (m_toldFocus == hwnd)
        m_toldFocus = 0;
    if (m_toldActive == hwnd)
        m_toldActive = 0;
}

// Only a window gaining the focus is told: a window losing it to another
// program hears so from the session, and one losing it within this program
// is followed by the one gaining it. The program does its own windows
// itself, so it need not wait while the session tells the others.
//
// The focus often moves and comes back within one handler (a bar flashes
// a typed key's button by giving it the focus): the session hears where
// it ended, before anything else this program tells or asks it, and when
// the program next takes a message.
void ServerSession::focusMoved(HWND hwnd)
{
    if (m_followingFocus || hwnd == 0)
        return;
    m_focusToTell = hwnd;
}

void ServerSession::tellFocus()
{
    const HWND hwnd = std::exchange(m_focusToTell, 0);
    if (hwnd == 0 || hwnd == m_toldFocus)
        return;
    m_toldFocus = hwnd;
    m_connection->announceFocus(hwnd);
}

void ServerSession::activationMoved(HWND hwnd)
{
    tellFocus();
    if (m_followingActivation || hwnd == 0 || hwnd == m_toldActive)
        return;
    m_toldActive = hwnd;
    m_connection->announceActiveWindow(hwnd);
}

// --- Other programs' windows --------------------------------------------------

std::optional<LRESULT> ServerSession::sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    tellFocus();
    const CrossingRule rule = crossingOf(message);
    session::CallRequest request;
    request.window = hwnd;
    request.message = message;
    request.wParam = wParam;
    request.lParam = crossingLParam(lParam);
    switch (rule.crossing) {
    case Crossing::Refused:
        std::fprintf(stderr, "%s: message 0x%04x to window 0x%04x of another program carries an address; "
                             "it was not sent\n", program_invocation_short_name, message, hwnd);
        return rule.failure;
    case Crossing::TextIn:
        request.lParam = 0;
        request.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        break;
    case Crossing::TextOut:
        request.lParam = 0;
        if (!lParam || wParam == 0)
            return 0;
        break;
    case Crossing::Values:
        break;
    }
    session::CallResult result = m_connection->call(request);
    if (result.status == session::CallStatus::NoWindow)
        return std::nullopt;
    if (result.status != session::CallStatus::Done)
        return rule.failure;
    if (rule.crossing == Crossing::TextOut) {
        // The receiver's text, cut to the sender's buffer.
        char* buffer = reinterpret_cast<char*>(lParam);
        const size_t length = std::min<size_t>(result.text.size(), wParam - 1u);
        std::memcpy(buffer, result.text.data(), length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    return static_cast<LRESULT>(result.result);
}

bool ServerSession::postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    tellFocus();
    if (crossingOf(message).crossing != Crossing::Values) {
        std::fprintf(stderr, "%s: message 0x%04x to window 0x%04x of another program carries an address; "
                             "it was not posted\n", program_invocation_short_name, message, hwnd);
        return false;
    }
    return m_connection->postMessage(hwnd, message, wParam, crossingLParam(lParam));
}

std::optional<std::vector<HWND>> ServerSession::sessionTopLevels()
{
    tellFocus();
    if (!connected())
        return std::nullopt;
    std::vector<uint16_t> windows = m_connection->topLevelWindows();
    return std::vector<HWND>(windows.begin(), windows.end());
}

HWND ServerSession::findWindow(const char* className, const char* title)
{
    tellFocus();
    return m_connection->findWindow(optionalText(className), optionalText(title));
}

bool ServerSession::isWindow(HWND hwnd)
{
    tellFocus();
    return hwnd != 0 && m_connection->queryWindow(hwnd).alive;
}

HWND ServerSession::sessionFocus()
{
    tellFocus();
    return m_connection->focus();
}

HWND ServerSession::sessionActive()
{
    tellFocus();
    return m_connection->activeWindow();
}

// The session tells the program that gains the window; this program lets
// go of its own focus (or active window) itself.
HWND ServerSession::focusOther(HWND hwnd)
{
    if (!isWindow(hwnd))
        return 0;
    const HWND previous = m_connection->setFocus(hwnd);
    m_toldFocus = hwnd;
    if (layer().focus().focus) {
        Following following(m_followingFocus);
        changeFocus(0);
    }
    return previous;
}

HWND ServerSession::activateOther(HWND hwnd)
{
    if (!isWindow(hwnd))
        return 0;
    const HWND previous = m_connection->setActiveWindow(hwnd);
    m_toldActive = hwnd;
    if (layer().focus().active) {
        Following following(m_followingActivation);
        activateWindow(0, WA_INACTIVE, BackendNotice::Tell);
    }
    return previous;
}

bool ServerSession::otherWindowRect(HWND hwnd, RECT* rect)
{
    tellFocus();
    session::CallRequest request;
    request.type = session::CallType::GetWindowRect;
    request.window = hwnd;
    session::CallResult result = m_connection->call(request);
    if (result.status != session::CallStatus::Done || !result.result)
        return false;
    *rect = RECT { result.values[0], result.values[1], result.values[2], result.values[3] };
    return true;
}

bool ServerSession::moveOther(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    tellFocus();
    session::CallRequest request;
    request.type = session::CallType::SetWindowPos;
    request.window = hwnd;
    request.wParam = insertAfter;
    request.lParam = static_cast<int32_t>(flags);
    request.args = { x, y, cx, cy };
    session::CallResult result = m_connection->call(request);
    return result.status == session::CallStatus::Done && result.result != 0;
}

// --- Waiting ------------------------------------------------------------------

int ServerSession::wakeDescriptor() const { return connected() ? m_connection->socket() : -1; }

int ServerSession::longestWaitMs() const { return connected() ? m_connection->pumpTimeoutMs() : -1; }

}  // namespace platform
