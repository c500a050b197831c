/*
 * Runs tables of numbers and digit strings through formatNumber() and groupDigits() and compares
 * the texts they return. The first table covers style, decimals setting and grouping together, the
 * second the commas and the sign alone. The rows carry their own source line, which the loops hand
 * to a trace so that a failure names the row and not just the loop. A last test sweeps the
 * decimals settings over long and extreme values to hold the length limit.
 */
#include "engine/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct FormatCase {
    int line;
    double x;
    FormatStyle style;
    int decimals;
    Grouping grouping;
    const char* text;
};

constexpr auto Plain = FormatStyle::Plain;
constexpr auto Fixed = FormatStyle::Decimals;
constexpr auto Grouped = Grouping::Grouped;
constexpr auto Ungrouped = Grouping::Ungrouped;

// -12345678901234.568 ends in .5684 because doubles of that size are 1/512 apart: the nearest one
// ends in .568359375, which rounds to .5684. 99999999999999.9 becomes 1e+14 because 14 significant
// digits round it up to a 15-digit integer. The sign of -0.00001 survives the rounding to -0.00.
const FormatCase formatCases[] = {
    { __LINE__, 1234567.891, Plain, 2, Grouped, "1,234,567.891" },
    { __LINE__, 1234567.891, Fixed, 2, Grouped, "1,234,567.89" },
    { __LINE__, -1234567.891, Fixed, 0, Grouped, "-1,234,568" },
    { __LINE__, 1.0 / 3.0, Fixed, -1, Grouped, "0.33333333333333" },
    { __LINE__, 0.00001, Plain, -1, Grouped, "1e-05" },
    { __LINE__, -0.00001, Fixed, 2, Grouped, "-0.00" },
    { __LINE__, 1e20, Fixed, 2, Grouped, "1e+20" },
    { __LINE__, 1000, Fixed, 3, Grouped, "1,000.000" },
    { __LINE__, -12345678901234.568, Fixed, 4, Grouped, "-12,345,678,901,234.5684" },
    { __LINE__, 0, Fixed, 2, Grouped, "0.00" },
    { __LINE__, 0, Fixed, -1, Grouped, "0" },
    { __LINE__, 99999999999999.9, Fixed, 4, Grouped, "1e+14" },
    // Any negative setting is As Needed.
    { __LINE__, 2.5, Fixed, -7, Grouped, "2.5" },
    // Plain ignores the setting.
    { __LINE__, 2.5, Plain, 3, Grouped, "2.5" },
    // Without grouping the text is the magnitude alone.
    { __LINE__, -1234567.5, Fixed, 1, Ungrouped, "1234567.5" },
    { __LINE__, -0.00001, Plain, -1, Ungrouped, "1e-05" },
    { __LINE__, 1.2345678901234e20, Plain, -1, Grouped, "1.2345678901234e+20" },
    { __LINE__, -1.2345678901234e20, Plain, -1, Grouped, "-1.2345678901234e+20" },
    { __LINE__, 123, Fixed, -1, Grouped, "123" },
    { __LINE__, 123456, Fixed, -1, Grouped, "123,456" },
    { __LINE__, 1234, Fixed, -1, Grouped, "1,234" },
    { __LINE__, 7.257415615307999e306, Fixed, -1, Grouped, "7.257415615308e+306" },
    // A setting above 4 (an edited settings file) gives 4 decimals.
    { __LINE__, 1.0 / 3.0, Fixed, 9, Grouped, "0.3333" },
    { __LINE__, -12345678901234.568, Fixed, 30000, Grouped, "-12,345,678,901,234.5684" },
};

TEST(NumberFormat, FormatsEveryCase)
{
    for (const FormatCase& row : formatCases) {
        testing::ScopedTrace trace(__FILE__, row.line, row.text);
        EXPECT_EQ(formatNumber(row.x, row.style, row.decimals, row.grouping), row.text);
    }
}

struct GroupCase {
    int line;
    const char* text;
    bool negative;
    const char* grouped;
};

// The sign comes from the flag and not from the text, so an empty text with the flag set still
// gives "-". Digits after the point stay ungrouped, and the exponent text passes unchanged because
// its integer part has a single digit.
const GroupCase groupCases[] = {
    { __LINE__, "0", false, "0" },
    { __LINE__, "123", false, "123" },
    { __LINE__, "1234", true, "-1,234" },
    { __LINE__, "12345678901234", false, "12,345,678,901,234" },
    { __LINE__, "1234.5678", false, "1,234.5678" },
    { __LINE__, "0.", false, "0." },
    { __LINE__, "1234567.", false, "1,234,567." },
    { __LINE__, "1.2345678901234e+20", false, "1.2345678901234e+20" },
    { __LINE__, "", true, "-" },
};

TEST(NumberFormat, GroupsTheIntegerPartOnly)
{
    for (const GroupCase& row : groupCases) {
        testing::ScopedTrace trace(__FILE__, row.line, row.text);
        EXPECT_EQ(groupDigits(row.text, static_cast<int>(std::strlen(row.text)), row.negative), row.grouped);
    }
}

TEST(NumberFormat, GroupsOnlyTheGivenLength)
{
    // The length argument ends the digits, not the terminating null: reading on would give
    // 1,234,999.
    EXPECT_EQ(groupDigits("1234999", 4, false), "1,234");
}

// With the settings the menu offers, no text is longer than 24 characters,
// whatever the number.
TEST(NumberFormat, NeverExceeds24Characters)
{
    // -12345678901234.568 meets the limit exactly at four decimals: 14 digits, 4 commas, the
    // point, 4 decimals and the sign make 24.
    const double values[] = { -99999999999999.99, -12345678901234.568, 99999999999999.4, -1e300, -1.2345678901234e-300,
                              -0.000123456789, -1e14, -123456789012.3456 };
    // -1 is the as-needed setting; settings above 4 give the same text as 4, so the sweep can stop
    // there.
    for (int decimals = -1; decimals <= 4; ++decimals)
        for (double x : values)
            for (FormatStyle style : { FormatStyle::Plain, FormatStyle::Decimals }) {
                std::string text = formatNumber(x, style, decimals, Grouping::Grouped);
                EXPECT_LE(text.size(), 24u) << text << " with " << decimals << " decimals";
            }
}

}  // namespace
