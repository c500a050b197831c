// A key read from the X server becomes the key Qt's X11 plug-in would
// have reported for it, so both ways reach the layer as the same key.
#include "qt/X11KeyMap.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <Qt>

namespace {

// Bits of an X event's state word; bit 1, X's Lock mask, is passed over because no row uses it.
constexpr std::uint16_t kShift = 1 << 0;
constexpr std::uint16_t kControl = 1 << 2;
constexpr std::uint16_t kAlt = 1 << 3;
constexpr std::uint16_t kNumLock = 1 << 4;

using qtbackend::KeyMotion;

// One key event told twice: keysym and state feed translateX11Key, qtKey and qtModifiers feed
// translateKey, and text and motion go to both.
struct X11Case {
    // The row's own __LINE__, so a failure points at the table row instead of the loop.
    int line;
    std::uint32_t keysym;
    // X reports the modifiers held just before the event, so pressing Shift_L carries 0 and
    // releasing it carries kShift.
    std::uint16_t state;
    std::u32string text;
    KeyMotion motion;
    int qtKey;             // what Qt's plug-in reports for it
    // Num Lock has no bit here. KeypadModifier follows from the keysym: KP_End expects it with
    // state 0.
    unsigned qtModifiers;
};

// Rows cover what differs between the two sides: keysyms a and A are both Key_A, and Shift+Tab has
// its own keysym, ISO_Left_Tab.
const X11Case kCases[] = {
    {__LINE__, XKB_KEY_7, 0, U"7", KeyMotion::Press, Qt::Key_7, 0},
    {__LINE__, XKB_KEY_a, 0, U"a", KeyMotion::Press, Qt::Key_A, 0},
    {__LINE__, XKB_KEY_A, kShift, U"A", KeyMotion::Press, Qt::Key_A, Qt::ShiftModifier},
    {__LINE__, XKB_KEY_c, kControl, U"\x03", KeyMotion::Press, Qt::Key_C, Qt::ControlModifier},
    {__LINE__, XKB_KEY_f, kAlt, U"f", KeyMotion::Press, Qt::Key_F, Qt::AltModifier},
    {__LINE__, XKB_KEY_asterisk, kShift, U"*", KeyMotion::Press, Qt::Key_Asterisk, Qt::ShiftModifier},
    {__LINE__, XKB_KEY_eacute, 0, U"\u00e9", KeyMotion::Press, Qt::Key_Eacute, 0},
    {__LINE__, XKB_KEY_Return, 0, U"\r", KeyMotion::Press, Qt::Key_Return, 0},
    {__LINE__, XKB_KEY_Escape, 0, U"\x1b", KeyMotion::Press, Qt::Key_Escape, 0},
    {__LINE__, XKB_KEY_BackSpace, 0, U"\b", KeyMotion::Press, Qt::Key_Backspace, 0},
    {__LINE__, XKB_KEY_ISO_Left_Tab, kShift, U"", KeyMotion::Press, Qt::Key_Backtab, Qt::ShiftModifier},
    {__LINE__, XKB_KEY_F5, 0, U"", KeyMotion::Press, Qt::Key_F5, 0},
    {__LINE__, XKB_KEY_Prior, 0, U"", KeyMotion::Press, Qt::Key_PageUp, 0},
    // The keypad, with Num Lock on and off.
    {__LINE__, XKB_KEY_KP_1, kNumLock, U"1", KeyMotion::Press, Qt::Key_1, Qt::KeypadModifier},
    {__LINE__, XKB_KEY_KP_End, 0, U"", KeyMotion::Press, Qt::Key_End, Qt::KeypadModifier},
    {__LINE__, XKB_KEY_KP_Decimal, kNumLock, U".", KeyMotion::Press, Qt::Key_Period, Qt::KeypadModifier},
    {__LINE__, XKB_KEY_KP_Add, 0, U"+", KeyMotion::Press, Qt::Key_Plus, Qt::KeypadModifier},
    {__LINE__, XKB_KEY_KP_Enter, 0, U"\r", KeyMotion::Press, Qt::Key_Enter, Qt::KeypadModifier},
    // A modifier key: held once pressed, up once released.
    {__LINE__, XKB_KEY_Shift_L, 0, U"", KeyMotion::Press, Qt::Key_Shift, 0},
    {__LINE__, XKB_KEY_Shift_L, kShift, U"", KeyMotion::Release, Qt::Key_Shift, Qt::ShiftModifier},
    {__LINE__, XKB_KEY_Control_R, 0, U"", KeyMotion::Press, Qt::Key_Control, 0},
};

// The expected result is whatever translateKey returns, so this proves that both ways agree, not
// that the shared virtual key is right.
TEST(X11KeyMap, GivesTheKeyQtWouldReport)
{
    for (const X11Case& c : kCases) {
        // The EXPECT checks don't stop the loop, so one run can report several rows, each under
        // its own trace.
        SCOPED_TRACE(testing::Message() << __FILE__ << ":" << c.line);
        const qtbackend::TranslatedKey fromX11 = qtbackend::translateX11Key(c.keysym, c.state, c.text, c.motion);
        const qtbackend::TranslatedKey fromQt = qtbackend::translateKey(c.qtKey, c.qtModifiers, c.text, c.motion);
        EXPECT_EQ(fromX11.vk, fromQt.vk);
        EXPECT_TRUE(fromX11.text == fromQt.text);
        EXPECT_EQ(fromX11.modifiers, fromQt.modifiers);
    }
}

}  // namespace
