// What the test and its peer programs ask of each other's windows: each
// message is answered by the window procedure of the program that owns the
// window, so every answer has crossed between two processes.
#pragma once

#include "platform/Api.h"

namespace between {

constexpr UINT PeerEcho = WM_USER + 1;       // -> wParam + lParam
constexpr UINT PeerNest = WM_USER + 2;       // wParam depth, lParam the caller: sends back depth - 1; -> 1 + its answer
constexpr UINT PeerPostBack = WM_USER + 3;   // lParam a window: posts PostedFirst, PostedOther, PostedSecond to it
constexpr UINT PeerAtom = WM_USER + 4;       // wParam an atom: -> the atom of its name + " seen"
constexpr UINT PeerMemory = WM_USER + 5;     // wParam a shared block: marks it "seen", -> a new block with its text in capitals
constexpr UINT PeerState = WM_USER + 6;      // -> StateIconic | StateVisible | StateActive | StateFocused
constexpr UINT PeerHang = WM_USER + 7;       // sleeps for a minute without taking a message
constexpr UINT PeerCross = WM_USER + 8;      // posted; wParam another peer, lParam the test's window: sends PeerEcho
                                             // (7, 1000) to the other, posts PeerReport (self, answer) to the test
constexpr UINT PeerReport = WM_USER + 9;
constexpr UINT PostedFirst = WM_USER + 10;
constexpr UINT PostedSecond = WM_USER + 11;
constexpr UINT PostedOther = WM_USER + 20;
constexpr UINT PeerHello = WM_USER + 12;     // wParam the test's window: sends PeerAck (self) to it
constexpr UINT PeerAck = WM_USER + 13;
constexpr UINT PeerLock = WM_USER + 14;     // wParam a window: sends it WM_COMMAND LockCommand with lParam
constexpr WPARAM LockCommand = 2002;         // lParam the new lock, as the calculator's demonstration lock
constexpr UINT PeerFocusAround = WM_USER + 15;  // in one handler, wParam 0: focuses its two children one after
                                                // the other, -> the second; 1: a child and then itself, -> itself

constexpr LRESULT StateIconic = 1;
constexpr LRESULT StateVisible = 2;
constexpr LRESULT StateActive = 4;
constexpr LRESULT StateFocused = 8;

// What a nested call answers when it was not reached as a send from another program.
constexpr LRESULT NotInSend = -100;

// PeerNest, the same in the test and its peers: each level sends back to
// the caller with one level less, and adds one to the answer.
inline LRESULT answerNest(HWND self, WPARAM depth, LPARAM caller)
{
    if (!InSendMessage())
        return NotInSend;
    if (depth == 0)
        return 1;
    return 1 + SendMessage(static_cast<HWND>(caller), PeerNest, static_cast<WPARAM>(depth - 1), self);
}

}  // namespace between
