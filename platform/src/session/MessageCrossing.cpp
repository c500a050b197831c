#include "session/MessageCrossing.h"

#include "platform/Controls.h"
#include "platform/Messages.h"

namespace platform {

namespace {

struct Entry {
    UINT message;
    CrossingRule rule;
};

constexpr LRESULT listBoxError = -1;

// Every message the layer knows to carry a pointer; anything else (the DDE
// messages, WM_COMMAND, WM_CHAR, WM_KEYDOWN, WM_SYSCOMMAND, WM_CLOSE,
// LB_SETSEL, LB_SELITEMRANGE, a program's own WM_USER messages …) is
// numbers only.
constexpr Entry table[] = {
    { WM_SETTEXT, { Crossing::TextIn, 0 } },
    { WM_GETTEXT, { Crossing::TextOut, 0 } },
    { WM_CREATE, { Crossing::Refused, -1 } },
    { WM_NCCREATE, { Crossing::Refused, 0 } },
    { WM_GETMINMAXINFO, { Crossing::Refused, 0 } },
    { WM_DRAWITEM, { Crossing::Refused, 0 } },
    { WM_MEASUREITEM, { Crossing::Refused, 0 } },
    { WM_DELETEITEM, { Crossing::Refused, 0 } },
    { WM_WINDOWPOSCHANGING, { Crossing::Refused, 0 } },
    { WM_WINDOWPOSCHANGED, { Crossing::Refused, 0 } },
    { WM_NCCALCSIZE, { Crossing::Refused, 0 } },
    { EM_GETRECT, { Crossing::Refused, 0 } },
    { EM_REPLACESEL, { Crossing::Refused, 0 } },
    { LB_ADDSTRING, { Crossing::Refused, listBoxError } },
    { LB_INSERTSTRING, { Crossing::Refused, listBoxError } },
    { LB_GETTEXT, { Crossing::Refused, listBoxError } },
    { LB_GETSELITEMS, { Crossing::Refused, listBoxError } },
    { LB_GETITEMRECT, { Crossing::Refused, listBoxError } },
};

}  // namespace

CrossingRule crossingOf(UINT message)
{
    for (const Entry& entry : table) {
        if (entry.message == message)
            return entry.rule;
    }
    return CrossingRule {};
}

}  // namespace platform
