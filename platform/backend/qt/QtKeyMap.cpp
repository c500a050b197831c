/*
 * Finds the virtual key for a Qt key by trying rules from the most specific to the least: keypad,
 * letters, digits, function keys, named keys, then symbols. A vk of 0 means nothing matched yet,
 * so each later rule runs only while it is still 0. The overload for events builds on the plain
 * one, then corrects the modifier bits for keys that are modifiers themselves. Nothing is kept
 * between calls.
 */
#include "qt/QtKeyMap.h"

#include "layer/Backend.h"
#include "platform/Messages.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace qtbackend {
namespace {

// The punctuation keys of a US keyboard, named after the key that carries them.
constexpr unsigned VK_OEM_1 = 0xBA;       // ;:
constexpr unsigned VK_OEM_PLUS = 0xBB;    // =+
constexpr unsigned VK_OEM_COMMA = 0xBC;   // ,<
constexpr unsigned VK_OEM_MINUS = 0xBD;   // -_
constexpr unsigned VK_OEM_PERIOD = 0xBE;  // .>
constexpr unsigned VK_OEM_2 = 0xBF;       // /?
constexpr unsigned VK_OEM_3 = 0xC0;       // `~
constexpr unsigned VK_OEM_4 = 0xDB;       // [{
constexpr unsigned VK_OEM_5 = 0xDC;       // \|
constexpr unsigned VK_OEM_6 = 0xDD;       // ]}
constexpr unsigned VK_OEM_7 = 0xDE;       // '"

// Several Qt keys may share one virtual key: Return and the keypad's Enter both give VK_RETURN.
// The declared size has to follow the number of entries; one too many does not compile.
constexpr std::array<std::pair<int, unsigned>, 30> kNamedKeys{{
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_TAB},      {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_End, VK_END},          {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_Left, VK_LEFT},        {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Down, VK_DOWN},        {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Cancel, VK_CANCEL},  {Qt::Key_Menu, 0x5D},           {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},      {Qt::Key_Super_R, 0x5C},        {Qt::Key_Print, 0x2C},
}};

// Qt reports the character, not the key that carries it, so both characters of a key are listed: ;
// and : both give VK_OEM_1.
constexpr std::array<std::pair<int, unsigned>, 42> kSymbolKeys{{
    {Qt::Key_Semicolon, VK_OEM_1},     {Qt::Key_Colon, VK_OEM_1},       {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},       {Qt::Key_Comma, VK_OEM_COMMA},   {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},     {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},  {Qt::Key_Slash, VK_OEM_2},       {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},     {Qt::Key_AsciiTilde, VK_OEM_3},  {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},     {Qt::Key_Backslash, VK_OEM_5},   {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},  {Qt::Key_BraceRight, VK_OEM_6},  {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits keep the digit's key.
    {Qt::Key_Exclam, '1'},   {Qt::Key_At, '2'},         {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
    // Keys a few layouts type without a modifier.
    {Qt::Key_Adiaeresis, VK_OEM_7}, {Qt::Key_Odiaeresis, VK_OEM_3}, {Qt::Key_Udiaeresis, VK_OEM_1},
    {Qt::Key_ssharp, VK_OEM_4}, {Qt::Key_section, '3'}, {Qt::Key_degree, VK_OEM_5},
    {Qt::Key_Dead_Circumflex, VK_OEM_5}, {Qt::Key_Dead_Acute, VK_OEM_6}, {Qt::Key_Dead_Grave, VK_OEM_6},
    {Qt::Key_twosuperior, '2'},
}};

// Returns the first match. As 0 stands for no entry, no key may be mapped to 0.
unsigned lookUp(const auto& table, int key)
{
    for (const auto& [qtKey, vk] : table)
        if (qtKey == key)
            return vk;
    return 0;
}

// Key_7 gives VK_NUMPAD0 + 7. Keys without a keypad code of their own, such as Enter, give 0 so
// that translateKey goes on to its other rules.
unsigned keypadKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<unsigned>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Slash: return VK_DIVIDE;
    // The keyboard layout decides which of the two characters the decimal key reports.
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    default: return 0;  // with Num Lock off the keypad moves: the named keys below
    }
}

}  // namespace

// Other Qt bits, such as Meta and the keypad's, are dropped.
unsigned layerModifiers(unsigned qtModifiers)
{
    unsigned modifiers = 0;
    if (qtModifiers & Qt::ShiftModifier)
        modifiers |= platform::ModShift;
    if (qtModifiers & Qt::ControlModifier)
        modifiers |= platform::ModControl;
    if (qtModifiers & Qt::AltModifier)
        modifiers |= platform::ModAlt;
    return modifiers;
}

TranslatedKey translateKey(int key, unsigned qtModifiers, const std::u32string& text)
{
    TranslatedKey out;
    out.text = text;
    out.modifiers = layerModifiers(qtModifiers);
    // Backtab becomes VK_TAB below, so without this bit it could pass for a plain Tab.
    if (key == Qt::Key_Backtab)
        out.modifiers |= platform::ModShift;

    // Has to come first: the keypad's * gives VK_MULTIPLY here, while a * without the keypad bit
    // ends in kSymbolKeys as '8'.
    if (qtModifiers & Qt::KeypadModifier)
        out.vk = keypadKey(key);
    // Qt's codes for A to Z and 0 to 9 are their ASCII values, as the virtual keys are, so a cast
    // is enough.
    if (out.vk == 0 && key >= Qt::Key_A && key <= Qt::Key_Z)
        out.vk = static_cast<unsigned>(key);
    if (out.vk == 0 && key >= Qt::Key_0 && key <= Qt::Key_9)
        out.vk = static_cast<unsigned>(key);
    // Both ranges are consecutive: F5 is Key_F1 + 4 and becomes VK_F1 + 4.
    if (out.vk == 0 && key >= Qt::Key_F1 && key <= Qt::Key_F24)
        out.vk = VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    if (out.vk == 0)
        out.vk = lookUp(kNamedKeys, key);
    if (out.vk == 0)
        out.vk = lookUp(kSymbolKeys, key);
    return out;
}

namespace {

unsigned modifierOfKey(unsigned vk)
{
    switch (vk) {
    case VK_SHIFT: return platform::ModShift;
    case VK_CONTROL: return platform::ModControl;
    case VK_MENU: return platform::ModAlt;
    default: return 0;
    }
}

}  // namespace

TranslatedKey translateKey(const QKeyEvent& event)
{
    TranslatedKey key = translateKey(event.key(), static_cast<unsigned>(event.modifiers().toInt()),
                                     event.text().toStdU32String());
    // A Shift release that still carries the Shift bit loses it here. For other keys own is 0 and
    // the modifiers stay, including the Shift added for Backtab.
    if (const unsigned own = modifierOfKey(key.vk)) {
        if (event.type() == QEvent::KeyRelease)
            key.modifiers &= ~own;
        else
            key.modifiers |= own;
    }
    return key;
}

}  // namespace qtbackend
