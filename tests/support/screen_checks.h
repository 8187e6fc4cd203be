// What end-to-end runs check on their screenshots, and the small inputs they hand the
// program: pixels at chosen places, colours as two displays show them, fixture files,
// a RAW picture whose pixels all differ from their neighbours, and palette files.
#pragma once

#include "support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

struct Check {
    int x, y;
    unsigned colour;
};
inline void expectPixels(const Image& image, int width, std::initializer_list<Check> checks) {
    ASSERT_EQ(image.width, width);
    for (const Check& check : checks) {
        EXPECT_EQ(image.pixel(check.x, check.y), check.colour) << check.x << "," << check.y;
    }
}

// The VESA card's DAC keeps 6 bits of each component, a board's palette 8.
inline bool nearlyEqual(unsigned a, unsigned b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) {
            return false;
        }
    }
    return true;
}

inline std::string fixture(const std::string& path) {
    return readFile(std::filesystem::path(VORMEL_TEST_DATA) / path);
}

// A RAW file: width and height, then one index per pixel.
inline std::string rawImage(int width, int height) {
    std::string bytes = {char(width), char(width >> 8), char(height), char(height >> 8)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes += char((x * 16 + y * 3) & 255);
        }
    }
    return bytes;
}

// A PAL file of `entries` entries, all of one colour.
inline std::string palFile(int entries, int red, int green, int blue) {
    std::string text = "PAL\r\n" + std::to_string(entries) + "\r\n";
    for (int i = 0; i < entries; ++i) {
        text +=
            std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue) + "\r\n";
    }
    return text;
}
