// Module-wide state of the window framework: the instance handles, the
// dialog base units and the registry of live window objects.
#pragma once

#include "platform/Api.h"

class WindowObject;

// Stores both handles and reads the dialog base units once; called by the
// entry point before any window is created.
void initFramework(HINSTANCE moduleInstance, HINSTANCE previousInstance);
HINSTANCE moduleInstance();
// Every process is its own first instance here, so this is always 0.
HINSTANCE previousInstance();
// Divisor 4 converts horizontal dialog units, any other vertical ones.
WORD dialogUnitsToPixels(int units, int divisor);
// The registered object bound to the window, or null.
WindowObject* findWindowObject(HWND hwnd);
