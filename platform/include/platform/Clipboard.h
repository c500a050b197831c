// The clipboard. On the desktop it is the desktop's own: CF_TEXT is
// exchanged as text/plain (UTF-8, CR LF here and LF there) and the format
// "Rich Text Format" as text/rtf and application/rtf.
#pragma once

#include "platform/Types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes ownership of the global memory block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block stays the clipboard's: lock it, read it, unlock it, keep nothing.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT RegisterClipboardFormat(LPCSTR name);
