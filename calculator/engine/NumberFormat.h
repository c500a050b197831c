// The text form of every number the calculator shows.
#pragma once

#include <string>

enum class FormatStyle {
    Plain = 0,     // always the significant-digit form
    Decimals = 1,  // fixed decimals when the setting is 0 or more and no exponent is needed
};

enum class Grouping { Ungrouped, Grouped };

// decimals: the Decimals setting (-1 As Needed, 0..4). Ungrouped text
// carries no sign; grouped text starts with '-' for a negative x.
std::string formatNumber(double x, FormatStyle style, int decimals, Grouping grouping);
// Thousands separators in the integer part of text, '-' first when negative.
std::string groupDigits(const char* text, int length, bool negative);
