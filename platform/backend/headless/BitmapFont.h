// The built-in bitmap font of the headless backend: a 5 x 7 glyph for every
// printable ASCII character, drawn inside a cell of 8 x 16 pixels, so that
// tests looking at pixels can see where text stands and in which colour.
#pragma once

#include <cstdint>

namespace headless {

class BitmapFont {
public:
    static constexpr int cellWidth = 8;
    static constexpr int cellHeight = 16;
    static constexpr int ascent = 12;
    static constexpr int descent = 4;

    // Pixels of the glyph for a code point, as rows of 5 bits (bit 4 is the
    // left column). Code points without a glyph get a hollow box.
    struct Glyph {
        std::uint8_t rows[7] = {};
        int top = 0;  // cell row of the glyph's first row
    };
    static Glyph glyph(char32_t codePoint);
};

}  // namespace headless
