// SendMessage, PostMessage, broadcasts and the quit request.
#include "windows/MessageDelivery.h"

#include "layer/LayerState.h"
#include "session/OtherPrograms.h"

#include <optional>
#include <vector>

namespace platform {

LRESULT sendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return sendFromProgram(0, hwnd, message, wParam, lParam);
}

// Every window procedure is reached through here, so a message the program
// sends itself while it serves another program's is its own again.
LRESULT sendFromProgram(DWORD program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->proc)
        return 0;
    WNDPROC proc = w->proc;
    MessageSender sender(program);
    return proc(hwnd, message, wParam, lParam);
}

void postTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = hasBackend() ? backend().tickCount() : 0;
    layer().queue.post(msg);
}

namespace {

// A broadcast reaches every top-level window of the session, hidden ones
// included, in the order they were created; each is answered before the
// next is sent to (the session bounds each wait). Alone, the program's own
// windows are all there is.
std::vector<HWND> broadcastTargets()
{
    if (std::optional<std::vector<HWND>> windows = layer().session->sessionTopLevels())
        return *windows;
    return layer().windows.topLevels();
}

}  // namespace

}  // namespace platform

using namespace platform;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : broadcastTargets()) {
            if (findWindow(top))
                sendTo(top, message, wParam, lParam);
            else
                layer().session->sendMessage(top, message, wParam, lParam);
        }
        return 0;
    }
    if (findWindow(hwnd))
        return sendTo(hwnd, message, wParam, lParam);
    if (std::optional<LRESULT> result = layer().session->sendMessage(hwnd, message, wParam, lParam))
        return *result;
    return 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : broadcastTargets()) {
            if (findWindow(top))
                postTo(top, message, wParam, lParam);
            else
                layer().session->postMessage(top, message, wParam, lParam);
        }
        return TRUE;
    }
    // A message for no window is a message for the thread.
    if (hwnd == 0 || findWindow(hwnd)) {
        postTo(hwnd, message, wParam, lParam);
        return TRUE;
    }
    return layer().session->postMessage(hwnd, message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { layer().queue.requestQuit(exitCode); }

BOOL InSendMessage() { return layer().session->inSendFromOtherProgram() ? TRUE : FALSE; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
