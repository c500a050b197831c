/*
 * Draws the system icons in code and keeps each one once rendered. systemIconImages looks in the
 * layer's cache first; on a miss it takes the design for the id, fills the shape pixel by pixel,
 * stamps the glyph on top and stores the result. Ids without a design give null and leave no entry
 * in the cache.
 */
#include "resources/SystemIcons.h"

#include "layer/LayerState.h"
#include "platform/Window.h"
#include "resources/ResourceState.h"

#include <array>
#include <cmath>
#include <map>

namespace platform {
namespace {

constexpr int iconSize = 32;
constexpr int glyphScale = 3;
using Pixels = std::array<std::uint32_t, iconSize * iconSize>;

// 5 x 7 glyphs, one row a string, '#' set.
using Glyph = std::array<const char*, 7>;
constexpr Glyph crossGlyph { "#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#" };
constexpr Glyph questionGlyph { ".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.." };
constexpr Glyph exclamationGlyph { "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.." };
constexpr Glyph informationGlyph { "..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###." };

enum class Shape { Circle, Triangle, Window };

struct IconDesign {
    Shape shape;
    std::uint32_t fill;
    std::uint32_t ink;
    const Glyph* glyph;
};

bool insideShape(Shape shape, int x, int y)
{
    // Distances are taken from the middle of the pixel to the middle of the icon, so columns 15
    // and 16 lie at -0.5 and 0.5 and the shapes come out symmetrical.
    double cx = x + 0.5 - iconSize / 2.0;
    double cy = y + 0.5 - iconSize / 2.0;
    switch (shape) {
    case Shape::Circle:
        return cx * cx + cy * cy <= 15.0 * 15.0;
    case Shape::Triangle: {
        // Apex at the top centre, base along the bottom row.
        double depth = y + 0.5 - 1.0;
        // Row 1 has depth 0.5 and a half-width of 0.75, so two pixels are set; row 30 has 15.25,
        // which sets columns 1 to 30. Rows 0 and 31 stay empty.
        return depth >= 0 && depth <= 30 && std::abs(cx) <= depth / 2.0 + 0.5;
    }
    case Shape::Window:
        return x >= 2 && x < 30 && y >= 4 && y < 28;
    }
    return false;
}

// A glyph is 15 pixels wide and 21 high, so left is (32 - 15) / 2 = 8. Nothing is clipped, so top
// must be at most 11.
void drawGlyph(Pixels& pixels, const Glyph& glyph, std::uint32_t ink, int top)
{
    int left = (iconSize - 5 * glyphScale) / 2;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column) {
            if (glyph[row][column] != '#')
                continue;
            for (int dy = 0; dy < glyphScale; ++dy)
                for (int dx = 0; dx < glyphScale; ++dx)
                    pixels[(top + row * glyphScale + dy) * iconSize + left + column * glyphScale + dx] = ink;
        }
}

Pixels render(const IconDesign& design)
{
    // Starts as all zeros, which is what pixels outside the shape keep.
    Pixels pixels {};
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
            if (insideShape(design.shape, x, y))
                pixels[y * iconSize + x] = design.fill;
    // The top five rows of the window are painted over in ink as its title bar.
    if (design.shape == Shape::Window)
        for (int x = 2; x < 30; ++x)
            for (int y = 4; y < 9; ++y)
                pixels[y * iconSize + x] = design.ink;
    // The triangle is narrow at the top, so its glyph starts lower and covers rows 9 to 29 instead
    // of 6 to 26.
    if (design.glyph)
        drawGlyph(pixels, *design.glyph, design.ink, design.shape == Shape::Triangle ? 9 : 6);
    return pixels;
}

const IconDesign* designFor(WORD id)
{
    static const std::map<WORD, IconDesign> designs {
        { 32512, { Shape::Window, 0xFFFFFFFF, 0xFF3465A4, nullptr } },
        { 32513, { Shape::Circle, 0xFFCC0000, 0xFFFFFFFF, &crossGlyph } },
        { 32514, { Shape::Circle, 0xFF3465A4, 0xFFFFFFFF, &questionGlyph } },
        { 32515, { Shape::Triangle, 0xFFF0B400, 0xFF000000, &exclamationGlyph } },
        { 32516, { Shape::Circle, 0xFF3465A4, 0xFFFFFFFF, &informationGlyph } },
    };
    auto it = designs.find(id);
    return it == designs.end() ? nullptr : &it->second;
}

}  // namespace

const std::vector<IconImage>* systemIconImages(WORD id)
{
    std::map<WORD, SystemIcon>& rendered = layer().resources->systemIcons;
    auto it = rendered.find(id);
    if (it == rendered.end()) {
        const IconDesign* design = designFor(id);
        if (!design)
            return nullptr;
        // The entry is put in the map before it is filled, and the pixels are assigned before
        // data() is taken, so the image refers to the buffer that stays. Map entries do not move
        // when others are added, which keeps the returned pointer good.
        it = rendered.emplace(id, SystemIcon {}).first;
        const Pixels pixels = render(*design);
        it->second.pixels.assign(pixels.begin(), pixels.end());
        it->second.images.push_back({ iconSize, iconSize, it->second.pixels.data() });
    }
    return &it->second.images;
}

}  // namespace platform
