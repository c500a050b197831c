// Placeholders for the functions of platform/clipboard.h not yet implemented.
// Move each one out of this file as it gets its real implementation.
#include "platform/api.h"

BOOL OpenClipboard(HWND owner) { return {}; }
BOOL CloseClipboard() { return {}; }
BOOL EmptyClipboard() { return {}; }
HANDLE SetClipboardData(UINT format, HANDLE data) { return {}; }
HANDLE GetClipboardData(UINT format) { return {}; }
BOOL IsClipboardFormatAvailable(UINT format) { return {}; }
UINT RegisterClipboardFormat(LPCSTR name) { return {}; }
