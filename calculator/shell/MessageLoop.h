// The calculator's message loop, with the accelerator table tried for
// every message of the program.
#pragma once

#include "platform/Api.h"

// Translates one message through the accelerators, or else as a key and
// dispatches it. Accelerators deliver their command to the main window
// whichever window the message was for, a bar button or the tape list included.
void dispatchProgramMessage(MSG& message, HACCEL accelerators);
// Runs until the quit message; its wParam is the exit code.
int runMessageLoop(HACCEL accelerators);
