// SendMessage, PostMessage, broadcasts and the quit request.
#include "core/MessageDelivery.h"

#include "core/CoreState.h"

#include <vector>

namespace platform {

LRESULT sendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up at delivery time, so a handle whose window has gone by then yields 0.
    WindowRecord* w = findWindow(hwnd);
    if (!w || !w->proc)
        return 0;
    // The procedure may destroy its own window, so w must not be used once the call has begun.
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
    // backend() needs an installed backend, so without one the message is stamped 0.
    msg.time = hasBackend() ? backend().tickCount() : 0;
    core().queue.post(msg);
}

namespace {

// Returned by value on purpose: a procedure called during a broadcast may create or destroy
// windows, which would upset a loop over the live list.
std::vector<HWND> topLevelSnapshot() { return core().windows.topLevels(); }

}  // namespace

}  // namespace platform

using namespace platform;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        // A window destroyed by an earlier recipient is still in the snapshot; sendTo finds no
        // record for it and skips it.
        for (HWND top : topLevelSnapshot())
            sendTo(top, message, wParam, lParam);
        if (core().session)
            core().session->broadcast(message, wParam, lParam, SessionLink::Delivery::Send);
        return 0;
    }
    // Windows of this process come first and are called directly; only an unknown handle goes to
    // the session.
    if (findWindow(hwnd))
        return sendTo(hwnd, message, wParam, lParam);
    if (core().session) {
        // An empty optional means no program owns the handle, which differs from an owner
        // answering 0, though the caller gets 0 for both.
        if (std::optional<LRESULT> result = core().session->sendMessage(hwnd, message, wParam, lParam))
            return *result;
    }
    return 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : topLevelSnapshot())
            postTo(top, message, wParam, lParam);
        if (core().session)
            core().session->broadcast(message, wParam, lParam, SessionLink::Delivery::Post);
        return TRUE;
    }
    // A message for no window is a message for the thread.
    if (hwnd == 0 || findWindow(hwnd)) {
        // Only queued: no window procedure runs before PostMessage returns.
        postTo(hwnd, message, wParam, lParam);
        return TRUE;
    }
    if (core().session)
        return core().session->postMessage(hwnd, message, wParam, lParam) ? TRUE : FALSE;
    return FALSE;
}

void PostQuitMessage(int exitCode) { core().queue.requestQuit(exitCode); }

BOOL InSendMessage() { return core().session && core().session->inSendFromOtherProgram() ? TRUE : FALSE; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calls proc as given, without looking up hwnd or the procedure registered for it.
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
