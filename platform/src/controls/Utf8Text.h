// Character boundaries in UTF-8 text. Edit fields move, delete and cut on
// whole characters; a byte that belongs to no valid sequence counts as a
// character of its own, so broken text can still be edited and nothing is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The start of the character after the one that starts at pos.
std::size_t nextBoundary(std::string_view text, std::size_t pos);
// The start of the character before pos.
std::size_t previousBoundary(std::string_view text, std::size_t pos);
// pos, moved back to the start of the character it falls into.
std::size_t snapToBoundary(std::string_view text, std::size_t pos);
// The longest prefix of at most maxBytes that ends on a character boundary.
std::size_t fittingPrefix(std::string_view text, std::size_t maxBytes);
std::size_t characterCount(std::string_view text);
// An empty string for a value that is no character (a lone surrogate, beyond U+10FFFF).
std::string encode(char32_t character);

}  // namespace platform::utf8
