// Placeholders for the functions of platform/profile.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) { return {}; }
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) { return {}; }
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) { return {}; }
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName) { return {}; }
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) { return {}; }
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) { return {}; }
