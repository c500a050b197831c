// Placeholders for the functions of platform/menu.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

HMENU CreateMenu() { return {}; }
HMENU CreatePopupMenu() { return {}; }
BOOL DestroyMenu(HMENU menu) { return {}; }
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) { return {}; }
HMENU LoadMenu(HINSTANCE instance, LPCSTR name) { return {}; }
HMENU GetMenu(HWND hwnd) { return {}; }
BOOL SetMenu(HWND hwnd, HMENU menu) { return {}; }
HMENU GetSubMenu(HMENU menu, int position) { return {}; }
int GetMenuItemCount(HMENU menu) { return {}; }
UINT GetMenuItemID(HMENU menu, int position) { return {}; }
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) { return {}; }
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
UINT GetMenuState(HMENU menu, UINT item, UINT flags) { return {}; }
BOOL DrawMenuBar(HWND hwnd) { return {}; }
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) { return {}; }
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) { return {}; }
