/*
 * Checks how text becomes lines for drawing: first the separate steps (taking out the mnemonic,
 * splitting paragraphs, expanding tabs), then layout as a whole under different DT_ flags. The
 * layout tests need a canvas merely to measure text, so one pixel is enough. The widths chosen
 * rely on that canvas's fixed character width of 8.
 */
#include "headless/ImageCanvas.h"
#include "gdi/TextLayout.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

using platform::LayoutLine;
using platform::TextLayout;

namespace {

struct MnemonicCase {
    const char* text;
    const char* shown;
    int mnemonic;
};

TEST(TextLayout, TakesTheMnemonicOut)
{
    // In "&&&A" the first two ampersands give one literal "&" at index 0, and the third marks the
    // A, which then stands at index 1.
    const MnemonicCase cases[] = {
        { "&File", "File", 0 },     { "E&xit", "Exit", 1 },    { "Fish && Chips", "Fish & Chips", -1 },
        { "trailing&", "trailing&", -1 }, { "&&&A", "&A", 1 }, { "plain", "plain", -1 },
    };
    for (const MnemonicCase& c : cases) {
        const LayoutLine line = TextLayout::takeMnemonic(c.text);
        EXPECT_EQ(line.text, c.shown) << c.text;
        EXPECT_EQ(line.mnemonic, c.mnemonic) << c.text;
    }
}

TEST(TextLayout, SplitsParagraphsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(TextLayout::paragraphs("a\r\nb\nc\rd").size(), 4u);
    EXPECT_EQ(TextLayout::paragraphs("a\n\nb").size(), 3u);
}

TEST(TextLayout, ExpandsTabsToEightColumns)
{
    EXPECT_EQ(TextLayout::expandTabs("ab\tc"), "ab      c");
    EXPECT_EQ(TextLayout::expandTabs("\t"), std::string(8, ' '));
}

TEST(TextLayout, WrapsAtBlanksAndKeepsALongWordWhole)
{
    headless::ImageCanvas measure(1, 1);
    // 64 holds 8 characters: "one two" takes 56, while adding " three" would take 104.
    // "extraordinary" also needs 104 but has no blank to break at.
    const auto lines = TextLayout::layout("one two three extraordinary", DT_WORDBREAK, 64, measure);
    std::vector<std::string> texts;
    for (const LayoutLine& line : lines)
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string> { "one two", "three", "extraordinary" }));
}

TEST(TextLayout, MnemonicFollowsItsWordOntoTheNextLine)
{
    headless::ImageCanvas measure(1, 1);
    // The S is at index 5 of the whole text but 0 of its own line.
    const auto lines = TextLayout::layout("Save &Settings", DT_WORDBREAK, 40, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].mnemonic, -1);
    EXPECT_EQ(lines[1].text, "Settings");
    EXPECT_EQ(lines[1].mnemonic, 0);
}

TEST(TextLayout, SingleLineIgnoresLineEndsAndNoPrefixKeepsAmpersands)
{
    headless::ImageCanvas measure(1, 1);
    EXPECT_EQ(TextLayout::layout("a\nb", DT_SINGLELINE, 100, measure).size(), 1u);
    EXPECT_EQ(TextLayout::layout("&a", DT_NOPREFIX, 100, measure).front().text, "&a");
}

}  // namespace
