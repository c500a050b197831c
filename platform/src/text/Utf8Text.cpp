#include "text/Utf8Text.h"

namespace platform::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte announces: the length of its sequence and the range its
// first continuation byte must fall in (later ones are always 80..BF). The
// narrower ranges shut out overlong forms, surrogates and values beyond
// U+10FFFF. Length 0: the byte leads no sequence.
struct LeadRule {
    int length;
    unsigned char low;
    unsigned char high;
};

LeadRule ruleFor(unsigned char lead)
{
    if (lead < 0x80)
        return { 1, 0, 0 };
    if (lead >= 0xC2 && lead <= 0xDF)
        return { 2, 0x80, 0xBF };
    if (lead == 0xE0)
        return { 3, 0xA0, 0xBF };
    if (lead == 0xED)
        return { 3, 0x80, 0x9F };
    if (lead >= 0xE1 && lead <= 0xEF)
        return { 3, 0x80, 0xBF };
    if (lead == 0xF0)
        return { 4, 0x90, 0xBF };
    if (lead >= 0xF1 && lead <= 0xF3)
        return { 4, 0x80, 0xBF };
    if (lead == 0xF4)
        return { 4, 0x80, 0x8F };
    return { 0, 0, 0 };
}

}  // namespace

char32_t decode(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    const LeadRule rule = ruleFor(lead);
    if (rule.length == 1)
        return lead;
    if (rule.length == 0)
        return replacementCharacter;
    char32_t value = lead & (0x7F >> rule.length);
    for (int i = 1; i < rule.length; ++i) {
        if (pos >= text.size())
            return replacementCharacter;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 1 ? rule.low : 0x80;
        const unsigned char high = i == 1 ? rule.high : 0xBF;
        // The byte that breaks the sequence is not part of it: it starts the next character.
        if (byte < low || byte > high)
            return replacementCharacter;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

std::size_t nextBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    decode(text, pos);
    return pos;
}

std::size_t previousBoundary(std::string_view text, std::size_t pos)
{
    if (pos == 0)
        return 0;
    if (pos > text.size())
        return text.size();
    std::size_t start = pos - 1;
    for (int back = 0; back < 3 && start > 0 && isContinuation(static_cast<unsigned char>(text[start])); ++back)
        --start;
    // Only a lead byte whose sequence ends exactly at pos makes one character;
    // otherwise the byte before pos stands alone.
    return nextBoundary(text, start) == pos ? start : pos - 1;
}

std::size_t snapToBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    std::size_t start = pos;
    for (int back = 0; back < 3 && start > 0 && isContinuation(static_cast<unsigned char>(text[start])); ++back)
        --start;
    return nextBoundary(text, start) > pos ? start : pos;
}

std::size_t fittingPrefix(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    return snapToBoundary(text, maxBytes);
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = nextBoundary(text, pos))
        ++count;
    return count;
}

std::string encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        return {};
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace platform::utf8
