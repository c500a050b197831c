// The installer as a program: its main dialog and the message loop, from
// the start to the exit code.
#pragma once

#include "platform/Api.h"

// The exit code: 0 after Exit, 1 when the main dialog could not be made.
int runInstaller(HINSTANCE instance, HINSTANCE previousInstance);
