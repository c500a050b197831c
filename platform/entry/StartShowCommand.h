// How a program's main window is first shown. A program started by another
// (the login starter of the load= line, WinExec) finds the show command in
// NUBRIK_SHOW_COMMAND, a decimal SW_ value, and gets it as WinMain's
// showCommand; without one (or with a value that is no show command) it is
// SW_SHOWNORMAL. The variable is removed once read, so programs this one
// starts do not inherit it.
#pragma once

int startShowCommand();
