/*
 * Checks EditBuffer on its own, without a window: word steps, undo, the anchor and the length
 * limit, with positions given as byte offsets into UTF-8 text.
 */
#include "controls/EditBuffer.h"

#include <gtest/gtest.h>

namespace {

using platform::EditBuffer;
using platform::SelectionMove;

TEST(EditBuffer, WordsAreSkippedWhole)
{
    EditBuffer buffer;
    buffer.setText("C:/tapes/my tape.qx");
    // The text is 19 bytes long. From its end the step back lands on "qx" at 17, and from there it
    // passes the dot and "tape" to 12.
    EXPECT_EQ(buffer.wordBefore(19), 17u);
    EXPECT_EQ(buffer.wordBefore(17), 12u);
    EXPECT_EQ(buffer.wordAfter(0), 3u);
    EXPECT_EQ(buffer.wordAfter(12), 17u);
}

TEST(EditBuffer, ADoubleClickedWordIsSelectedWhole)
{
    struct Case {
        std::size_t position;
        const char* selected;
    };
    // Position 8 is the second byte of a two-byte letter, and 15 is the end of the text, which
    // still takes the word before it.
    const Case cases[] = { { 0, "tapes" }, { 3, "tapes" }, { 5, "/" }, { 8, "d\xC3\xA9j\xC3\xA0" }, { 15, "qx" } };
    EditBuffer buffer;
    for (const Case& c : cases) {
        buffer.setText("tapes/d\xC3\xA9j\xC3\xA0.qx");
        buffer.selectWordAt(c.position);
        EXPECT_EQ(buffer.selectedText(), c.selected) << "at " << c.position;
    }
}

TEST(EditBuffer, UndoRestoresTextAndSelectionAndRedoes)
{
    EditBuffer buffer;
    buffer.setText("12");
    EXPECT_FALSE(buffer.canUndo());
    buffer.select(0, 2);
    buffer.replaceSelection("7");
    EXPECT_EQ(buffer.text(), "7");
    ASSERT_TRUE(buffer.undo());
    EXPECT_EQ(buffer.text(), "12");
    EXPECT_EQ(buffer.selectionStart(), 0u);
    EXPECT_EQ(buffer.selectionEnd(), 2u);
    // A second undo reverses the first and brings back the "7".
    buffer.undo();
    EXPECT_EQ(buffer.text(), "7");
}

TEST(EditBuffer, ShiftMovesKeepTheAnchor)
{
    EditBuffer buffer;
    buffer.setText("abcd");
    buffer.moveCaret(3, SelectionMove::Collapse);
    buffer.moveCaret(1, SelectionMove::Extend);
    EXPECT_EQ(buffer.anchor(), 3u);
    EXPECT_EQ(buffer.caret(), 1u);
    EXPECT_EQ(buffer.selectedText(), "bc");
}

TEST(EditBuffer, TheLimitHasABoundAndZeroAsksForIt)
{
    EditBuffer buffer;
    buffer.setLimit(0);
    EXPECT_EQ(buffer.limit(), EditBuffer::MaximumLimit);
    buffer.setLimit(2);
    // False reports the cut, yet the two bytes that fit go in.
    EXPECT_FALSE(buffer.replaceSelection("abc"));
    EXPECT_EQ(buffer.text(), "ab");
}

}  // namespace
