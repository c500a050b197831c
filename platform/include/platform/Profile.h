// Profile files: win.ini in the Windows directory and private ones.
// Section and key names match without regard to case; comments and lines
// the reader does not understand are kept; every write replaces the file
// atomically (temporary file, then rename), so a crash never leaves half a
// file behind.
#pragma once

#include "platform/Types.h"

// A null section name lists the sections and a null key the keys of a
// section, each terminated, the list ending in a second terminator.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
// The leading decimal number of the value ("-1" reads as -1); the default when the key is missing.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
// A null key deletes the section, a null value deletes the key.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
