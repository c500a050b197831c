// The clipboard calls of platform/Clipboard.h.
#include "platform/Clipboard.h"

#include "system/Clipboard.h"
#include "system/ClipboardFormats.h"

using platform::Clipboard;

BOOL OpenClipboard(HWND owner)
{
    return Clipboard::current().open(owner) ? TRUE : FALSE;
}

BOOL CloseClipboard()
{
    return Clipboard::current().close() ? TRUE : FALSE;
}

BOOL EmptyClipboard()
{
    return Clipboard::current().empty() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    // On success the clipboard owns the block and will free it; on 0 it still belongs to the
    // caller.
    return Clipboard::current().setData(format, data);
}

HANDLE GetClipboardData(UINT format)
{
    return Clipboard::current().data(format);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return Clipboard::current().isAvailable(format) ? TRUE : FALSE;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    // A null name is answered here because building a string_view from a null pointer is
    // undefined.
    return name ? platform::ClipboardFormats::current().registerFormat(name) : 0;
}
