// The seam to the session: what every program of a desktop session shares.
//
// The window-handle space, keyboard focus and the active window, the atom
// table and shared global memory mean the same in every program of a
// session, so the layer reaches them only through this interface.
// LocalSession keeps them in this process and knows no other program;
// ServerSession reaches the session server, which keeps them for every
// program, and carries calls to the windows of the others.
//
// The layer keeps its own windows itself: what comes here is about windows
// it does not own (another program's), or news of its own windows that the
// other programs must hear of.
#pragma once

#include "platform/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class AtomTable;
class GlobalMemory;
class HandleSpace;
struct FocusState;

// What the session is told of one of this program's windows.
struct WindowNotice {
    HWND window = 0;
    HWND parent = 0;       // 0 for a top-level window (owned ones too)
    bool visible = false;
    std::string className;
    std::string title;
};

class SessionLink {
public:
    virtual ~SessionLink() = default;

    // --- State the session owns --------------------------------------------
    virtual HandleSpace& handles() = 0;
    virtual FocusState& focus() = 0;
    virtual AtomTable& atoms() = 0;
    virtual GlobalMemory& sharedMemory() = 0;

    // --- This program's windows, as the others see them ----------------------
    virtual void windowChanged(const WindowNotice&) { }
    virtual void windowGone(HWND) { }
    // This program moved its focus or activation to one of its windows.
    virtual void focusMoved(HWND) { }
    virtual void activationMoved(HWND) { }

    // --- Other programs' windows -------------------------------------------
    // A synchronous call into the program that owns hwnd; none when no program does.
    virtual std::optional<LRESULT> sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Every top-level window of the session, this program's included, in the
    // order they were created; none when the session is this program alone.
    virtual std::optional<std::vector<HWND>> sessionTopLevels() { return std::nullopt; }
    virtual HWND findWindow(const char* className, const char* title) = 0;
    virtual bool isWindow(HWND) { return false; }
    // The session's focus and active window, whichever program holds them.
    virtual HWND sessionFocus() { return 0; }
    virtual HWND sessionActive() { return 0; }
    // Moves the focus or activation to another program's window; returns the
    // previous one, 0 when hwnd names no window of another program.
    virtual HWND focusOther(HWND) { return 0; }
    virtual HWND activateOther(HWND) { return 0; }
    virtual bool otherWindowRect(HWND, RECT*) { return false; }
    virtual bool moveOther(HWND, HWND /*insertAfter*/, int, int, int, int, UINT /*flags*/) { return false; }

    // --- Other programs ----------------------------------------------------
    // Asks the session to tell this program when that one ends
    // (programEnded). A program alone knows no other programs.
    virtual void watchProgram(DWORD) { }

    // --- Waiting -----------------------------------------------------------
    // Runs the messages other programs sent to this one meanwhile and queues
    // what they posted.
    virtual void dispatchIncoming() = 0;
    virtual bool inSendFromOtherProgram() const = 0;
    // A descriptor whose input must end the message loop's wait (-1: none),
    // and how long that wait may last at most (-1: no limit).
    virtual int wakeDescriptor() const { return -1; }
    virtual int longestWaitMs() const { return -1; }
};

}  // namespace platform
