/*
 * Runs every row of one table through qtbackend::translateKey and compares the virtual-key code,
 * the text and the modifiers that come back. The rows do not depend on each other, so a new key
 * needs only a new row, at whatever place fits its neighbours.
 */
#include "qt/QtKeyMap.h"

#include "layer/Backend.h"

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

using platform::ModAlt;
using platform::ModControl;
using platform::ModShift;

// The fields from qtKey to text go into the translation, and those from vk on are what must come
// out. Rows are filled by position, so reordering the fields means reordering every row.
struct KeyCase {
    // Holds __LINE__ as expanded in the row itself, so a failure can point at the row and not at
    // the loop.
    int line;
    int qtKey;
    // Qt's own modifier bits, whereas the last field holds the layer's Mod bits; the two sets are
    // not interchangeable.
    unsigned qtModifiers;
    std::u32string text;
    // Zero where no virtual key exists for the Qt key, as in the last row.
    unsigned vk;
    std::u32string expectedText;
    unsigned modifiers;
};

// The same Qt key may need different codes: Key_Comma gives VK_DECIMAL with KeypadModifier and
// 0xBC without it. KeypadModifier itself is not reported among the modifiers. Key_Backtab reports
// ModShift even when Qt passes no shift, because the code alone would read as a plain Tab.
const KeyCase kCases[] = {
    {__LINE__, Qt::Key_A, 0, U"a", 'A', U"a", 0},
    {__LINE__, Qt::Key_A, Qt::ShiftModifier, U"A", 'A', U"A", ModShift},
    {__LINE__, Qt::Key_C, Qt::ControlModifier, U"\x03", 'C', U"\x03", ModControl},
    {__LINE__, Qt::Key_F, Qt::AltModifier, U"f", 'F', U"f", ModAlt},
    {__LINE__, Qt::Key_7, 0, U"7", '7', U"7", 0},
    {__LINE__, Qt::Key_F1, 0, U"", VK_F1, U"", 0},
    {__LINE__, Qt::Key_F12, 0, U"", VK_F12, U"", 0},
    {__LINE__, Qt::Key_Return, 0, U"\r", VK_RETURN, U"\r", 0},
    {__LINE__, Qt::Key_Enter, Qt::KeypadModifier, U"\r", VK_RETURN, U"\r", 0},
    {__LINE__, Qt::Key_Escape, 0, U"\x1b", VK_ESCAPE, U"\x1b", 0},
    {__LINE__, Qt::Key_Tab, 0, U"\t", VK_TAB, U"\t", 0},
    {__LINE__, Qt::Key_Backtab, Qt::ShiftModifier, U"", VK_TAB, U"", ModShift},
    {__LINE__, Qt::Key_Backtab, 0, U"", VK_TAB, U"", ModShift},
    {__LINE__, Qt::Key_Backspace, 0, U"\b", VK_BACK, U"\b", 0},
    {__LINE__, Qt::Key_Delete, 0, U"", VK_DELETE, U"", 0},
    {__LINE__, Qt::Key_PageUp, 0, U"", VK_PRIOR, U"", 0},
    {__LINE__, Qt::Key_PageDown, 0, U"", VK_NEXT, U"", 0},
    {__LINE__, Qt::Key_Left, 0, U"", VK_LEFT, U"", 0},
    {__LINE__, Qt::Key_Alt, Qt::AltModifier, U"", VK_MENU, U"", ModAlt},
    {__LINE__, Qt::Key_Control, Qt::ControlModifier, U"", VK_CONTROL, U"", ModControl},
    {__LINE__, Qt::Key_Shift, Qt::ShiftModifier, U"", VK_SHIFT, U"", ModShift},
    // The keypad has keys of its own.
    {__LINE__, Qt::Key_0, Qt::KeypadModifier, U"0", VK_NUMPAD0, U"0", 0},
    {__LINE__, Qt::Key_9, Qt::KeypadModifier, U"9", VK_NUMPAD0 + 9, U"9", 0},
    {__LINE__, Qt::Key_Plus, Qt::KeypadModifier, U"+", VK_ADD, U"+", 0},
    {__LINE__, Qt::Key_Minus, Qt::KeypadModifier, U"-", VK_SUBTRACT, U"-", 0},
    {__LINE__, Qt::Key_Asterisk, Qt::KeypadModifier, U"*", VK_MULTIPLY, U"*", 0},
    {__LINE__, Qt::Key_Slash, Qt::KeypadModifier, U"/", VK_DIVIDE, U"/", 0},
    // The keypad's decimal key is one key whatever the layout prints on it.
    {__LINE__, Qt::Key_Period, Qt::KeypadModifier, U".", VK_DECIMAL, U".", 0},
    {__LINE__, Qt::Key_Comma, Qt::KeypadModifier, U",", VK_DECIMAL, U",", 0},
    // Num Lock off: the keypad moves the caret.
    {__LINE__, Qt::Key_Home, Qt::KeypadModifier, U"", VK_HOME, U"", 0},
    {__LINE__, Qt::Key_Delete, Qt::KeypadModifier, U"", VK_DELETE, U"", 0},
    // The main keyboard's comma and plus are not the keypad's.
    {__LINE__, Qt::Key_Comma, 0, U",", 0xBC, U",", 0},
    {__LINE__, Qt::Key_Plus, Qt::ShiftModifier, U"+", 0xBB, U"+", ModShift},
    {__LINE__, Qt::Key_Asterisk, Qt::ShiftModifier, U"*", '8', U"*", ModShift},
    // A key the layer has no name for still types its text.
    {__LINE__, Qt::Key_Eacute, 0, U"\u00e9", 0, U"\u00e9", 0},
};

TEST(QtKeyMap, TranslatesKeysAsTheLayerExpects)
{
    for (const KeyCase& c : kCases) {
        // The trace lasts for one pass of the loop and is attached to each failure in it. The
        // checks are EXPECTs, so one wrong row does not hide the rows after it.
        SCOPED_TRACE(testing::Message() << __FILE__ << ":" << c.line);
        const qtbackend::TranslatedKey key = qtbackend::translateKey(c.qtKey, c.qtModifiers, c.text);
        EXPECT_EQ(key.vk, c.vk);
        // Compared inside EXPECT_TRUE, so a failure says only that the texts differ and the row
        // must be looked up through the trace.
        EXPECT_TRUE(key.text == c.expectedText);
        EXPECT_EQ(key.modifiers, c.modifiers);
    }
}

}  // namespace
