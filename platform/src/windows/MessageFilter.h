// The window and message-number filter of GetMessage and PeekMessage.
#pragma once

#include "platform/Messages.h"

namespace platform {

struct MessageFilter {
    HWND hwnd = 0;     // 0: any window and thread messages
    UINT first = 0;    // first == last == 0: any message
    UINT last = 0;

    bool acceptsNumber(UINT message) const
    {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
    // A window filter takes the window and its descendants.
    bool accepts(const MSG& msg) const;
};

}  // namespace platform
