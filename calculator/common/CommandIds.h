// Command ids: the menu's items and the calculator's internal commands.
#pragma once

#include "platform/Types.h"

// Internal commands, not in the menu.
constexpr WORD CMD_KEY = 2000;    // low word of lParam: a key code for the engine
constexpr WORD CMD_FOCUS = 2001;  // give the focus back to the main window
constexpr WORD CMD_LOCK = 2002;   // low word of lParam: the new demonstration lock

// File
constexpr WORD CMD_FILE_NEW = 11;
constexpr WORD CMD_FILE_OPEN = 12;
constexpr WORD CMD_FILE_CLEAR = 13;
constexpr WORD CMD_FILE_SAVE = 14;
constexpr WORD CMD_FILE_SAVE_AS = 15;
constexpr WORD CMD_FILE_PRINT = 16;
// No menu item; handed to the tape's file commands with the others.
constexpr WORD CMD_FILE_UNUSED = 17;
constexpr WORD CMD_FILE_EXIT = 19;
// Configure
constexpr WORD CMD_KEEP_ON_TOP = 22;
constexpr WORD CMD_NEGATIVES_RED = 23;
constexpr WORD CMD_SAVE_SETTINGS = 29;
// Edit
constexpr WORD CMD_CUT = 31;
constexpr WORD CMD_COPY = 32;
constexpr WORD CMD_PASTE = 33;
constexpr WORD CMD_DELETE = 34;
constexpr WORD CMD_NEW_LINE = 35;
constexpr WORD CMD_SELECT_ALL = 39;
constexpr WORD CMD_COPY_NUMBERS = 361;
constexpr WORD CMD_COPY_ENTRY = 362;
constexpr WORD CMD_PASTE_NUMBERS = 363;
constexpr WORD CMD_USE_PASTE = 364;
constexpr WORD CMD_CLEAR_ENTRY = 365;
// Help
constexpr WORD CMD_HELP_GETTING_STARTED = 92;
constexpr WORD CMD_HELP_BENEFITS = 93;
constexpr WORD CMD_HELP_PROCEDURES = 94;
constexpr WORD CMD_HELP_COMMANDS = 95;
constexpr WORD CMD_HELP_KEYBOARD = 96;
constexpr WORD CMD_ABOUT = 99;
// Configure > Components
constexpr WORD CMD_TAPE = 211;
constexpr WORD CMD_STATISTICS = 212;
constexpr WORD CMD_MEMORY = 213;
constexpr WORD CMD_FINANCE = 214;
constexpr WORD CMD_FUNCTIONS = 215;
constexpr WORD CMD_TRIGONOMETRY = 216;
constexpr WORD CMD_NUMBER_PAD = 217;
// Configure > Decimals: 251 As Needed, 252..256 for 0..4 decimals.
constexpr WORD CMD_DECIMALS_AS_NEEDED = 251;
constexpr WORD CMD_DECIMALS_0 = 252;
// Configure > Syntax
constexpr WORD CMD_SYNTAX_CALCULATOR = 261;
constexpr WORD CMD_SYNTAX_NUBRIK = 262;
constexpr WORD CMD_SYNTAX_RPN = 263;
// Trigonometry bar
constexpr WORD CMD_SIN = 1001;
constexpr WORD CMD_COS = 1002;
constexpr WORD CMD_TAN = 1003;
constexpr WORD CMD_DEG = 1004;
constexpr WORD CMD_RAD = 1005;
constexpr WORD CMD_PI = 1006;
constexpr WORD CMD_LN = 1007;
constexpr WORD CMD_INV = 1008;
constexpr WORD CMD_HYP = 1009;
