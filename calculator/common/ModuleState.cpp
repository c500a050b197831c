/*
 * Defines the program-wide handles and settings with their starting values.
 */
#include "common/ModuleState.h"

#include "common/CommandIds.h"

HWND mainWindowHandle = 0;
HMENU mainMenu = 0;
INT16 decimals = -1;
WORD redNegatives = 0;
WORD syntaxCommand = CMD_SYNTAX_CALCULATOR;
WORD demoLock = 0;
