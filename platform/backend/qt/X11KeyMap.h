// Turns a key read from the X server (its keysym, the modifiers held when it
// was typed and the text it types) into the layer's virtual key, the way a
// key that came through Qt's X11 plug-in is turned (QtKeyMap): the keysym
// becomes the Qt key that plug-in would report, and the same table does the
// rest, so both ways give the same key.
#pragma once

#include "qt/QtKeyMap.h"

#include <cstdint>
#include <string>

namespace qtbackend {

struct QtKeyOfSymbol {
    int key = 0;  // 0: a keysym with no Qt key the layer maps
    bool keypad = false;
};

QtKeyOfSymbol qtKeyOfKeysym(std::uint32_t keysym);

// The core protocol's modifier state (Shift, Control, Mod1 for Alt) as Qt's
// keyboard modifiers.
unsigned qtModifiersOfState(std::uint16_t state);

TranslatedKey translateX11Key(std::uint32_t keysym, std::uint16_t state, const std::u32string& text, KeyMotion motion);

}  // namespace qtbackend
