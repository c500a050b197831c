// Plain text on the clipboard (CF_TEXT in a global memory block), as the
// edit field's cut, copy and paste use it.
#pragma once

#include "platform/Api.h"

#include <optional>
#include <string>

namespace platform {

class ClipboardText {
public:
    // The clipboard's text up to its terminator; nothing when the clipboard
    // cannot be opened or holds no text.
    static std::optional<std::string> read(HWND owner);
    // Replaces the clipboard's content; false when it could not be placed.
    static bool write(HWND owner, const std::string& text);
};

}  // namespace platform
