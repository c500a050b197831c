// Menus and accelerator tables.
//
// The layer draws the menu bar above the client area of a top-level window
// and runs pop-ups in its own modal menu loop, from the mouse and from the
// keyboard (Alt alone or F10, Alt+letter, a posted WM_SYSCOMMAND SC_KEYMENU).
// The loop reads the program's queue, so posted WM_CHAR and WM_KEYDOWN
// messages steer an open menu as typed keys do.
#pragma once

#include "platform/Window.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_SEPARATOR = 0x0800;
// On a menu bar item: this item and the ones after it stand at the right end.
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_END = 0x0080;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
// For MF_POPUP, id is the pop-up's menu handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Returns the previous state, or (UINT)-1 when there is no such item.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// For a pop-up the high byte is the item count; -1 (0xFFFF) when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL DrawMenuBar(HWND hwnd);

// Accelerator entries.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// Turns a matching key message into WM_COMMAND (high word of lParam 1) to hwnd.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
