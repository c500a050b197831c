// Which program sent the message a window procedure is serving, and a
// notice when that program ends.
//
// Another program can put a window in a state that only it is meant to
// undo: the installer's demonstration locks the calculator against the
// user and unlocks it at the end. Were that program killed on the way, the
// window would wait for ever. So a window procedure may learn who sent the
// message it serves, and ask to be told when that program has ended, to
// undo the state itself.
#pragma once

#include "platform/Types.h"

// The program that sent the message the window procedure is serving now,
// from another process: its id, never 0. 0 for a message of this program's
// own (sent or posted) and for a message another program posted.
DWORD GetSendingProgram();

// Posts WM_PROGRAMENDED to hwnd, a window of this program, once that
// program has ended: at once when it has already. Asked again for the same
// window and program, the notice still comes once. FALSE when program is 0
// or hwnd is not a window of this program. Without a session (a program
// run alone) no other program sends to it, and no notice comes.
BOOL NotifyWhenProgramEnds(HWND hwnd, DWORD program);

// wParam 0, lParam the program's id. From the layer's own range at the top
// of the application-private one, beside WM_GETACCESSIBLEITEMTEXT.
constexpr UINT WM_PROGRAMENDED = 0xBF01;
