#include "controls/EditBuffer.h"
#include "controls/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using platform::EditBuffer;
using platform::SelectionMove;
namespace utf8 = platform::utf8;

TEST(Utf8Text, BoundariesStepOverWholeCharacters)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> boundaries;
    };
    const Case cases[] = {
        { "ascii", "ab", { 0, 1, 2 } },
        { "two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", { 0, 2, 5, 9 } },
        { "a lone continuation byte", "a\x80" "b", { 0, 1, 2, 3 } },
        { "a lead without its continuation", "\xE2\x82" "b", { 0, 1, 2, 3 } },
        { "a cut-off sequence at the end", "a\xF0\x9F", { 0, 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::size_t> forward { 0 };
        for (std::size_t pos = 0; pos < c.text.size();)
            forward.push_back(pos = utf8::nextBoundary(c.text, pos));
        EXPECT_EQ(forward, c.boundaries);
        std::vector<std::size_t> backward { c.text.size() };
        for (std::size_t pos = c.text.size(); pos > 0;)
            backward.insert(backward.begin(), pos = utf8::previousBoundary(c.text, pos));
        EXPECT_EQ(backward, c.boundaries);
        EXPECT_EQ(utf8::characterCount(c.text), c.boundaries.size() - 1);
    }
}

TEST(Utf8Text, APositionInsideACharacterSnapsToItsStart)
{
    const std::string euro = "a\xE2\x82\xAC";
    EXPECT_EQ(utf8::snapToBoundary(euro, 2), 1u);
    EXPECT_EQ(utf8::snapToBoundary(euro, 3), 1u);
    EXPECT_EQ(utf8::snapToBoundary(euro, 4), 4u);
    EXPECT_EQ(utf8::fittingPrefix(euro, 3), 1u);
    EXPECT_EQ(utf8::fittingPrefix(euro, 10), 4u);
}

TEST(Utf8Text, EncodingRefusesWhatIsNoCharacter)
{
    EXPECT_EQ(utf8::encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(utf8::encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8::encode(0xD800), "");
    EXPECT_EQ(utf8::encode(0x110000), "");
}

TEST(EditBuffer, WordsAreSkippedWhole)
{
    EditBuffer buffer;
    buffer.setText("C:/tapes/my tape.qx");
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
    EXPECT_FALSE(buffer.replaceSelection("abc"));
    EXPECT_EQ(buffer.text(), "ab");
}

}  // namespace
