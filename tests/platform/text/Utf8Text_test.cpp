// UTF-8 decoding and character boundaries, above all of broken text.
#include "text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace utf8 = platform::utf8;

// Collects the characters of a whole text. decode() takes the position by reference and moves it
// on, so the loop has no step of its own and ends only because broken bytes advance the position
// too.
std::vector<char32_t> decodeAll(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(utf8::decode(text, pos));
    return out;
}

constexpr char32_t bad = utf8::replacementCharacter;

// Each maximal ill-formed part becomes one U+FFFD; the byte that breaks a
// sequence starts the next character.
TEST(Utf8Text, BrokenBytesDecodeToOneReplacementPerMaximalPart)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> decoded;
    };
    // One replacement covers a part that could still have become a character: E2 82 before "A"
    // gives one. E0 80 AF gives three, since 80 may not follow E0 and so neither continuation byte
    // belongs to a sequence. The "A" is a separate literal because a hex escape would otherwise
    // take it in as another digit.
    const Case cases[] = {
        { "well-formed text of every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", { U'a', 0xE9, 0x20AC, 0x1F600 } },
        { "the first and last characters of each length", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", { 0x7F, 0x80, 0xFFFF, 0x10FFFF } },
        { "a lone continuation byte", "\x80", { bad } },
        { "two continuation bytes", "\x80\xBF", { bad, bad } },
        { "a two-byte lead alone", "\xC3", { bad } },
        { "a three-byte sequence cut after two", "\xE2\x82", { bad } },
        { "a four-byte sequence cut after three", "\xF0\x9F\x98", { bad } },
        { "a cut sequence then a letter", "\xE2\x82" "A", { bad, U'A' } },
        { "a lead broken by another lead", "\xE2\xC3\xA9", { bad, 0xE9 } },
        { "leads that start nothing", "\xC0\xC1\xF5\xFF", { bad, bad, bad, bad } },
        { "an overlong two-byte slash", "\xC0\xAF", { bad, bad } },
        { "an overlong three-byte form", "\xE0\x80\xAF", { bad, bad, bad } },
        { "an overlong four-byte form", "\xF0\x80\x80\xAF", { bad, bad, bad, bad } },
        { "a surrogate", "\xED\xA0\x80", { bad, bad, bad } },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", { bad, bad, bad, bad } },
        { "a cut four-byte sequence then a continuation", "\xF1\x80\x80\xE1\x80", { bad, bad } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeAll(c.bytes), c.decoded);
        // The count has to agree with decoding on broken text too, where one replacement counts as
        // one character.
        EXPECT_EQ(utf8::characterCount(c.bytes), c.decoded.size());
    }
}

TEST(Utf8Text, BoundariesStepOverWholeCharacters)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> boundaries;
    };
    // The lists hold the start of the text and its end as well as the places between characters.
    const Case cases[] = {
        { "ascii", "ab", { 0, 1, 2 } },
        { "two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", { 0, 2, 5, 9 } },
        { "a lone continuation byte", "a\x80" "b", { 0, 1, 2, 3 } },
        { "a lead with only part of its continuation", "\xE2\x82" "b", { 0, 2, 3 } },
        { "a cut-off sequence at the end", "a\xF0\x9F", { 0, 1, 3 } },
        { "an overlong form", "\xE0\x80\xAF", { 0, 1, 2, 3 } },
        { "a continuation after a whole character", "\xC3\xA9\x80", { 0, 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walks from 0 to the end by nextBoundary(), then from the end back to 0 by
        // previousBoundary(). Both must find the same places, or a caret moving left would stop
        // elsewhere than one moving right.
        std::vector<std::size_t> forward { 0 };
        for (std::size_t pos = 0; pos < c.text.size();)
            forward.push_back(pos = utf8::nextBoundary(c.text, pos));
        EXPECT_EQ(forward, c.boundaries);
        std::vector<std::size_t> backward { c.text.size() };
        for (std::size_t pos = c.text.size(); pos > 0;)
            backward.insert(backward.begin(), pos = utf8::previousBoundary(c.text, pos));
        EXPECT_EQ(backward, c.boundaries);
        // Boundaries enclose the characters, so there is one more of them: 0, 2, 5, 9 means three
        // characters.
        EXPECT_EQ(utf8::characterCount(c.text), c.boundaries.size() - 1);
    }
}

TEST(Utf8Text, APositionInsideACharacterSnapsToItsStart)
{
    // The letter is byte 0 and the euro sign bytes 1 to 3, so 2 and 3 lie inside it and 4 is the
    // end.
    const std::string euro = "a\xE2\x82\xAC";
    EXPECT_EQ(utf8::snapToBoundary(euro, 2), 1u);
    EXPECT_EQ(utf8::snapToBoundary(euro, 3), 1u);
    EXPECT_EQ(utf8::snapToBoundary(euro, 4), 4u);
    // Three bytes would cut the euro sign, so only the letter fits. A limit beyond the text gives
    // its full length, 4.
    EXPECT_EQ(utf8::fittingPrefix(euro, 3), 1u);
    EXPECT_EQ(utf8::fittingPrefix(euro, 10), 4u);
}

TEST(Utf8Text, EncodingRefusesWhatIsNoCharacter)
{
    EXPECT_EQ(utf8::encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(utf8::encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // A surrogate and the first value past U+10FFFF have no UTF-8 form; the empty string reports
    // the refusal.
    EXPECT_EQ(utf8::encode(0xD800), "");
    EXPECT_EQ(utf8::encode(0x110000), "");
}

}  // namespace
