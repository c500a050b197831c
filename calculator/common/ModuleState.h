// Values of the calculator shared by the engine, the tape and the shell.
// One set per running program.
#pragma once

#include "platform/Types.h"

extern HWND mainWindowHandle;  // set when the main window is created; 0 before
extern HMENU mainMenu;         // every check mark and graying goes through it
extern INT16 decimals;         // -1 As Needed, 0..4 decimals
extern WORD redNegatives;      // negative tape lines are drawn red
extern WORD syntaxCommand;     // 261 Calculator, 262 Nubrik, 263 RPN
extern WORD demoLock;          // nonzero while the installer's demonstration drives the program
