/*
 * Moves text between strings and the clipboard; each call opens the clipboard for itself and
 * closes it again before returning.
 */
#include "controls/ClipboardText.h"

#include <cstring>

namespace platform {

std::optional<std::string> ClipboardText::read(HWND owner)
{
    if (!OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* data = static_cast<const char*>(GlobalLock(block))) {
            // The block may lack its terminator; never read past its end.
            text = std::string(data, strnlen(data, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

bool ClipboardText::write(HWND owner, const std::string& text)
{
    // The clipboard takes movable blocks, and the extra byte holds the terminator. The block is
    // filled before the clipboard is opened, so running out of memory leaves the old content in
    // place.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (!block)
        return false;
    char* data = static_cast<char*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(data, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // Once placed, the block is the clipboard's.
    const bool placed = SetClipboardData(CF_TEXT, block) != 0;
    CloseClipboard();
    // A block that the clipboard did not take still belongs to us.
    if (!placed)
        GlobalFree(block);
    return placed;
}

}  // namespace platform
