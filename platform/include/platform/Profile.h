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

// A batch of writes to one profile file (null: win.ini), for settings that
// belong together: the writes between the two calls are collected and the
// file is replaced once, atomically, at the end, so a crash leaves either
// all of them or none. Other programs' writes to that file wait meanwhile,
// and reads of it here see the collected values. Batches of one file nest.
void BeginProfileBatch(LPCSTR fileName);
// FALSE when the collected writes could not be written; the file is then as it was.
BOOL EndProfileBatch(LPCSTR fileName);
