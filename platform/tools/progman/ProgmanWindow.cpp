/*
 * Turns the DDE messages of clients into calls on the one ProgmanServer that g_server points to.
 * createProgmanWindow sets the pointer, each execute message runs its text through it, and
 * WM_DESTROY clears it. No state is kept per conversation; every answer goes to the window given
 * in wParam.
 */
#include "ProgmanWindow.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

ProgmanServer* g_server = nullptr;

// Atom 0 leaves the name open: a client asking every server for its topics.
bool namesProgman(ATOM atom)
{
    if (atom == 0)
        return true;
    // Room for the longest atom name, 255 characters, and its terminator.
    char name[256] = {};
    return GlobalGetAtomName(atom, name, sizeof name) > 0 && ::strcasecmp(name, PROGMAN_SERVICE) == 0;
}

void answerInitiate(HWND server, HWND client, LPARAM names)
{
    if (client == server || !namesProgman(LOWORD(names)) || !namesProgman(HIWORD(names)))
        return;
    const ATOM application = GlobalAddAtom(PROGMAN_SERVICE);
    const ATOM topic = GlobalAddAtom(PROGMAN_SERVICE);
    SendMessage(client, WM_DDE_ACK, server, MAKELPARAM(application, topic));
}

// The text up to its terminator, never past the end of the block.
std::string commandText(HGLOBAL block)
{
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return {};
    const DWORD size = GlobalSize(block);
    // GlobalSize may be more than the client asked for, so the terminator decides the length;
    // without one the whole block is taken.
    const void* end = std::memchr(bytes, '\0', size);
    std::string text(bytes, end ? static_cast<const char*>(end) - bytes : size);
    GlobalUnlock(block);
    return text;
}

void carryOut(HWND server, HWND client, HGLOBAL block)
{
    const std::string text = commandText(block);
    // An empty text, which is also what a failed lock gives, is refused without asking the server.
    const bool done = !text.empty() && g_server && g_server->execute(text);
    // Posted after a failure as well, since this answer is what returns the block to the client.
    PostMessage(client, WM_DDE_ACK, server, MAKELPARAM(done ? DDE_FACK : 0, block));
}

LRESULT CALLBACK progmanProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DDE_INITIATE:
        answerInitiate(hwnd, static_cast<HWND>(wParam), lParam);
        return 0;
    case WM_DDE_EXECUTE:
        carryOut(hwnd, static_cast<HWND>(wParam), static_cast<HGLOBAL>(HIWORD(lParam)));
        return 0;
    case WM_DDE_TERMINATE:
        PostMessage(static_cast<HWND>(wParam), WM_DDE_TERMINATE, hwnd, 0);
        return 0;
    case WM_DESTROY:
        g_server = nullptr;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

HWND createProgmanWindow(HINSTANCE instance, ProgmanServer& server)
{
    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = progmanProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = PROGMAN_CLASS;
    WNDCLASS known {};
    // Registering the same class twice fails, so one that is already known is reused.
    if (!GetClassInfo(instance, PROGMAN_CLASS, &known) && !RegisterClass(&windowClass))
        return 0;
    // Set before CreateWindow, which can call progmanProc before it returns. The server must
    // outlive the window.
    g_server = &server;
    const HWND window = CreateWindow(PROGMAN_CLASS, "Program Manager", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                     CW_USEDEFAULT, 0, 0, 0, instance, nullptr);
    if (!window)
        g_server = nullptr;
    return window;
}
