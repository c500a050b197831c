// The icon the program registers is the committed PNG files' pixels, and
// the build's PNG reader undoes every row filter and refuses damaged files.
#include "PngImage.h"
#include "platform/Resources.h"
#include "resources/AppIcon.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The icon files are found through an environment variable naming the source tree; without it the
// test must run from the top of that tree.
std::string iconPath(int size)
{
    const char* source = std::getenv("NUBRIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/calculator/resources/icons/nubrik-" + std::to_string(size) + ".png";
}

TEST(AppIcon, PixelsAreThoseOfThePngFiles)
{
    // Must come before the lookup, which is expected to find the icon under this name.
    registerAppIcon();
    const std::vector<IconImage>* icon = FindIconResource("APP_ICON");
    ASSERT_NE(icon, nullptr);
    // Without this an empty icon would pass, as the loop would compare nothing.
    ASSERT_FALSE(icon->empty());
    for (const IconImage& image : *icon) {
        std::string error;
        PngImage png = readPng(iconPath(image.width), error);
        ASSERT_EQ(error, "") << image.width;
        // Both sizes must agree before the pixel loop, which indexes the file's pixels by the
        // icon's dimensions.
        ASSERT_EQ(png.width, image.width);
        ASSERT_EQ(png.height, image.height);
        for (int i = 0; i < image.width * image.height; ++i) {
            const std::uint8_t* p = &png.rgba[size_t(i) * 4];
            // The reader gives bytes in the order R, G, B, A, while the icon holds one number with
            // alpha on top: 10 20 30 FF in hex becomes 0xFF102030.
            std::uint32_t argb = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            ASSERT_EQ(image.pixels[i], argb) << image.width << " pixel " << i;
        }
    }
}

// A small PNG written here, each row under a filter of its own.
class PngWriter {
public:
    // Expects width * height * 4 bytes, row by row from the top; the size is not checked.
    PngWriter(int width, int height, std::vector<std::uint8_t> rgba)
        : m_width(width)
        , m_height(height)
        , m_rgba(std::move(rgba))
    {
    }

    // The filters are dealt out to the rows in turn and start over when they run out, so { 1 }
    // filters all rows alike. The colour type changes only the header byte: the data stays RGBA,
    // which is enough to test that the reader refuses the type.
    std::vector<unsigned char> encode(const std::vector<std::uint8_t>& filters, std::uint8_t colourType = 6) const
    {
        std::vector<unsigned char> file = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        std::vector<unsigned char> header;
        put32(header, m_width);
        put32(header, m_height);
        // Bit depth, colour type, then compression, filter method and interlacing, all three 0.
        header.insert(header.end(), { 8, colourType, 0, 0, 0 });
        chunk(file, "IHDR", header);
        std::vector<unsigned char> raw = filteredRows(filters);
        // An upper bound at first; compress() overwrites it with the real length, to which the
        // buffer is then cut so that no padding ends up in the chunk.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> packed(size);
        compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
        packed.resize(size);
        chunk(file, "IDAT", packed);
        chunk(file, "IEND", {});
        return file;
    }

private:
    static void put32(std::vector<unsigned char>& out, std::uint32_t v)
    {
        // PNG numbers have the high byte first: 5 is written as 00 00 00 05. The shift must be
        // signed, since the loop ends when it drops below 0.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(v >> shift));
    }

    static void chunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data)
    {
        // The length counts the data alone, whereas the checksum covers the type and the data.
        put32(file, static_cast<std::uint32_t>(data.size()));
        std::vector<unsigned char> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        file.insert(file.end(), typed.begin(), typed.end());
        put32(file, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    }

    int at(int x, int y, int channel) const
    {
        // Neighbours left of or above the image count as 0, as the PNG filters require for the
        // first pixel and row.
        return x < 0 || y < 0 ? 0 : m_rgba[(size_t(y) * m_width + x) * 4 + channel];
    }

    // Puts the filter byte before each row, so 5 x 6 pixels give 6 * (1 + 20) = 126 bytes.
    // Predictions use the original pixels and not the filtered ones, because the reader has
    // restored those neighbours by the time it needs them.
    std::vector<unsigned char> filteredRows(const std::vector<std::uint8_t>& filters) const
    {
        std::vector<unsigned char> raw;
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t filter = filters[y % filters.size()];
            raw.push_back(filter);
            for (int x = 0; x < m_width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int left = at(x - 1, y, c), up = at(x, y - 1, c), upLeft = at(x - 1, y - 1, c);
                    // Stays 0 for filter 0 and for an unknown number, whose row is then stored
                    // unfiltered under that number.
                    int predictor = 0;
                    if (filter == 1)
                        predictor = left;
                    else if (filter == 2)
                        predictor = up;
                    else if (filter == 3)
                        predictor = (left + up) / 2;
                    else if (filter == 4)
                        predictor = paeth(left, up, upLeft);
                    // The difference wraps modulo 256: 10 - 20 is stored as 246, and the reader
                    // gets 10 back from 246 + 20.
                    raw.push_back(static_cast<unsigned char>(at(x, y, c) - predictor));
                }
            }
        }
        return raw;
    }

    static int paeth(int a, int b, int c)
    {
        // Picks the neighbour nearest to a + b - c. Ties must go to a, then b, then c, or the
        // reader would predict differently: for 50, 80 and 60 the estimate is 70, b and c are both
        // 10 away, and b wins.
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

// Pixels whose neighbours differ, so that a wrong predictor shows.
std::vector<std::uint8_t> testPixels(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height * 4; ++i)
        rgba.push_back(static_cast<std::uint8_t>((i * 97 + (i / 7) * 31) & 0xFF));
    return rgba;
}

