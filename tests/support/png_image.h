// A PNG file read back as 8-bit RGB, for checks of screenshots and window pictures.
#pragma once

#include <filesystem>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const size_t i = (size_t(y) * width + x) * 3;
        return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};
// Reads an 8-bit RGB PNG; an empty image when the file is missing or not such a PNG.
Image readPng(const std::filesystem::path& file);
