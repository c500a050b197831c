// The seam to the session: what every program of a desktop session shares.
//
// The window-handle space, keyboard focus and the active window, the atom
// table and shared global memory mean the same in every program of a
// session, so the layer reaches them only through this interface. Today
// LocalSession keeps them in this process and knows no other program; a
// session server will take them over for all programs behind the same
// calls. (The order of the top-level windows, kept by WindowTable, is the
// next to move behind it once a session server keeps one for all programs.)
#pragma once

#include "platform/Types.h"

#include <optional>

namespace platform {

class AtomTable;
class GlobalMemory;
class HandleSpace;
struct FocusState;

class SessionLink {
public:
    virtual ~SessionLink() = default;

    // --- State the session owns --------------------------------------------
    virtual HandleSpace& handles() = 0;
    virtual FocusState& focus() = 0;
    virtual AtomTable& atoms() = 0;
    virtual GlobalMemory& sharedMemory() = 0;

    // --- Other programs' windows -------------------------------------------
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
