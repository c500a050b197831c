// Everything a program of the platform calls.
#pragma once

#include "platform/Clipboard.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/Programs.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "platform/Types.h"
#include "platform/Window.h"

// The program's entry point, which every program defines. The platform's
// main() chooses the backend, registers the built-in controls and calls it.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
