#include "engine/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int SignificantDigits = 14;
// The menu offers at most 4 decimals; a larger value can only come from an
// edited settings file. Limiting it keeps every text within the 24
// characters that the entry line, the tape and its copies are built for.
constexpr int MaxDecimals = 4;
// Room for "%.14lg" of any double and "%.4lf" of anything below 1e14.
constexpr int BufferSize = 64;

// A separator follows a digit when a whole number of groups of three
// integer digits remains after it.
bool separatorFollows(int remainingDigits)
{
    return remainingDigits >= 3 && remainingDigits % 3 == 0;
}

}  // namespace

std::string formatNumber(double x, FormatStyle style, int decimals, Grouping grouping)
{
    char text[BufferSize];
    double magnitude = std::fabs(x);
    std::snprintf(text, sizeof text, "%.*lg", SignificantDigits, magnitude);
    // The significant-digit form decides: a number that needs a positive
    // exponent keeps it, since its fixed form would not fit.
    if (style == FormatStyle::Decimals && decimals >= 0 && std::strstr(text, "e+") == nullptr) {
        int places = decimals > MaxDecimals ? MaxDecimals : decimals;
        std::snprintf(text, sizeof text, "%.*lf", places, magnitude);
    }
    if (grouping == Grouping::Grouped)
        return groupDigits(text, static_cast<int>(std::strlen(text)), x < 0);
    return text;
}

std::string groupDigits(const char* text, int length, bool negative)
{
    std::string result;
    result.reserve(static_cast<size_t>(length) + length / 3 + 2);
    if (negative)
        result += '-';
    int integerDigits = 0;
    while (integerDigits < length && text[integerDigits] != '.' && text[integerDigits] != 'e')
        ++integerDigits;
    for (int i = 0; i < length; ++i) {
        result += text[i];
        if (i < integerDigits && separatorFollows(integerDigits - (i + 1)))
            result += ',';
    }
    return result;
}