TEST(PngImage, EveryRowFilterIsUndone)
{
    // Six rows against the five mixed filters, so the last row starts the list again with filter
    // 4.
    const int width = 5, height = 6;
    std::vector<std::uint8_t> pixels = testPixels(width, height);
    PngWriter writer(width, height, pixels);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> filters;
    };
    const Case cases[] = {
        { "none", { 0 } }, { "sub", { 1 } }, { "up", { 2 } }, { "average", { 3 } }, { "paeth", { 4 } },
        { "mixed", { 4, 3, 2, 1, 0 } },
    };
    for (const Case& c : cases) {
        std::string error;
        PngImage image = decodePng(writer.encode(c.filters), error);
        EXPECT_EQ(error, "") << c.name;
        EXPECT_EQ(image.width, width) << c.name;
        EXPECT_EQ(image.height, height) << c.name;
        EXPECT_EQ(image.rgba, pixels) << c.name;
    }
}

TEST(PngImage, DamagedOrUnsupportedFilesAreRefusedWithAReason)
{
    PngWriter writer(3, 2, testPixels(3, 2));
    std::vector<unsigned char> good = writer.encode({ 1 });
    std::vector<unsigned char> badChecksum = good;
    badChecksum[20] ^= 0x01;  // a byte of the header's width
    // Cut inside the image data: the end chunk is 12 bytes long.
    std::vector<unsigned char> truncated(good.begin(), good.end() - 20);
    // The checksums are computed over the odd filter byte, so the file is sound up to the point
    // where the rows are unfiltered.
    std::vector<unsigned char> unknownFilter = writer.encode({ 5 });
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        const char* error;
    };
    // The cases fail at different stages, and the exact text shows which check refused the file.
    // The truncated one loses the end chunk, the data chunk's 4 checksum bytes and 4 bytes of its
    // data, so that chunk's stated length no longer fits.
    const Case cases[] = {
        { "empty", {}, "not a PNG file" },
        { "checksum", badChecksum, "a chunk's checksum is wrong" },
        { "truncated", truncated, "a chunk runs past the end of the file" },
        { "RGB without alpha", writer.encode({ 0 }, 2), "not an 8-bit RGBA image without interlacing" },
        { "unknown filter", unknownFilter, "a row has an unknown filter" },
    };
    for (const Case& c : cases) {
        std::string error;
        PngImage image = decodePng(c.file, error);
        // A refused file must yield no pixels, not a partly decoded image.
        EXPECT_TRUE(image.rgba.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(PngImage, AMissingFileIsReported)
{
    std::string error;
    // Failing to read is reported like a decoding failure, through the error text and an empty
    // image.
    EXPECT_TRUE(readPng("/nonexistent/icon.png", error).rgba.empty());
    EXPECT_EQ(error, "cannot read the file");
}

}  // namespace
