// Turns the backend's input into the layer's messages.
//
// Input waits here as it came and is routed only when the message loop gets
// to it, so a key typed after a Tab goes to the window the Tab gave the
// focus to. Keys go to the focus window (WM_SYSKEY* with Alt held or F10),
// mouse input to the deepest visible, enabled window under the pointer or
// to the capture; resizes, moves, closing and activation become the
// messages a window gets when the user does them.
//
// WM_MOUSEWHEEL carries the wheel delta in wParam (the 16-bit wParam has no
// room for key flags beside it) and the pointer in screen coordinates in lParam.
#pragma once

#include "layer/Backend.h"
#include "windows/MessageFilter.h"

#include <deque>

namespace platform {

struct WindowRecord;

class InputRouter : public InputSink {
public:
    // InputSink
    void deliver(const InputEvent& event) override;

    enum class Removal { Remove, Keep };
    // The next input message the filter accepts; routes waiting input on the way.
    bool take(const MessageFilter& filter, Removal removal, MSG* out);
    void dropWindow(HWND hwnd);

private:
    void route(const InputEvent& event);
    void routeKey(const InputEvent& event);
    void routeMouse(const InputEvent& event);
    HWND mouseTarget(WindowRecord& top, const InputEvent& event);
    bool pressActivates(HWND target, HWND topLevel);
    void routeResize(const InputEvent& event);
    void routeWindowEvent(const InputEvent& event);
    // rect in surface coordinates; an empty one means all of it.
    void exposeSurface(WindowRecord& top, const RECT& rect);
    void activateByDesktop(const WindowRecord& top);
    void queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyText = 0);
    void updateKeyState(const InputEvent& event);
    void updateButtonState(const InputEvent& event, bool press);

    std::deque<InputEvent> m_events;  // not yet routed
    std::deque<MSG> m_messages;       // routed, not yet taken
};

}  // namespace platform
