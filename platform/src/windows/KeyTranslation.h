// The character a keystroke types, as TranslateMessage makes it.
#pragma once

#include "platform/Types.h"

namespace platform {

enum KeyModifier : unsigned { KeyShift = 1, KeyControl = 2, KeyAlt = 4 };
// 0 when the key types nothing. keyText is what the desktop reported the key types.
WPARAM characterForKey(WPARAM vk, DWORD keyText, unsigned modifiers);

}  // namespace platform
