/*
 * Carries a DDE conversation over window messages, with m_pending telling the acknowledgement
 * handler which request is being answered. connect and execute set it around a synchronous send,
 * so a reply can be handled in handleMessage before that send returns. A nonzero m_server marks
 * the conversation as open, which execute requires. Both ends' goodbyes run through disconnect,
 * which clears m_server and takes the window down.
 */
#include "DdeClient.h"

#include "framework/Framework.h"

#include <cstring>

namespace {

constexpr const char* ClientClassName = "Vesk's DDE Client";

}  // namespace

DdeClient::~DdeClient()
{
    // With no conversation open this returns at once, so the window is destroyed separately below.
    disconnect(TRUE);
    Window::destroy();
}

LPCSTR DdeClient::className()
{
    WNDCLASS existing;
    // A class name can be registered only once per module, so later clients reuse the first
    // registration.
    if (GetClassInfo(moduleInstance(), ClientClassName, &existing))
        return ClientClassName;
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = &Window::MSW_Win_Dispatch;
    wc.hInstance = moduleInstance();
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ClientClassName;
    if (RegisterClass(&wc) == 0) {
        MessageBox(0, "Could not register DDE Client window.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return ClientClassName;
}

BOOL DdeClient::connect(HWND parent, LPCSTR application, LPCSTR topic)
{
    m_beingDestroyed = false;
    if (create("", WS_CHILD, 0, 0, 0, 0, parent, 0) == 0)
        return FALSE;
    // Set before the broadcast, because servers answer while it is still running; once this is
    // back to 0, a late acknowledgement is ignored.
    m_pending = WM_DDE_INITIATE;
    ATOM applicationAtom = GlobalAddAtom(application);
    ATOM topicAtom = GlobalAddAtom(topic);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, windowHandle(), MAKELPARAM(applicationAtom, topicAtom));
    GlobalDeleteAtom(applicationAtom);
    GlobalDeleteAtom(topicAtom);
    m_pending = 0;
    if (m_server == 0) {
        Window::destroy();
        return FALSE;
    }
    return TRUE;
}

BOOL DdeClient::execute(LPCSTR command)
{
    // Cleared ahead of the early returns, so a failed call does not leave the previous command's
    // refusal showing.
    m_status = 0;
    m_acknowledged = false;
    if (m_server == 0 || windowHandle() == 0)
        return FALSE;
    // Counts the terminating zero: "[A]" takes 4 bytes.
    DWORD size = static_cast<DWORD>(std::strlen(command) + 1);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (block == 0)
        return FALSE;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return FALSE;
    }
    std::memcpy(bytes, command, size);
    GlobalUnlock(block);

    // Stored before the send, since the acknowledgement handler frees it from inside that call.
    m_command = block;
    m_pending = WM_DDE_EXECUTE;
    SendMessage(m_server, WM_DDE_EXECUTE, windowHandle(), MAKELPARAM(0, block));
    // No acknowledgement during the send: the block is ours to free. One
    // that comes later is dropped with the window and frees nothing.
    if (m_pending == WM_DDE_EXECUTE) {
        GlobalFree(block);
        m_command = 0;
        m_pending = 0;
    }
    return TRUE;
}

BOOL DdeClient::disconnect(BOOL wait)
{
    if (m_server == 0 || m_disconnecting)
        return TRUE;
    // The wait's PeekMessage also delivers sent messages, which can lead back here; the flag stops
    // a second terminate.
    m_disconnecting = true;
    DWORD started = GetCurrentTime();
    PostMessage(m_server, WM_DDE_TERMINATE, windowHandle(), 0);
    if (wait)
        waitForTerminate(started);
    // Cleared before the window goes, so the WM_DESTROY that follows finds nothing to end.
    m_server = 0;
    if (!m_beingDestroyed)
        Window::destroy();
    m_disconnecting = false;
    return TRUE;
}

void DdeClient::waitForTerminate(DWORD started)
{
    MSG message;
    for (;;) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 gives
        // 512.
        DWORD elapsed = GetCurrentTime() - started;
        // A difference beyond 16 bits is a clock that jumped: the wait is over.
        if (elapsed >= TERMINATE_WAIT_MS || elapsed > 0xFFFF)
            return;
        if (PeekMessage(&message, windowHandle(), WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE))
            return;
    }
}

LRESULT DdeClient::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_ACK:
        if (m_pending == WM_DDE_INITIATE) {
            // The last server to answer is the one we talk to.
            m_server = wParam;
            GlobalDeleteAtom(LOWORD(lParam));
            GlobalDeleteAtom(HIWORD(lParam));
        } else if (m_pending == WM_DDE_EXECUTE && wParam == m_server) {
            // The block freed is the one this client handed over, whatever
            // handle the answer names.
            m_status = LOWORD(lParam);
            m_acknowledged = true;
            GlobalFree(m_command);
            m_command = 0;
            m_pending = 0;
        }
        return 0;
    case WM_DDE_TERMINATE:
        // The server's terminate is already here, so ours is posted as the answer without waiting.
        if (wParam == m_server)
            disconnect(FALSE);
        return 0;
    case WM_DESTROY:
        // The parent is going, and this window with it.
        m_beingDestroyed = true;
        disconnect(TRUE);
        return DefWindowProc(windowHandle(), message, wParam, lParam);
    case WM_CLOSE:
        disconnect(TRUE);
        return DefWindowProc(windowHandle(), message, wParam, lParam);
    default:
        return DefWindowProc(windowHandle(), message, wParam, lParam);
    }
}
