// Reads the PNG files the icon script renders: 8-bit RGBA, not interlaced.
// Enough for the build's own icon pixels, not a general PNG reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width { 0 };
    int height { 0 };
    // Four bytes a pixel, red, green, blue and straight (not premultiplied)
    // alpha, rows top to bottom.
    std::vector<std::uint8_t> rgba;
};

// The image in the file, or an empty image with the reason in error.
PngImage readPng(const std::string& path, std::string& error);
// The same for a file's bytes already read.
PngImage decodePng(const std::vector<unsigned char>& file, std::string& error);
