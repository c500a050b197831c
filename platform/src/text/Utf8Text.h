// UTF-8 text for the whole layer: decoding for drawing and measuring, and
// character boundaries for the edit fields, which move, delete and cut on
// whole characters.
//
// Broken text reads the way Unicode recommends: each maximal part of an
// ill-formed sequence (the longest start of a well-formed sequence, or a
// single byte that starts none) is one character, U+FFFD when decoded. So
// broken text can still be drawn and edited, and nothing is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the character at text[pos] (pos < text.size()) and moves pos past it.
char32_t decode(std::string_view text, std::size_t& pos);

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
