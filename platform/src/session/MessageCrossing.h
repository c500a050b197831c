// Which messages may reach another program's window, and how. A message
// crosses as its numbers: 16 bits of wParam and 32 of lParam, its result
// sign-extended on the way back. A message whose lParam points at memory of
// the sender's would point at nothing in the other program: WM_SETTEXT and
// WM_GETTEXT carry their text in the call instead, and every other such
// message is refused, with the value its sender takes for a failure.
#pragma once

#include "platform/Types.h"

namespace platform {

enum class Crossing {
    Values,      // the numbers alone
    TextIn,      // lParam is a text for the receiver (WM_SETTEXT)
    TextOut,     // lParam is a buffer of wParam bytes the receiver fills (WM_GETTEXT)
    Refused,     // lParam (or wParam) points at memory of the sender's
};

struct CrossingRule {
    Crossing crossing = Crossing::Values;
    LRESULT failure = 0;   // what a refused or failed send returns
};

CrossingRule crossingOf(UINT message);

}  // namespace platform
