/*
 * Checks the plain and the Rich Text that a copy makes from tape lines, character by character,
 * and that their strings were sized in advance. The fixture holds a number, an empty line and a
 * number; tests of special marks build their own lists. The number of decimals is a global that
 * the fixture sets before each test and puts back after it.
 */
#include "TapeTestSupport.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/CopyText.h"

#include <gtest/gtest.h>

namespace {

// A right-aligned tab stop at 2160 twips (1.5 inches) for the number and a centred one at 2520 for
// the mark.
const std::string Header = "{\\rtf1\\ansi \\tqr\\tx2160\\tqc\\tx2520 ";

class CopyTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        decimals = 2;
        // Opcode 10 is an empty line; it carries no number into either text.
        lines.add(5, '+').add(0, 10).add(3, '+');
    }
    void TearDown() override { decimals = -1; }
    OwnedEntries lines;
};

TEST_F(CopyTextTest, LinesWithTheirMarks)
{
    CopyText copy = CopyText::build(lines.list, CMD_COPY);
    // In plain text each line has its own line end; in Rich Text \line stands between lines and a
    // single \par closes the last.
    EXPECT_EQ(copy.plain, "5.00\t +\r\n\r\n3.00\t +\r\n");
    EXPECT_EQ(copy.rtf, Header + "\\tab 5.00\\tab  +\\line \\line \\tab 3.00\\tab  +\\par }");
}

TEST_F(CopyTextTest, OnlyNumbers)
{
    CopyText copy = CopyText::build(lines.list, CMD_COPY_NUMBERS);
    EXPECT_EQ(copy.plain, "5.00\r\n\r\n3.00\r\n");
    EXPECT_EQ(copy.rtf, Header + "\\tab 5.00\\line \\line \\tab 3.00\\par }");
}

TEST_F(CopyTextTest, OneNumberAloneHasNoLineEnd)
{
    OwnedEntries one;
    one.add(-1234.5, '-');
    // A number copied alone can be pasted into a field without a line break; with its mark it
    // keeps the line end.
    EXPECT_EQ(CopyText::build(one.list, CMD_COPY_NUMBERS).plain, "-1,234.50");
    EXPECT_EQ(CopyText::build(one.list, CMD_COPY).plain, "-1,234.50\t -\r\n");
}

TEST_F(CopyTextTest, TheTwoCharacterMarkIsCopiedWhole)
{
    OwnedEntries one;
    // The arguments are value, opcode, mark and prefix; the prefix is written first, hence "+%".
    one.add(10, '%', '%', '+');
    EXPECT_EQ(CopyText::build(one.list, CMD_COPY).rtf, Header + "\\tab 10.00\\tab +%\\par }");
}

struct OddMarkCase {
    char prefix;
    char mark;
    const char* plainMark;
    const char* rtfMark;
};

// Marks read from a damaged or foreign tape file may be any byte: the copy
// must not end at a zero byte, and the Rich Text must stay well formed.
TEST_F(CopyTextTest, OddMarksFromAFileKeepBothTextsWhole)
{
    // A zero prefix becomes a space. Braces and backslashes, which are Rich Text syntax, get a
    // backslash, and the other odd bytes become \' with two hex digits.
    const OddMarkCase cases[] = {
        { '\0', '+', " +", " +" },
        { '{', '}', "{}", "\\{\\}" },
        { '\\', '+', "\\+", "\\\\+" },
        { '\xE9', '\t', "\xE9\t", "\\'e9\\'09" },
    };
    for (const OddMarkCase& c : cases) {
        OwnedEntries one;
        one.add(1, '+', c.mark, c.prefix);
        // This second line would be missing if the copy stopped at the zero byte.
        one.add(2, '+');
        CopyText copy = CopyText::build(one.list, CMD_COPY);
        SCOPED_TRACE(c.rtfMark);
        EXPECT_EQ(copy.plain, std::string("1.00\t") + c.plainMark + "\r\n2.00\t +\r\n");
        EXPECT_EQ(copy.rtf, Header + "\\tab 1.00\\tab " + c.rtfMark + "\\line \\tab 2.00\\tab  +\\par }");
        // Escapes lengthen the text, so the size worked out beforehand must count them.
        EXPECT_EQ(copy.rtf.capacity(), copy.rtf.size());
    }
}

TEST_F(CopyTextTest, NothingSelectedGivesTwoEmptyTexts)
{
    EntryList none;
    CopyText copy = CopyText::build(none, CMD_COPY);
    EXPECT_EQ(copy.plain, "");
    EXPECT_EQ(copy.rtf, "");
}

TEST_F(CopyTextTest, BothTextsAreSizedExactlyBeforeTheyAreWritten)
{
    // Sized once: the capacity reserved is what the text needs, so no
    // growth happened on the way.
    for (WORD command : { CMD_COPY, CMD_COPY_NUMBERS }) {
        OwnedEntries full;
        // Every seventh line is empty, and the values run from below zero to 109223.5, so signs
        // and thousands separators vary the line lengths.
        for (int i = 0; i < 150; ++i)
            full.add(i * 1001.5 - 40000, i % 7 ? '+' : 10);
        CopyText copy = CopyText::build(full.list, command);
        EXPECT_LE(copy.plain.capacity() - copy.plain.size(), 2u) << command;
        EXPECT_EQ(copy.rtf.capacity(), copy.rtf.size()) << command;
    }
}

}  // namespace
