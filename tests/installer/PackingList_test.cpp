// Reading the lines of a packing list.
#include "PackingList.h"

#include <gtest/gtest.h>

namespace {

using Kind = PackingLine::Kind;

// The number is reduced to 0 or 1, so -3 reads as required, and words after the name are dropped.
// A name may have 149 characters but not 150. Two dots are refused only as a whole path component:
// "file..name" passes, "a/.." does not. Lines that give no entry leave required at 0 and the name
// empty.
TEST(PackingList, LinesAreReadAsANumberAndAName)
{
    struct Case {
        std::string line;
        Kind kind;
        int required;
        std::string name;
    } cases[] = {
        { "1 nubrik", Kind::Entry, 1, "nubrik" },
        { "0 nubrik.hlp", Kind::Entry, 0, "nubrik.hlp" },
        { "  -3\tdocs/readme.txt  trailing words", Kind::Entry, 1, "docs/readme.txt" },
        { "+0 a", Kind::Entry, 0, "a" },
        { "00000000000000000000000000000001 big", Kind::Entry, 1, "big" },
        { "1 file..name", Kind::Entry, 1, "file..name" },
        { "", Kind::Blank, 0, "" },
        { " \t ", Kind::Blank, 0, "" },
        { "nubrik", Kind::Incomplete, 0, "" },
        { "1", Kind::Incomplete, 0, "" },
        { "1   ", Kind::Incomplete, 0, "" },
        { "- nubrik", Kind::Incomplete, 0, "" },
        { "1 " + std::string(149, 'n'), Kind::Entry, 1, std::string(149, 'n') },
        { "1 " + std::string(150, 'n'), Kind::NameTooLong, 0, "" },
        { "0 ../up", Kind::UnsafeName, 0, "" },
        { "0 a/../../up", Kind::UnsafeName, 0, "" },
        { "0 a/..", Kind::UnsafeName, 0, "" },
        { "0 ..", Kind::UnsafeName, 0, "" },
        { "0 /etc/passwd", Kind::UnsafeName, 0, "" },
    };
    for (const Case& c : cases) {
        PackingLine parsed = parsePackingLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.entry.required, c.required) << c.line;
        EXPECT_EQ(parsed.entry.name, c.name) << c.line;
    }
}

TEST(PackingList, LinesOfAnyLengthAndLineEndAreReadWhole)
{
    std::string longLine = "0 " + std::string(400, 'x');
    // Covers both line ends, a line of 402 characters, an empty line and a last line without an
    // end. The empty line must come back as an empty string, since nullopt means the end of the
    // list.
    std::string text = "1 nubrik\r\n" + longLine + "\n\nlast";
    // The stream reads straight from text's buffer, so text has to outlive it.
    std::FILE* stream = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readPackingLine(stream), std::optional<std::string>("1 nubrik"));
    EXPECT_EQ(readPackingLine(stream), std::optional<std::string>(longLine));
    EXPECT_EQ(readPackingLine(stream), std::optional<std::string>(""));
    EXPECT_EQ(readPackingLine(stream), std::optional<std::string>("last"));
    EXPECT_EQ(readPackingLine(stream), std::nullopt);
    std::fclose(stream);
}

}  // namespace
