/*
 * Plays the server side of a DDE conversation, with settings for how a command is acknowledged.
 * One window procedure serves all servers: it finds the object for a window in a shared map and
 * passes the message on to it. The settings are read when a command arrives, so a test changes
 * them before calling execute.
 */
#include "DdeTestServer.h"

#include <cstring>
#include <map>

namespace {

constexpr const char* ServerClass = "Test DDE Server";

std::map<HWND, DdeTestServer*>& servers()
{
    static std::map<HWND, DdeTestServer*> all;
    return all;
}

std::string atomName(ATOM atom)
{
    char name[256] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

}  // namespace

std::vector<HWND>& DdeTestServer::answered()
{
    static std::vector<HWND> order;
    return order;
}

HGLOBAL reclaimHandle(HGLOBAL handle)
{
    // Allocates and frees until the wanted handle value comes round again. The limit of 131072
    // tries ends the search, with 0 as the result, if it never does.
    for (int tries = 0; tries < 0x20000; ++tries) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
        if (block == handle)
            return block;
        GlobalFree(block);
    }
    return 0;
}

DdeTestServer::DdeTestServer(std::string application, std::string topic)
    : m_application(std::move(application))
    , m_topic(std::move(topic))
{
    WNDCLASS existing;
    if (!GetClassInfo(1, ServerClass, &existing)) {
        WNDCLASS wc;
        wc.lpfnWndProc = &DdeTestServer::procedure;
        wc.hInstance = 1;
        wc.lpszClassName = ServerClass;
        RegisterClass(&wc);
    }
    m_window = CreateWindow(ServerClass, "server", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
    // Entered only after creation, so messages sent during CreateWindow get the default
    // processing.
    servers()[m_window] = this;
}

DdeTestServer::~DdeTestServer()
{
    // Removed first, so that the messages of the destruction no longer reach this object.
    servers().erase(m_window);
    DestroyWindow(m_window);
}

LRESULT CALLBACK DdeTestServer::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = servers().find(hwnd);
    if (found == servers().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    return found->second->handle(message, wParam, lParam);
}

LRESULT DdeTestServer::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_INITIATE:
        if (atomName(LOWORD(lParam)) == m_application && atomName(HIWORD(lParam)) == m_topic) {
            client = wParam;
            answered().push_back(m_window);
            // Sent, not posted, because the client collects answers while its initiate message is
            // being handled. The new atoms become the receiver's to delete.
            SendMessage(wParam, WM_DDE_ACK, m_window,
                        MAKELPARAM(GlobalAddAtom(m_application.c_str()), GlobalAddAtom(m_topic.c_str())));
        }
        return 0;
    case WM_DDE_EXECUTE:
        onExecute(wParam, HIWORD(lParam));
        return 0;
    case WM_DDE_TERMINATE:
        ++terminatesReceived;
        PostMessage(wParam, WM_DDE_TERMINATE, m_window, 0);
        return 0;
    default:
        return DefWindowProc(m_window, message, wParam, lParam);
    }
}

void DdeTestServer::onExecute(HWND from, HGLOBAL block)
{
    blocks.push_back(block);
    const char* text = static_cast<const char*>(GlobalLock(block));
    // The length is bounded by the block's size, in case the text has no terminating null.
    commands.push_back(text ? std::string(text, strnlen(text, GlobalSize(block))) : std::string("<no block>"));
    GlobalUnlock(block);
    switch (acknowledge) {
    case Acknowledge::DuringSend:
        SendMessage(from, WM_DDE_ACK, m_window, MAKELPARAM(status, block));
        // Asked after the acknowledgement was handled; a size of 0 means the client has freed the
        // block by then.
        blockAliveDuringSend = GlobalSize(block) != 0;
        if (reclaimsFreedHandle)
            reclaimed = reclaimHandle(block);
        break;
    case Acknowledge::Posted:
        PostMessage(from, WM_DDE_ACK, m_window, MAKELPARAM(status, block));
        break;
    case Acknowledge::Never:
        break;
    }
    // Comes after the acknowledgement, so a posted one is ahead of it in the queue.
    if (terminatesAfterEachCommand)
        PostMessage(from, WM_DDE_TERMINATE, m_window, 0);
}
