// Everything a program of the platform calls.
#pragma once

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"

// The program's entry point, which every program defines. The platform's
// main() chooses the backend, registers the built-in controls and calls it.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
