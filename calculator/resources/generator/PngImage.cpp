/*
 * Turns the bytes of a PNG file into rows of RGBA pixels. readPng() loads the whole file and
 * passes it to decodePng(), which checks the signature, lets readChunks() gather the size and the
 * compressed data, inflates that data with zlib and undoes the row filters from top to bottom. A
 * step that fails puts its reason in error, and the caller gets an empty image.
 */
#include "PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr unsigned char Signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
constexpr int BytesPerPixel = 4;
constexpr std::uint8_t ColourTypeRgba = 6;
// No PNG a build would use comes near this; it keeps a damaged header from
// asking for gigabytes.
constexpr std::uint32_t MaxSide = 4096;

// PNG stores numbers with the highest byte first, so 00 00 01 00 reads as 256. Widening each byte
// before the shift keeps the top one out of an int's sign bit.
std::uint32_t bigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

int paeth(int left, int up, int upLeft)
{
    int estimate = left + up - upLeft;
    int toLeft = std::abs(estimate - left);
    int toUp = std::abs(estimate - up);
    int toUpLeft = std::abs(estimate - upLeft);
    // On a tie left wins over up, and up over upLeft; the encoder used the same order, so changing
    // it would corrupt pixels. With left 10, up 20 and upLeft 15 the estimate is 15, and upLeft is
    // chosen.
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one row's filter in place; previous is the row above, already
// unfiltered, or null for the first row.
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        // This is the same channel one pixel back, already restored because the row is worked from
        // left to right.
        int left = i >= BytesPerPixel ? row[i - BytesPerPixel] : 0;
        int up = previous ? previous[i] : 0;
        int upLeft = previous && i >= BytesPerPixel ? previous[i - BytesPerPixel] : 0;
        int predictor;
        switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = left; break;
        case 2: predictor = up; break;
        case 3: predictor = (left + up) / 2; break;
        case 4: predictor = paeth(left, up, upLeft); break;
        default: return false;
        }
        // The sum wraps at 256 as the filter expects: 200 plus 100 gives 44.
        row[i] = static_cast<std::uint8_t>(row[i] + predictor);
    }
    return true;
}

struct Chunks {
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    std::vector<unsigned char> compressed;
};

// Walks the chunks after the signature: checks each one's CRC, takes the
// header's fields and joins the image data.
bool readChunks(const std::vector<unsigned char>& file, Chunks& chunks, std::string& error)
{
    size_t at = sizeof Signature;
    bool sawHeader = false;
    while (at + 12 <= file.size()) {
        std::uint32_t length = bigEndian32(&file[at]);
        // The loop condition keeps this subtraction from going below zero; adding length to at
        // instead could overflow where size_t has 32 bits.
        if (length > file.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const unsigned char* type = &file[at + 4];
        const unsigned char* data = type + 4;
        // The checksum covers the four type bytes and the data, but not the length field.
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != bigEndian32(data + length)) {
            error = "a chunk's checksum is wrong";
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            chunks.width = bigEndian32(data);
            chunks.height = bigEndian32(data + 4);
            if (data[8] != 8 || data[9] != ColourTypeRgba || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                error = "not an 8-bit RGBA image without interlacing";
                return false;
            }
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The image data may be split over several chunks that form one zlib stream, so they
            // are joined in file order before inflating.
            chunks.compressed.insert(chunks.compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + size_t(length);
    }
    if (!sawHeader || chunks.width == 0 || chunks.height == 0 || chunks.width > MaxSide || chunks.height > MaxSide) {
        error = "no usable image header";
        return false;
    }
    return true;
}

}  // namespace

PngImage readPng(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return {};
    }
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(file, error);
}

PngImage decodePng(const std::vector<unsigned char>& file, std::string& error)
{
    if (file.size() < sizeof Signature || std::memcmp(file.data(), Signature, sizeof Signature) != 0) {
        error = "not a PNG file";
        return {};
    }
    Chunks chunks;
    if (!readChunks(file, chunks, error))
        return {};

    size_t rowLength = size_t(chunks.width) * BytesPerPixel;
    // Each row has one filter byte before its pixels: an image 2 wide and 3 high needs 3 * (8 + 1)
    // = 27 bytes.
    std::vector<std::uint8_t> filtered(chunks.height * (rowLength + 1));
    uLongf inflatedSize = static_cast<uLongf>(filtered.size());
    // inflatedSize goes in as the room and comes back as the bytes written, so data that ends too
    // early is caught by the comparison.
    if (uncompress(filtered.data(), &inflatedSize, chunks.compressed.data(),
                   static_cast<uLong>(chunks.compressed.size())) != Z_OK
        || inflatedSize != filtered.size()) {
        error = "image data is damaged";
        return {};
    }

    PngImage image;
    image.width = static_cast<int>(chunks.width);
    image.height = static_cast<int>(chunks.height);
    image.rgba.resize(chunks.height * rowLength);
    for (size_t y = 0; y < chunks.height; ++y) {
        std::uint8_t* row = &image.rgba[y * rowLength];
        std::memcpy(row, &filtered[y * (rowLength + 1) + 1], rowLength);
        // The row above is taken from the finished image, not from the filtered data, so rows must
        // be done in order.
        const std::uint8_t* previous = y > 0 ? row - rowLength : nullptr;
        if (!unfilterRow(filtered[y * (rowLength + 1)], row, previous, rowLength)) {
            error = "a row has an unknown filter";
            return {};
        }
    }
    return image;
}
