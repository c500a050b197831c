// The clipboard calls of platform/Clipboard.h.
#include "platform/Clipboard.h"

#include "system/Clipboard.h"
#include "system/ClipboardFormats.h"

using platform::Clipboard;

BOOL OpenClipboard(HWND owner)
{
    return Clipboard::instance().open(owner) ? TRUE : FALSE;
}

BOOL CloseClipboard()
{
    return Clipboard::instance().close() ? TRUE : FALSE;
}

BOOL EmptyClipboard()
{
    return Clipboard::instance().empty() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    return Clipboard::instance().setData(format, data);
}

HANDLE GetClipboardData(UINT format)
{
    return Clipboard::instance().data(format);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return Clipboard::instance().isAvailable(format) ? TRUE : FALSE;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    return name ? platform::ClipboardFormats::instance().registerFormat(name) : 0;
}
