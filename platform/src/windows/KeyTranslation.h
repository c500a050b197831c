// The character a keystroke types, as TranslateMessage makes it.
#pragma once

#include "platform/Types.h"

namespace platform {

enum KeyModifier : unsigned { KeyShift = 1, KeyControl = 2, KeyAlt = 4 };
// 0 when the key types nothing. keyText is what the desktop reported the key types.
WPARAM characterForKey(WPARAM vk, DWORD keyText, unsigned modifiers);
// What a key types before modifiers count: what the desktop reported, except
// that the keypad's decimal key types the programs' decimal point whatever
// the layout says (a comma on many), because their numbers are written with
// a point.
DWORD typedText(WPARAM vk, DWORD desktopText);

}  // namespace platform
