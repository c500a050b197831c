// Files, the Windows directory, version, time, programs, global memory,
// atoms, procedure instances and help.
#pragma once

#include "platform/Types.h"

struct OFSTRUCT {
    BYTE cBytes = 0;
    BYTE fFixedDisk = 0;
    WORD nErrCode = 0;
    char szPathName[MAX_PATH_BYTES] = {};
};
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_DELETE = 0x0200;
constexpr UINT OF_EXIST = 0x4000;
constexpr int HFILE_ERROR = -1;
// With OF_EXIST: nonzero when the file exists (it is not kept open). OF_DELETE removes it.
int OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);

// $WINDIR when set, else a folder under $XDG_CONFIG_HOME (default ~/.config).
// Returns the length, or the size needed when the buffer is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
// Low byte major, high byte minor version: 3.10.
DWORD GetVersion();
DWORD GetCurrentTime();
DWORD GetTickCount();
// Starts a program; the command's first word names it. Results below 32 are errors.
UINT WinExec(LPCSTR commandLine, UINT showCommand);

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

// Global atoms.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// Procedure instances need no thunks here: making one returns the procedure.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// Help.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_KEY = 0x0101;
// HELP_KEY: data points at the topic key text.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
