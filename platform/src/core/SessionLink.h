// The seam to the session server: windows of other programs of the same
// session. Until a session is connected, a handle this process does not
// know names no window, and broadcasts reach only this process.
#pragma once

#include "platform/Types.h"

#include <optional>

namespace platform {

class SessionLink {
public:
    virtual ~SessionLink() = default;
    // A synchronous call into the program that owns hwnd; none when no program does.
    virtual std::optional<LRESULT> sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // To the top-level windows of every other program.
    enum class Delivery { Send, Post };
    virtual void broadcast(UINT message, WPARAM wParam, LPARAM lParam, Delivery delivery) = 0;
    virtual HWND findWindow(const char* className, const char* title) = 0;
    // Runs the messages other programs sent to this one meanwhile.
    virtual void dispatchIncoming() = 0;
    virtual bool inSendFromOtherProgram() const = 0;
};

}  // namespace platform
