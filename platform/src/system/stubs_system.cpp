// Placeholders for the functions of platform/system.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

int OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) { return {}; }
UINT GetWindowsDirectory(LPSTR buffer, UINT size) { return {}; }
DWORD GetVersion() { return {}; }
DWORD GetCurrentTime() { return {}; }
DWORD GetTickCount() { return {}; }
UINT WinExec(LPCSTR commandLine, UINT showCommand) { return {}; }
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return {}; }
void* GlobalLock(HGLOBAL block) { return {}; }
BOOL GlobalUnlock(HGLOBAL block) { return {}; }
HGLOBAL GlobalFree(HGLOBAL block) { return {}; }
DWORD GlobalSize(HGLOBAL block) { return {}; }
ATOM GlobalAddAtom(LPCSTR name) { return {}; }
ATOM GlobalFindAtom(LPCSTR name) { return {}; }
ATOM GlobalDeleteAtom(ATOM atom) { return {}; }
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) { return {}; }
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance) { return {}; }
void FreeProcInstance(FARPROC proc) {}
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) { return {}; }
