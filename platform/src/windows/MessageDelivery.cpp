// SendMessage, PostMessage, broadcasts and the quit request.
#include "windows/MessageDelivery.h"

#include "layer/LayerState.h"

#include <vector>

namespace platform {

LRESULT sendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->proc)
        return 0;
    WNDPROC proc = w->proc;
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

std::vector<HWND> topLevelSnapshot() { return layer().windows.topLevels(); }

}  // namespace

}  // namespace platform

using namespace platform;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelSnapshot())
            sendTo(top, message, wParam, lParam);
        layer().session->broadcast(message, wParam, lParam, SessionLink::Delivery::Send);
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
        for (HWND top : topLevelSnapshot())
            postTo(top, message, wParam, lParam);
        layer().session->broadcast(message, wParam, lParam, SessionLink::Delivery::Post);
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
