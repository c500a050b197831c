// The installer's message loop: every message is offered to the modeless
// main dialog first, which gives it Tab, Enter, Esc and the mnemonics.
#pragma once

#include "platform/Api.h"

// Runs until the quit message; returns its exit code.
int runInstallerLoop(HWND mainDialog);
