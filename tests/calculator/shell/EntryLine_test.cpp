// The entry line's text rules, without windows: what typing, backspace,
// sign changes and shown values leave in the text and the value.
#include "common/ModuleState.h"
#include "engine/NumberFormat.h"
#include "shell/EntryLine.h"
#include "support/LayerTest.h"

#include <cstring>
#include <string>

namespace {

// Tests the entry line as a plain object, without a calculator or its windows. The line keeps an
// unsigned text, a sign and a value, and derives the displayed text from them; typing changes the
// text, whereas setValue starts from a number and writes the text to suit. The tests follow the
// places where these differ: the digit limit, rounding, exponents and the length at which the
// display stops using the text.
class EntryLineTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // The setting is a global that some tests change, so each test starts again from -1, as
        // many decimals as needed.
        decimals = -1;
    }

    // Feeds keys to the fixture's line, with '<' for backspace and '~' for a change of sign, so
    // that a whole edit fits in one string.
    void type(const std::string& keys)
    {
        for (char c : keys) {
            if (c == '<')
                line.backspace();
            else if (c == '~')
                line.negate();
            else
                line.appendChar(c);
        }
    }

    EntryLine line;
};

// The text never carries the sign; the minus appears only in shown, which also has the digit
// grouping.
struct TypingCase {
    const char* keys;
    const char* text;
    int sign;
    double value;
    const char* shown;
};

TEST_F(EntryLineTest, TypingTable)
{
    // Removing the last digit also resets the sign: 7~ is -7, and one backspace leaves 0 with sign
    // 1. The point takes a backspace of its own, so 1.5 needs two to become 1.
    const TypingCase cases[] = {
        { "", "0", 1, 0.0, "0" },
        { "05", "5", 1, 5.0, "5" },
        { ".5", "0.5", 1, 0.5, "0.5" },
        { "00", "0", 1, 0.0, "0" },
        { "1234567", "1234567", 1, 1234567.0, "1,234,567" },
        { "1234567.89", "1234567.89", 1, 1234567.89, "1,234,567.89" },
        { "7~", "7", -1, -7.0, "-7" },
        { "7~<", "0", 1, 0.0, "0" },
        { "12<", "1", 1, 1.0, "1" },
        { "<<", "0", 1, 0.0, "0" },
        { "1.5<<", "1", 1, 1.0, "1" },
        { "3~~", "3", 1, 3.0, "3" },
    };
    for (const TypingCase& c : cases) {
        // Each case gets its own line so that no text or sign carries over, which is why the keys
        // are not sent through type().
        EntryLine fresh;
        for (char k : std::string(c.keys)) {
            if (k == '<')
                fresh.backspace();
            else if (k == '~')
                fresh.negate();
            else
                fresh.appendChar(k);
        }
        EXPECT_STREQ(fresh.entryText(), c.text) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(fresh.sign(), c.sign) << "keys \"" << c.keys << "\"";
        EXPECT_DOUBLE_EQ(fresh.value(), c.value) << "keys \"" << c.keys << "\"";
        EXPECT_STREQ(fresh.displayedText(), c.shown) << "keys \"" << c.keys << "\"";
    }
    EXPECT_TRUE(headless::beeps().empty());
}

TEST_F(EntryLineTest, SecondPointBeepsAndChangesNothing)
{
    type("1.5.");
    EXPECT_STREQ(line.entryText(), "1.5");
    EXPECT_EQ(headless::beeps().size(), 1u);
}

TEST_F(EntryLineTest, TakesAtMost308Digits)
{
    // 308 nines are just below 1e308 and still fit in a double, while 309 nines would overflow.
    type(std::string(308, '9'));
    EXPECT_EQ(std::strlen(line.entryText()), 308u);
    EXPECT_TRUE(headless::beeps().empty());
    type("9");
    EXPECT_EQ(std::strlen(line.entryText()), 308u);
    EXPECT_EQ(headless::beeps().size(), 1u);
}

TEST_F(EntryLineTest, LeadingZeroPointLeavesRoomFor309Characters)
{
    // The lone point becomes "0.", so 307 ones make 309 characters but only 308 digits: the added
    // zero counts towards the limit and the point does not.
    type("." + std::string(307, '1'));
    EXPECT_EQ(std::strlen(line.entryText()), 309u);
    EXPECT_TRUE(headless::beeps().empty());
    type("1");
    EXPECT_EQ(std::strlen(line.entryText()), 309u);
    EXPECT_EQ(headless::beeps().size(), 1u);
}

TEST_F(EntryLineTest, FifteenCharactersShowTheValueInsteadOfTheText)
{
    // Fourteen characters are still shown from the text, with grouping. The fifteenth makes the
    // display format the value instead.
    type("12345678901234");
    EXPECT_STREQ(line.displayedText(), "12,345,678,901,234");
    type("5");
    std::string expected = formatNumber(123456789012345.0, FormatStyle::Plain, 0, Grouping::Grouped);
    // The displayed text holds at most 23 characters, so the expected string is cut to the same
    // length.
    EXPECT_EQ(line.displayedText(), expected.substr(0, 23));
}

struct ValueCase {
    double value;
    const char* text;
    int sign;
};

