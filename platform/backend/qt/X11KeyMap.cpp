/*
 * Works out a Qt key number from an X keysym and Qt modifier bits from the core modifier state,
 * then passes both with the typed text to the key table shared with Qt's own keys. Characters,
 * keypad digits and function keys are found by arithmetic on the keysym, the rest by a search of
 * the named keys. Nothing here keeps state, so the key reader can also ask for the Qt key of a
 * keysym alone, before it decides which keysym to translate.
 */
#include "qt/X11KeyMap.h"

#include <QChar>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <utility>

namespace qtbackend {
namespace {

// Bits of the state field in core key events. Bit 1 is the protocol's Lock, left out here, so Caps
// Lock adds no modifier.
constexpr std::uint16_t kShiftMask = 1 << 0;
constexpr std::uint16_t kControlMask = 1 << 2;
constexpr std::uint16_t kMod1Mask = 1 << 3;  // where every X keymap puts Alt

// The function and keypad keysyms Qt's X11 plug-in names, for the keys the
// layer has virtual keys for (and the modifiers it reports on their own).
constexpr std::array<std::pair<std::uint32_t, int>, 56> kNamedKeysyms{{
    {XKB_KEY_Escape, Qt::Key_Escape},     {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab}, {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Return, Qt::Key_Return},     {XKB_KEY_Insert, Qt::Key_Insert},
    {XKB_KEY_Delete, Qt::Key_Delete},     {XKB_KEY_Clear, Qt::Key_Clear},
    {XKB_KEY_Pause, Qt::Key_Pause},       {XKB_KEY_Print, Qt::Key_Print},
    {XKB_KEY_Home, Qt::Key_Home},         {XKB_KEY_End, Qt::Key_End},
    {XKB_KEY_Left, Qt::Key_Left},         {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Right, Qt::Key_Right},       {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_Prior, Qt::Key_PageUp},      {XKB_KEY_Next, Qt::Key_PageDown},
    {XKB_KEY_Shift_L, Qt::Key_Shift},     {XKB_KEY_Shift_R, Qt::Key_Shift},
    {XKB_KEY_Control_L, Qt::Key_Control}, {XKB_KEY_Control_R, Qt::Key_Control},
    {XKB_KEY_Meta_L, Qt::Key_Meta},       {XKB_KEY_Meta_R, Qt::Key_Meta},
    {XKB_KEY_Alt_L, Qt::Key_Alt},         {XKB_KEY_Alt_R, Qt::Key_Alt},
    {XKB_KEY_Caps_Lock, Qt::Key_CapsLock}, {XKB_KEY_Num_Lock, Qt::Key_NumLock},
    {XKB_KEY_Super_L, Qt::Key_Super_L},   {XKB_KEY_Super_R, Qt::Key_Super_R},
    {XKB_KEY_Menu, Qt::Key_Menu},         {XKB_KEY_Cancel, Qt::Key_Cancel},
    {XKB_KEY_dead_grave, Qt::Key_Dead_Grave}, {XKB_KEY_dead_acute, Qt::Key_Dead_Acute},
    {XKB_KEY_dead_circumflex, Qt::Key_Dead_Circumflex},
    // The keypad; with Num Lock off its keys move the cursor.
    {XKB_KEY_KP_Space, Qt::Key_Space},    {XKB_KEY_KP_Tab, Qt::Key_Tab},
    {XKB_KEY_KP_Enter, Qt::Key_Enter},    {XKB_KEY_KP_Home, Qt::Key_Home},
    {XKB_KEY_KP_Left, Qt::Key_Left},      {XKB_KEY_KP_Up, Qt::Key_Up},
    {XKB_KEY_KP_Right, Qt::Key_Right},    {XKB_KEY_KP_Down, Qt::Key_Down},
    {XKB_KEY_KP_Prior, Qt::Key_PageUp},   {XKB_KEY_KP_Next, Qt::Key_PageDown},
    {XKB_KEY_KP_End, Qt::Key_End},        {XKB_KEY_KP_Begin, Qt::Key_Clear},
    {XKB_KEY_KP_Insert, Qt::Key_Insert},  {XKB_KEY_KP_Delete, Qt::Key_Delete},
    {XKB_KEY_KP_Equal, Qt::Key_Equal},    {XKB_KEY_KP_Multiply, Qt::Key_Asterisk},
    {XKB_KEY_KP_Add, Qt::Key_Plus},       {XKB_KEY_KP_Separator, Qt::Key_Comma},
    {XKB_KEY_KP_Subtract, Qt::Key_Minus}, {XKB_KEY_KP_Decimal, Qt::Key_Period},
    {XKB_KEY_KP_Divide, Qt::Key_Slash},
}};

// A plain search where the first match wins. The 0 at the end is the "no Qt key" that
// QtKeyOfSymbol promises.
int namedKey(std::uint32_t keysym)
{
    for (const auto& [sym, key] : kNamedKeysyms)
        if (sym == keysym)
            return key;
    return 0;
}

// Relies on the keypad keysyms lying in one run: the keypad's cursor keys, operators, F1 to F4 and
// digits all fall between these two ends.
bool isKeypad(std::uint32_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9; }

}  // namespace

// The ranges do not overlap, and what falls outside them goes to the table. Lower-case a (0x61)
// gives 0x41, which is Qt::Key_A; the keypad's 7 gives Qt::Key_7 with keypad set.
QtKeyOfSymbol qtKeyOfKeysym(std::uint32_t keysym)
{
    QtKeyOfSymbol out;
    out.keypad = isKeypad(keysym);
    // Latin-1 keysyms are their characters; Qt names a letter key by its
    // capital.
    if (keysym >= 0x20 && keysym <= 0xff) {
        // The capital of ÿ (0xff) is U+0178, outside Latin-1, so that key keeps its own keysym as
        // its number.
        const char32_t upper = QChar::toUpper(static_cast<char32_t>(keysym));
        out.key = static_cast<int>(upper <= 0xff ? upper : keysym);
    } else if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
        // The same Qt key as the digit row; only the keypad flag tells the two apart. Both sides
        // number their digits consecutively, which the sum needs.
        out.key = Qt::Key_0 + static_cast<int>(keysym - XKB_KEY_KP_0);
    } else if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35) {
        out.key = Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_F1);
    } else if (keysym >= XKB_KEY_KP_F1 && keysym <= XKB_KEY_KP_F4) {
        out.key = Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_KP_F1);
    } else {
        // A Cyrillic letter, for one, ends here with 0, which the key reader takes as the sign to
        // look for a Latin key while Control is held.
        out.key = namedKey(keysym);
    }
    return out;
}

// Bits other than the three masks are dropped: 0x05 gives Shift and Control, and 0x10 (Mod2) gives
// none.
unsigned qtModifiersOfState(std::uint16_t state)
{
    unsigned modifiers = 0;
    if (state & kShiftMask)
        modifiers |= Qt::ShiftModifier;
    if (state & kControlMask)
        modifiers |= Qt::ControlModifier;
    if (state & kMod1Mask)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

TranslatedKey translateX11Key(std::uint32_t keysym, std::uint16_t state, const std::u32string& text, KeyMotion motion)
{
    const QtKeyOfSymbol key = qtKeyOfKeysym(keysym);
    unsigned modifiers = qtModifiersOfState(state);
    // The server's state has no bit for the keypad, so the flag has to come from the keysym.
    // Without it the keypad's Home would look the same as the other Home, since both map to
    // Qt::Key_Home.
    if (key.keypad)
        modifiers |= Qt::KeypadModifier;
    return translateKey(key.key, modifiers, text, motion);
}

}  // namespace qtbackend
