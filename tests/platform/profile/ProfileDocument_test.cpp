// The profile parser and writer on bytes, without files.
#include "system/ProfileDocument.h"

#include <gtest/gtest.h>

using platform::ProfileDocument;

namespace {

// One parse followed by one lookup. A null expected means the key must not be found, which differs
// from "" where the key exists with an empty value.
struct ReadCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
};

// Each name also becomes a test name once its other characters turn into underscores, and gtest
// needs those to be unique: "duplicate key: first wins" ends up as duplicate_key__first_wins. Two
// names that differ only in punctuation would clash.
const ReadCase readCases[] = {
    { "plain", "[Nubrik]\nPath=/opt/nubrik\n", "Nubrik", "Path", "/opt/nubrik" },
    { "section case", "[NUBRIK]\nPath=x\n", "nubrik", "Path", "x" },
    { "key case", "[Nubrik]\nPATH=x\n", "Nubrik", "path", "x" },
    { "blanks around", "  [ Nubrik ]  \n   Path  =   x y   \n", "Nubrik", "Path", "x y" },
    { "double quotes", "[s]\nk=\"  spaced  \"\n", "s", "k", "  spaced  " },
    { "single quotes", "[s]\nk='a'\n", "s", "k", "a" },
    { "unmatched quote kept", "[s]\nk=\"a\n", "s", "k", "\"a" },
    { "crlf", "[s]\r\nk=v\r\n", "s", "k", "v" },
    { "empty value", "[s]\nk=\n", "s", "k", "" },
    { "comment is not a key", "[s]\n;k=v\n", "s", "k", nullptr },
    { "key in other section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", nullptr },
    { "before any section", "k=v\n[s]\n", "s", "k", nullptr },
    { "duplicate section: first wins", "[s]\nk=first\n[S]\nk=second\n", "s", "k", "first" },
    { "duplicate key: first wins", "[s]\nk=1\nk=2\n", "s", "k", "1" },
    { "garbage lines ignored", "[s]\n\x01\x02garbage\n=novalue\n[broken\nk=v\n", "s", "k", "v" },
    { "value with equals", "[s]\nk=a=b\n", "s", "k", "a=b" },
    { "no final line end", "[s]\nk=v", "s", "k", "v" },
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsValue)
{
    const ReadCase& c = GetParam();
    // The parsed document is a temporary that is gone after this statement, so the checks below
    // rely on the result owning its text.
    const auto value = ProfileDocument::parse(c.content).value(c.section, c.key);
    if (c.expected == nullptr) {
        // The streamed message is evaluated only when the check fails, that is, when there is a
        // value to dereference.
        EXPECT_FALSE(value.has_value()) << *value;
    } else {
        // Stops the case here, since the next line would dereference an empty optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // name. The cast to unsigned char matters because isalnum is
                             // undefined for negative values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(ProfileDocumentWrite, ReplacingAValueKeepsCommentsUnknownLinesAndKeySpelling)
{
    auto document = ProfileDocument::parse("; settings\n[Nubrik]\nLEFT=15\n# odd line\nTop=20\n\n[Other]\nx=1\n");
    // "nubrik" and "left" match whatever their case, and only the text after the equals sign
    // changes: LEFT=15 becomes LEFT=30, not left=30.
    ASSERT_TRUE(document.setValue("nubrik", "left", "30"));
    EXPECT_EQ(document.serialize(), "; settings\n[Nubrik]\nLEFT=30\n# odd line\nTop=20\n\n[Other]\nx=1\n");
}

TEST(ProfileDocumentWrite, NewKeyGoesAtTheEndOfItsSectionBeforeTheBlankLine)
{
    auto document = ProfileDocument::parse("[a]\nx=1\n\n[b]\ny=2\n");
    // The blank line stays the separator before [b], so z=3 lands directly below x=1 and not below
    // the gap.
    ASSERT_TRUE(document.setValue("a", "z", "3"));
    EXPECT_EQ(document.serialize(), "[a]\nx=1\nz=3\n\n[b]\ny=2\n");
}

TEST(ProfileDocumentWrite, NewSectionIsAppendedAfterABlankLine)
{
    auto document = ProfileDocument::parse("[a]\nx=1\n");
    ASSERT_TRUE(document.setValue("Nubrik", "Path", "/p"));
    EXPECT_EQ(document.serialize(), "[a]\nx=1\n\n[Nubrik]\nPath=/p\n");
}

TEST(ProfileDocumentWrite, WritesGoToTheFirstOfDuplicateSections)
{
    auto document = ProfileDocument::parse("[s]\nk=1\n[s]\nk=2\n");
    // Lookups also take the first of several equal sections, so a write to the second one would
    // never be read back. The k=2 of the second copy stays as it was.
    ASSERT_TRUE(document.setValue("S", "k", "9"));
    EXPECT_EQ(document.serialize(), "[s]\nk=9\n[s]\nk=2\n");
}

TEST(ProfileDocumentWrite, CrLfFilesStayCrLf)
{
    auto document = ProfileDocument::parse("[s]\r\nk=1\r\n");
    // The added line must take its line end from the text already there; a bare \n would leave the
    // file with mixed line ends.
    ASSERT_TRUE(document.setValue("s", "j", "2"));
    EXPECT_EQ(document.serialize(), "[s]\r\nk=1\r\nj=2\r\n");
}

TEST(ProfileDocumentWrite, ValuesThatWouldChangeOnReadingAreQuoted)
{
    // Starting from empty text, the first write has to make the section as well as the key.
    auto document = ProfileDocument::parse("");
    ASSERT_TRUE(document.setValue("s", "k", " padded "));
    // Reading strips blanks around a value and then one matching pair of quotes. Written bare, "
    // padded " would come back as "padded", and this value would lose its own quotes; with an
    // extra pair around it, only that outer pair is taken off.
    ASSERT_TRUE(document.setValue("s", "q", "\"quoted\""));
    const auto reread = ProfileDocument::parse(document.serialize());
    EXPECT_EQ(reread.value("s", "k"), " padded ");
    EXPECT_EQ(reread.value("s", "q"), "\"quoted\"");
}

TEST(ProfileDocumentWrite, RefusesNamesAndValuesThatWouldInjectLines)
{
    auto document = ProfileDocument::parse("[s]\nk=1\n");
    // The line feed would end the value early and let the rest be read as a new section with a key
    // of its own.
    EXPECT_FALSE(document.setValue("s", "k", "1\n[evil]\nx=1"));
    // Written out, this would be a=b=1, which reads back as key "a" with the value "b=1".
    EXPECT_FALSE(document.setValue("s", "a=b", "1"));
    EXPECT_FALSE(document.setValue("s]x", "k", "1"));
    // A line with nothing before the equals sign is ignored on reading, so such a value could
    // never be found again.
    EXPECT_FALSE(document.setValue("s", "", "1"));
    EXPECT_EQ(document.serialize(), "[s]\nk=1\n");
}

TEST(ProfileDocumentWrite, RemovingAKeyRemovesItsLineOnly)
{
    auto document = ProfileDocument::parse("[s]\n; c\nk=1\nj=2\n");
    document.removeKey("S", "K");
    EXPECT_EQ(document.serialize(), "[s]\n; c\nj=2\n");
}

TEST(ProfileDocumentWrite, RemovingASectionRemovesEveryCopyAndNothingElse)
{
    auto document = ProfileDocument::parse("[keep]\na=1\n\n[Nubrik]\nPath=x\n\n[keep2]\nb=2\n[nubrik]\nc=3\n");
    // Both spellings of the section go, wherever they stand. The blank line that ended the first
    // copy goes with it, so a single one is left between [keep] and [keep2].
    document.removeSection("NUBRIK");
    EXPECT_EQ(document.serialize(), "[keep]\na=1\n\n[keep2]\nb=2\n");
}

TEST(ProfileDocumentList, SectionsAndKeysInFileOrderWithoutDuplicates)
{
    const auto document = ProfileDocument::parse("[a]\nx=1\ny=2\nX=3\n[b]\n[A]\nz=1\n");
    // [A] counts as a second [a] and X as a second x, each listed once in its first spelling. The
    // z under [A] is absent from the keys because only the first copy of a section is looked at.
    EXPECT_EQ(document.sectionNames(), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(document.keyNames("A"), (std::vector<std::string> { "x", "y" }));
}

TEST(ProfileDocumentParse, HugeLinesAndBinaryBytesRoundTrip)
{
    std::string content = "[s]\nk=" + std::string(100000, 'v') + "\n" + std::string(5000, '\xff') + "\n";
    // The explicit length of 6 keeps the zero byte and what follows it; built from the bare
    // literal, the string would stop after "a".
    content += std::string("a\0b=c\n", 6);
    const auto document = ProfileDocument::parse(content);
    EXPECT_EQ(document.value("s", "k")->size(), 100000u);
    EXPECT_EQ(document.serialize(), content);
}

}  // namespace
