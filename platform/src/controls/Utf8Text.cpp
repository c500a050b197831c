/*
 * Finds character boundaries in UTF-8 bytes and encodes single code points. The forward step,
 * nextBoundary, alone decides what counts as one character; the backward step and the snap look
 * back for a possible lead byte, then ask nextBoundary to confirm it, so all directions agree on
 * malformed text too. Nothing is stored between calls.
 */
#include "controls/Utf8Text.h"

namespace platform::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence a lead byte announces; 1 for bytes that lead nothing.
std::size_t announcedLength(unsigned char lead)
{
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms, and bytes above
    // 0xF4 because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

}  // namespace

std::size_t nextBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return text.size();
    std::size_t length = announcedLength(static_cast<unsigned char>(text[pos]));
    // A sequence cut off by the end of the text is not one character: for E2 82 at 0, length 3
    // exceeds size 2, so the result is 1.
    if (pos + length > text.size())
        return pos + 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i])))
            return pos + 1;
    }
    return pos + length;
}

std::size_t previousBoundary(std::string_view text, std::size_t pos)
{
    if (pos == 0)
        return 0;
    if (pos > text.size())
        return text.size();
    std::size_t start = pos - 1;
    // Three steps suffice, as the longest sequence has four bytes. In 61 E2 82 AC with pos 4,
    // start goes 3, 2, 1, and nextBoundary(1) is 4, so 1 is returned.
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
    // In 61 80 with pos 1 the search reaches 0, but that character ends at 1, so the stray byte
    // keeps its own position.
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
    // This ends because nextBoundary moves at least one byte while pos is inside the text.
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
        // Surrogates must be caught before the three-byte branch, whose range includes them.
        return {};
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    // Still empty here for values above 0x10FFFF; U+0000 gives one zero byte, not an empty string.
    return out;
}

}  // namespace platform::utf8
