/*
 * Checks how pasted text is split into numbers, operators and empty lines. A helper runs the
 * parser to its end and writes each item as a value and a short string, which the tests compare
 * with a table of expected results. Further tests cover the pointer to the operator, the limit on
 * a number's length and a locale with a decimal comma. The numeric locale belongs to the whole
 * process, so the test that changes it also restores it.
 */
#include "common/CommandIds.h"
#include "tape/PasteParser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the engine would receive, written compactly: a number with its
// operator character, "." for none, or "NL" for an empty line.
struct Received {
    double value;
    std::string op;
    bool operator==(const Received& other) const
    {
        // NaN is unequal to itself, so two NaN values are matched explicitly.
        return op == other.op && (value == other.value || (std::isnan(value) && std::isnan(other.value)));
    }
};

// GoogleTest uses this to print the items when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Received& item)
{
    return out << "(" << item.value << " " << item.op << ")";
}

std::vector<Received> parse(const std::string& text, WORD command)
{
    std::vector<Received> items;
    PasteParser parser(text.c_str(), command);
    PasteItem item;
    while (parser.next(item)) {
        // An empty line is told by its kind, not its value, which is 0 in the expected lists. For
        // a number opText may be null, which gives ".".
        if (item.kind == PasteItem::Kind::EmptyLine)
            items.push_back({ item.value, "NL" });
        else
            items.push_back({ item.value, item.opText ? std::string(1, item.opText[0]) : "." });
    }
    return items;
}

struct PasteCase {
    const char* text;
    WORD command;
    std::vector<Received> expected;
};

TEST(PasteParserTest, PicksNumbersAndOperatorsOutOfAnyText)
{
    // With CMD_PASTE a minus after a number is that number's operator, even on the next line:
    // "5\r\n-3" gives 5 with "-" and then 3. With CMD_PASTE_NUMBERS each number keeps its sign and
    // gets "#". In ".5 x-5" the x is already the operator, so the minus belongs to the 5. Empty
    // lines count between numbers but are dropped at the end.
    const PasteCase cases[] = {
        { "5+3=", CMD_PASTE, { { 5, "+" }, { 3, "=" } } },
        { "5.00\t +\r\n\r\n3.00\t +\r\n", CMD_PASTE, { { 5, "+" }, { 0, "NL" }, { 3, "+" } } },
        { "1,234.50\t +\r\n-2.5\t -", CMD_PASTE, { { 1234.5, "+" }, { -2.5, "-" } } },
        { "5\r\n-3\r\n", CMD_PASTE, { { 5, "-" }, { 3, "." } } },
        { "5\r\n-3\r\n", CMD_PASTE_NUMBERS, { { 5, "#" }, { -3, "#" } } },
        { "Total: 12 apples 7", CMD_PASTE, { { 12, "l" }, { 7, "." } } },
        { "1.5e-3+2", CMD_PASTE, { { 0.0015, "+" }, { 2, "." } } },
        { "5E2 + 1", CMD_PASTE, { { 500, "+" }, { 1, "." } } },
        { "12\r\n\r\n\r\n7\r\n\r\n\r\n", CMD_PASTE, { { 12, "." }, { 0, "NL" }, { 0, "NL" }, { 7, "." } } },
        { "no digits here + - =", CMD_PASTE, {} },
        { "", CMD_PASTE, {} },
        { "-.5 .5 x-5", CMD_PASTE, { { -0.5, "." }, { 0.5, "x" }, { -5, "." } } },
        { "1.2.3", CMD_PASTE, { { 1.2, "." } } },
        { "5E", CMD_PASTE, { { 5, "." } } },
        { "5E x", CMD_PASTE, { { 5, "x" } } },
        { "7-3", CMD_PASTE_NUMBERS, { { 7, "#" }, { -3, "#" } } },
        { "1e999 2", CMD_PASTE, { { HUGE_VAL, "." }, { 2, "." } } },
        { "8 q 9 r", CMD_USE_PASTE, { { 8, "q" }, { 9, "r" } } },
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text, c.command), c.expected);
    }
}

TEST(PasteParserTest, TheOperatorPointsIntoTheTextSoTheEngineSeesWhatFollows)
{
    // The item points into this string, so it must stay alive and unchanged while opText is used.
    std::string text = "10+%";
    PasteParser parser(text.c_str(), CMD_PASTE);
    PasteItem item;
    ASSERT_TRUE(parser.next(item));
    // "10" takes two characters, so the operator is at offset 2. What follows it stays readable,
    // because opText runs on to the end of the text.
    EXPECT_EQ(item.opText, text.c_str() + 2);
    EXPECT_STREQ(item.opText, "+%");
}

TEST(PasteParserTest, ANumberLongerThanTheBufferIsCutAndTheRestOfItsSpanSkipped)
{
    // 327 characters that read as 1; a further digit would make it 15.
    std::string digits = std::string(PasteParser::MaxNumberLength - 1, '0') + "1";
    // The span ends at the blank, so the 7 after it is read as a new number.
    std::string text = digits + "5+4 7";
    std::vector<Received> items = parse(text, CMD_PASTE);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_DOUBLE_EQ(items[0].value, 1);
    // "+4" lay inside the skipped rest of the span: no operator, no number.
    EXPECT_EQ(items[0].op, ".");
    EXPECT_EQ(items[1], (Received { 7, "." }));
}

TEST(PasteParserTest, CommasDoNotUseUpTheBuffer)
{
    // 401 characters but 301 digits: with its commas the number would exceed the 327 characters of
    // the buffer, without them it fits. Its value, about 1.1e300, is still within a double's
    // range.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "111,";
    text += "1";
    std::vector<Received> items = parse(text, CMD_PASTE);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].value, std::stod(std::string(301, '1')));
}

}  // namespace

namespace {

// A locale whose decimal point is a comma; built from the system's
// locale sources into a private folder when it is not installed.
// The folder it made, if any, goes once the locale is loaded.
bool useGermanNumbers()
{
    // setlocale returns null and changes nothing when the locale is not installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    char folder[] = "/tmp/nubrik-locale-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    std::string command = std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    bool made = std::system(command.c_str()) == 0;
    // glibc looks for locales in LOCPATH, so it must be set before the second attempt to load.
    setenv("LOCPATH", folder, 1);
    bool loaded = made && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return loaded;
}

TEST(PasteParserTest, NumbersReadTheSameUnderAnyLocale)
{
    // A null locale only asks for the current name. The name is copied, since a later setlocale
    // call may overwrite the returned string.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!useGermanNumbers())
        GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    // Makes sure the decimal comma is in force; otherwise the check below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Too large a number becomes HUGE_VAL and too small a one 0, as in the default locale. The
    // comma in "1,234.5" still separates thousands, although this locale uses it as the decimal
    // point.
    EXPECT_EQ(parse("1.5e999 2.5e-400 1,234.5", CMD_PASTE),
              (std::vector<Received> { { HUGE_VAL, "." }, { 0.0, "." }, { 1234.5, "." } }));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
