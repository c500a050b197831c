// Calling window procedures: sent messages and the delivery helpers the
// rest of the window manager uses.
#pragma once

#include "windows/WindowRecord.h"

namespace platform {

// Calls the window's procedure now. The record may be gone when it returns.
LRESULT sendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The same for a message another program sent (its id, see GetSendingProgram).
LRESULT sendFromProgram(DWORD program, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message with the time and pointer position of now.
void postTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
