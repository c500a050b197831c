// GetMessage, PeekMessage, WaitMessage and DispatchMessage.
//
// The order in which messages come out: the quit request, posted
// messages, input, then WM_PAINT for a window with an invalid part, then
// WM_TIMER for a due timer. GetMessage waits in the backend only while
// none of these is there; a nested modal loop simply calls GetMessage again.
#include "layer/Backend.h"
#include "layer/LayerState.h"
#include "windows/MessageDelivery.h"
#include "windows/PaintScheduler.h"

using namespace platform;

namespace {

bool takeMessage(const MessageFilter& filter, bool remove, MSG* out)
{
    LayerState& c = layer();
    c.session->dispatchIncoming();
    if (c.queue.quitRequested() && filter.acceptsNumber(WM_QUIT)) {
        *out = MSG {};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(c.queue.quitCode());
        out->time = backend().tickCount();
        if (remove)
            c.queue.clearQuit();
        return true;
    }
    if (c.queue.take(filter, remove ? MessageQueue::Removal::Remove : MessageQueue::Removal::Keep, out))
        return true;
    if (c.input.take(filter, remove ? InputRouter::Removal::Remove : InputRouter::Removal::Keep, out))
        return true;
    // Routing input can post messages (a close request sends WM_CLOSE, and a
    // dialog posts its IDCANCEL from there): they come before any waiting.
    if (c.queue.take(filter, remove ? MessageQueue::Removal::Remove : MessageQueue::Removal::Keep, out))
        return true;
    if (HWND hwnd = nextWindowToPaint(filter)) {
        *out = MSG {};
        out->hwnd = hwnd;
        out->message = WM_PAINT;
        out->time = backend().tickCount();
        return true;
    }
    return c.timers.takeDue(filter, backend().tickCount(), remove ? TimerList::Removal::Remove : TimerList::Removal::Keep,
                            out);
}

// A timer the filter would not take cannot end the wait; the session may
// need to be served (and told this program is alive) sooner.
int waitTimeout(const MessageFilter& filter)
{
    int timeout = -1;
    if (std::optional<std::uint32_t> next = layer().timers.timeToNext(filter, backend().tickCount()))
        timeout = static_cast<int>(std::min<std::uint32_t>(*next, 0x7FFFFFFF));
    const int sessionLimit = layer().session->longestWaitMs();
    if (sessionLimit >= 0 && (timeout < 0 || sessionLimit < timeout))
        timeout = sessionLimit;
    return timeout;
}

// Waits for input, a timer or a call from another program: the session's
// socket counts as input for the backend's wait.
void waitForMore(const MessageFilter& filter)
{
    LayerState& c = layer();
    const int descriptor = c.session->wakeDescriptor();
    if (descriptor != c.watchedDescriptor) {
        backend().watchDescriptor(descriptor);
        c.watchedDescriptor = descriptor;
    }
    backend().waitForInput(waitTimeout(filter));
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (hwnd && !findWindow(hwnd))
        return -1;
    MessageFilter filter { hwnd, filterMin, filterMax };
    while (!takeMessage(filter, true, msg))
        waitForMore(filter);
    return msg->message == WM_QUIT ? 0 : 1;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    MessageFilter filter { hwnd, filterMin, filterMax };
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (takeMessage(filter, remove, msg))
        return TRUE;
    // A program busy with a long task peeks between its steps: what the
    // desktop delivered meanwhile comes in, so that, for one, its windows
    // repaint after an exposure while the task goes on.
    backend().pollInput();
    if (takeMessage(filter, remove, msg))
        return TRUE;
    if ((removeFlags & PM_NOYIELD) == 0)
        backend().yieldAfterEmptyPeek();
    return FALSE;
}

BOOL WaitMessage()
{
    MSG msg;
    MessageFilter any;
    while (!takeMessage(any, false, &msg))
        waitForMore(any);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a callback a live timer was set with is called: the lParam of
        // a posted message could hold anything.
        auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (layer().timers.isLiveCallback(msg->hwnd, msg->wParam, callback))
            callback(msg->hwnd, WM_TIMER, msg->wParam, backend().tickCount());
        return 0;
    }
    WindowRecord* w = findWindow(msg->hwnd);
    if (!w)
        return 0;
    if (msg->message != WM_PAINT)
        return sendTo(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    unsigned before = w->beginPaintCount;
    LRESULT result = sendTo(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
    // A window that does not paint would otherwise be asked again at once.
    if ((w = findWindow(msg->hwnd)) && w->beginPaintCount == before)
        ValidateRect(msg->hwnd, nullptr);
    return result;
}
