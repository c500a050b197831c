// Keyboard focus, the active window, mouse capture and the key state that
// GetKeyState reports (as of the last input message taken from the queue).
#pragma once

#include "platform/Types.h"

#include <array>

namespace platform {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    std::array<BYTE, 256> keys {};  // bit 7: down, bit 0: toggled
    // Alt went down and nothing else happened since: its release opens the menu bar.
    bool loneAlt = false;
    HCURSOR cursor = 0;
};

}  // namespace platform
