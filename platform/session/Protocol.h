// The messages between a program and the session server.
//
// The rule: every request a program sends is answered, in its own time, by
// exactly one reply carrying the request's id; a program waiting for a reply
// keeps serving the calls the server forwards to it meanwhile (nested to any
// depth) and keeps posted messages queued in order, so two programs sending to
// each other never deadlock. The server never waits for a program: it keeps
// what it is owed in tables and answers when the answer comes, or when the
// program dies or stops taking messages.
//
// Each message below is marked with its direction (program -> server or
// server -> program) and whether its sender expects an answer (sync) or not
// (async). Sizes are bounded by wire::MaxPayload; a memory block travels as a
// memory file descriptor beside the message, never in-line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace session {

constexpr uint16_t ProtocolVersion = 1;

// Longest texts the server accepts: a class name or title, an atom's name,
// and a text that crosses with a call (WM_GETTEXT / WM_SETTEXT).
constexpr size_t MaxNameLength = 1024;
constexpr size_t MaxAtomNameLength = 255;
constexpr size_t MaxCallTextLength = 60000;

// --- program -> server, sync: answered by Welcome -------------------------
// The first message on a connection; anything else first ends it.
struct Hello {
    uint16_t version = ProtocolVersion;
};
// server -> program, the answer to Hello.
struct Welcome {
    uint16_t version = ProtocolVersion;
    uint32_t serverPid = 0;
    uint32_t clientPid = 0; // as the server saw it through the socket
    // How often a program that is serving a call says Alive, so the server
    // can tell a long handler from a hung program.
    uint32_t aliveIntervalMs = 1000;
};

// --- program -> server, sync: answered by HandleLease ---------------------
// A range of window handles the program may hand out on its own.
struct LeaseHandles {
    uint16_t count = 0;
};
struct HandleLease {
    uint16_t first = 0; // 0: no range is free
    uint16_t count = 0;
};

// --- program -> server, sync: answered by ValueReply (1 done, 0 refused) ---
// Registers or updates one of the program's windows (child windows too).
struct PublishWindow {
    uint16_t window = 0;
    uint16_t parent = 0;
    bool visible = false;
    std::string className;
    std::string title;
};
struct UnpublishWindow {
    uint16_t window = 0;
};

// --- program -> server, sync: answered by ValueReply (the window or 0) -----
// The first top-level window, in the order of creation, whose class and
// title match (case-insensitive); an absent field matches any.
struct FindWindow {
    bool anyClass = false;
    bool anyTitle = false;
    std::string className;
    std::string title;
};

// --- program -> server, sync: answered by WindowList -----------------------
// Every top-level window of the session, hidden ones included, in the order
// of creation: what a broadcast walks.
struct ListWindows { };
struct WindowList {
    std::vector<uint16_t> windows;
};

// --- program -> server, sync: answered by WindowInfo ----------------------
struct QueryWindow {
    uint16_t window = 0;
};
struct WindowInfo {
    bool alive = false;
    uint32_t ownerPid = 0;
    uint16_t parent = 0;
    bool visible = false;
    std::string className;
    std::string title;
};

// --- program -> server, sync: atoms, answered by ValueReply or AtomName ----
struct AddAtom { std::string name; };       // -> the atom, 0 on failure
struct FindAtom { std::string name; };      // -> the atom, 0 when none
struct DeleteAtom { uint16_t atom = 0; };   // -> 0 done, else the atom
struct GetAtomName { uint16_t atom = 0; };  // -> AtomName
struct AtomName { std::string name; };      // empty: no such atom

// --- program -> server, sync: shared memory, answered by SharedBlock -------
// The block's memory file comes with the answer.
struct AllocShared { uint32_t size = 0; };
struct OpenShared { uint16_t handle = 0; };
struct SharedBlock {
    uint16_t handle = 0; // 0: refused, and no file comes with it
    uint32_t size = 0;
};
// sync, answered by ValueReply (1 freed, 0 unknown).
struct FreeShared { uint16_t handle = 0; };

