// Turns Qt's key events into the layer's virtual keys and typed text.
#pragma once

#include <string>

class QKeyEvent;

namespace qtbackend {

struct TranslatedKey {
    unsigned vk = 0;           // 0: a key the layer has no virtual key for
    std::u32string text;       // what the key types, as the desktop reported it
    unsigned modifiers = 0;    // platform::Modifier bits
};

// Keypad keys (Qt::KeypadModifier) become VK_NUMPAD0.., VK_ADD and so on;
// the text stays what the desktop reported (the core decides what the
// keypad's decimal key types).
TranslatedKey translateKey(int qtKey, unsigned qtModifiers, const std::u32string& text);
// The modifiers travel as they are after the event: pressing Shift reports
// Shift held, releasing it reports it up, whatever the window system said.
TranslatedKey translateKey(const QKeyEvent& event);

// Qt's keyboard modifiers as platform::Modifier bits.
unsigned layerModifiers(unsigned qtModifiers);

}  // namespace qtbackend