TEST_F(EntryLineTest, SetValueNeverLeavesAnExponentInTheText)
{
    // The text has 14 significant digits and is padded with zeros: 1.2345678901234567e25 becomes
    // 12345678901235 and twelve zeros. The value must therefore be kept separately to come back
    // exactly.
    const ValueCase cases[] = {
        { 1e20, "100000000000000000000", 1 },
        { -1e20, "100000000000000000000", -1 },
        { 1.5e-5, "0.000015", 1 },
        { 1.2345678901234567e25, "12345678901235000000000000", 1 },
        { -2.5e-7, "0.00000025", -1 },
    };
    for (const ValueCase& c : cases) {
        line.setValue(c.value, FormatStyle::Decimals);
        EXPECT_STREQ(line.entryText(), c.text) << c.value;
        EXPECT_EQ(line.sign(), c.sign) << c.value;
        // The value set comes back exactly, not as recomputed from the text.
        EXPECT_EQ(line.value(), c.value) << c.value;
    }
}

struct ShownValueCase {
    double value;
    int decimals;
    const char* text;
    const char* shown;
};

// What a result leaves in the text and on the display, for the magnitudes
// where the formatted number and the text part ways.
TEST_F(EntryLineTest, ResultsShowTheirFormattedValue)
{
    // Text and display may differ: -0.00001 at two decimals rounds to 0.00 but keeps its minus
    // when shown, and 99999999999999.9 rounds up to a fifteen-character text, which is shown as
    // 1e+14.
    const ShownValueCase cases[] = {
        { -0.00001, 2, "0.00", "-0.00" },
        { 99999999999999.9, 4, "100000000000000", "1e+14" },
        { 12345678901234.0, -1, "12345678901234", "12,345,678,901,234" },
        { 0.00001, -1, "0.00001", "0.00001" },
        { -1.5e-20, -1, "0.000000000000000000015", "-1.5e-20" },
        { 7.257415615307999e306, -1, nullptr, "7.257415615308e+306" },
    };
    for (const ShownValueCase& c : cases) {
        decimals = c.decimals;
        line.setValue(c.value, FormatStyle::Decimals);
        // A null text means that only the display is checked for this case.
        if (c.text != nullptr) {
            EXPECT_STREQ(line.entryText(), c.text) << c.value;
        }
        EXPECT_STREQ(line.displayedText(), c.shown) << c.value;
    }
}

TEST_F(EntryLineTest, FourteenCharactersAreShownAsTyped)
{
    // This is exactly 14 characters, so it is shown as typed. Adding the 5 makes 15, and the
    // display changes to the value, 1.5e-12.
    type("0.000000000001");
    EXPECT_STREQ(line.displayedText(), "0.000000000001");
    type("5");
    EXPECT_STREQ(line.displayedText(), "1.5e-12");
    // Back at 14 characters the typed form returns, and the minus sign does not count towards the
    // length.
    type("<~");
    EXPECT_STREQ(line.displayedText(), "-0.000000000001");
}

TEST_F(EntryLineTest, LargeValueShowsItsSignificantDigitForm)
{
    line.setValue(1e20, FormatStyle::Decimals);
    std::string expected = formatNumber(1e20, FormatStyle::Plain, 0, Grouping::Grouped);
    EXPECT_EQ(line.displayedText(), expected.substr(0, 23));
}

TEST_F(EntryLineTest, TinyValuesKeepTheirLeadingDigitsWithinTheRoom)
{
    // The last two values are below the normal range of a double, and the last is the smallest
    // positive one. Its first digit stands at decimal place 324, so "0." and 324 places give the
    // bound of 326.
    for (double tiny : { 1e-300, 1e-315, 4.9406564584124654e-324 }) {
        line.setValue(tiny, FormatStyle::Decimals);
        EXPECT_LE(std::strlen(line.entryText()), 326u) << tiny;
        EXPECT_EQ(std::strncmp(line.entryText(), "0.", 2), 0) << tiny;
        EXPECT_EQ(line.value(), tiny);
    }
}

TEST_F(EntryLineTest, GroupedNegativeResultIsShown)
{
    line.setValue(-1234567.89, FormatStyle::Decimals);
    EXPECT_STREQ(line.displayedText(), "-1,234,567.89");
    EXPECT_EQ(line.sign(), -1);
}

TEST_F(EntryLineTest, DecimalsSettingFormatsResults)
{
    decimals = 2;
    line.setValue(5.0, FormatStyle::Decimals);
    EXPECT_STREQ(line.entryText(), "5.00");
    // A plain start of a new entry ignores the setting.
    line.setValue(5.0, FormatStyle::Plain);
    EXPECT_STREQ(line.entryText(), "5");
}

TEST_F(EntryLineTest, TypingAfterAShownValueEditsItsText)
{
    line.setValue(12.0, FormatStyle::Decimals);
    // The digit joins the text, 12 to 123, and the value has to be worked out again from it, so
    // the 12 stored by setValue must no longer be used.
    line.appendChar('3');
    EXPECT_STREQ(line.entryText(), "123");
    EXPECT_DOUBLE_EQ(line.value(), 123.0);
}

}  // namespace