// --- program -> server, sync: focus and activation, answered by ValueReply -
// A change is answered only after the other programs that lose or gain the
// window have been told (FocusLost and the like, below) and have answered.
struct GetFocus { };
struct GetActive { };
struct SetFocus { uint16_t window = 0; };  // -> the previous focus
struct SetActive { uint16_t window = 0; }; // -> the previous active window

// What a forwarded call asks of the program that owns the window.
enum class CallType : uint8_t {
    Message = 1,   // SendMessage: run the window procedure
    FocusLost,     // the window lost the session's focus to args[0]
    FocusGained,   // the window gained it from args[0]
    Deactivated,   // the window is no longer active; args[0] the new one
    Activated,     // the window is now active; args[0] the old one
    GetWindowRect, // the window's rectangle, in values[0..3]
    SetWindowPos,  // args x, y, cx, cy; wParam the insert-after, lParam the flags
};

struct CallRequest {
    CallType type = CallType::Message;
    uint16_t window = 0;
    uint16_t message = 0;
    uint16_t wParam = 0;
    int32_t lParam = 0;
    std::array<int32_t, 4> args {};
    std::string text; // WM_SETTEXT's text crosses here
};

enum class CallStatus : uint8_t {
    Done = 1,  // the owner answered
    NoWindow,  // no live window has that handle
    Hung,      // the owner took no message for too long
    PeerGone,  // the owner ended before it answered
};

struct CallResult {
    CallStatus status = CallStatus::Done;
    int32_t result = 0;
    std::array<int32_t, 4> values {};
    std::string text; // WM_GETTEXT's text comes back here
};

// --- program -> server, sync: answered by CallReply, however long it takes -
struct Call { CallRequest request; };
// server -> program, the answer to Call.
struct CallReply { CallResult result; };

// --- program -> server, sync: answered by ValueReply (1 queued, 0 no window)
struct Post {
    uint16_t window = 0;
    uint16_t message = 0;
    uint16_t wParam = 0;
    int32_t lParam = 0;
};

// server -> program: the answer to the requests that return one number.
struct ValueReply { int32_t value = 0; };

// --- server -> program, sync: answered by CallTaken, then CallDone ---------
// A call for one of the program's windows; its id is the server's own.
// senderPid is the program that asked (for a focus or activation change,
// the one that made it), as the server saw it through the socket; 0 when
// that program has gone.
struct IncomingCall {
    CallRequest request;
    uint32_t senderPid = 0;
};
// program -> server, async: the program has taken the call (it is not hung).
struct CallTaken { };
// program -> server, async: the call's answer.
struct CallDone { CallResult result; };
// program -> server, async: sent while a call is being served and the
// program is still taking messages (a dialog's loop, a nested send), so a
// long handler is not taken for a hung one.
struct Alive { };

// --- server -> program, async ----------------------------------------------
struct IncomingPost {
    uint16_t window = 0;
    uint16_t message = 0;
    uint16_t wParam = 0;
    int32_t lParam = 0;
};

// --- program -> server, async ------------------------------------------------
// Asks to hear ProgramEnded when the program with this process id has no
// connection left: at once when it has none now. Asked again, it is told once.
struct WatchProgram { uint32_t pid = 0; };
// --- server -> program, async ------------------------------------------------
// A program this one watched has ended (or lost its connection).
struct ProgramEnded { uint32_t pid = 0; };

// The order of this list is the wire's message kind: kind = index + 1.
// New messages go at the end.
using Message = std::variant<Hello, Welcome, LeaseHandles, HandleLease, PublishWindow, UnpublishWindow,
    FindWindow, ListWindows, WindowList, QueryWindow, WindowInfo, AddAtom, FindAtom, DeleteAtom,
    GetAtomName, AtomName, AllocShared, OpenShared, SharedBlock, FreeShared, GetFocus, GetActive,
    SetFocus, SetActive, Call, CallReply, Post, ValueReply, IncomingCall, CallTaken, CallDone, Alive,
    IncomingPost, WatchProgram, ProgramEnded>;

}
