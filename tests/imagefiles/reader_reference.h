// What the TGA, PCX and BMP reader tests compare with: fixture files and the pixels
// that a second decoder (Pillow, see tests/data/make_reader_fixtures.py) read from
// them, and the screen values the readers must produce from such pixels.
#pragma once

#include "gfx/dither.h"
#include "gfx/palette.h"
#include "support/reference_dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace readerreference {

inline std::filesystem::path dataFolder() {
    return std::filesystem::path(VORMEL_TEST_DATA);
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A binary PGM (indices) or PPM (colours) as the second decoder wrote it; `samples`
// holds 1 or 3 bytes per pixel, rows from the top, colours as red, green, blue.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette; // 768 bytes of red, green, blue for indexed files
};

inline Decoded readNetpbm(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = fileBytes(path);
    Decoded decoded;
    std::string text(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 32));
    char kind = 0;
    int maximum = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "P%c %d %d %d%n", &kind, &decoded.width, &decoded.height,
                    &maximum, &consumed) != 4) {
        ADD_FAILURE() << "not a netpbm file: " << path;
        return decoded;
    }
    const size_t channels = kind == '6' ? 3 : 1;
    const size_t start = size_t(consumed) + 1; // one whitespace byte ends the header
    decoded.samples.assign(bytes.begin() + long(start), bytes.end());
    EXPECT_EQ(decoded.samples.size(), size_t(decoded.width) * decoded.height * channels) << path;
    return decoded;
}

// The reference decode of tests/data/FOLDER/NAME.
inline Decoded reference(const std::string& folder, const std::string& name) {
    const std::filesystem::path base =
        dataFolder() / folder / std::filesystem::path(name).replace_extension("").string();
    if (std::filesystem::exists(base.string() + ".ref.ppm")) {
        return readNetpbm(base.string() + ".ref.ppm");
    }
    Decoded decoded = readNetpbm(base.string() + ".ref.pgm");
    decoded.palette = fileBytes(base.string() + ".ref.pal");
    return decoded;
}

// Colours of a reference decode as the readers' true-colour triplets: blue, green, red.
inline std::vector<uint8_t> triplets(const Decoded& decoded) {
    std::vector<uint8_t> out(size_t(decoded.width) * decoded.height * 3);
    for (size_t i = 0; i < out.size(); i += 3) {
        if (decoded.palette.empty()) {
            out[i] = decoded.samples[i + 2];
            out[i + 1] = decoded.samples[i + 1];
            out[i + 2] = decoded.samples[i];
        } else {
            const size_t entry = size_t(decoded.samples[i / 3]) * 3;
            out[i] = decoded.palette[entry + 2];
            out[i + 1] = decoded.palette[entry + 1];
            out[i + 2] = decoded.palette[entry];
        }
    }
    return out;
}

// How a reader hands rows to the 8-bit dither: which row of the image goes first and
// how many rows go in one block. The noise generator runs on from block to block, so
// the order is part of the result.
enum class RowOrder { BottomUp, TopDown };

// RRRGGGBB bytes (rows from the top) that the dither must give for the image placed
// at (x, y) and handed over in blocks of `rowsPerBlock` rows in `order`, worked out by
// the tests' own reference from a fresh noise generator. Starts the program's generator
// afresh too, as the test must before loading.
inline std::vector<uint8_t> dithered332(const std::vector<uint8_t>& triplets, int width, int height,
                                        int x, int y, RowOrder order, int rowsPerBlock = 1) {
    ReferenceDither dither;
    std::vector<uint8_t> out(size_t(width) * height);
    for (int done = 0; done < height; done += rowsPerBlock) {
        const int rows = std::min(rowsPerBlock, height - done);
        const int top = order == RowOrder::TopDown ? done : height - 1 - done;
        const size_t offset = size_t(top) * width;
        const std::vector<uint8_t> block =
            dither.rgb332(x, y + top, width, rows, triplets.data() + offset * 3);
        std::copy(block.begin(), block.end(), out.begin() + long(offset));
    }
    resetDitherNoise();
    return out;
}

// Whether a 15-bit word shows the colour within the dither's rounding: each channel
// keeps its top five bits or is raised by one level.
inline bool within15BitRounding(uint16_t word, const uint8_t* triplet) {
    const int channels[3] = {(word >> 10) & 31, (word >> 5) & 31, word & 31};
    const int wanted[3] = {triplet[2] >> 3, triplet[1] >> 3, triplet[0] >> 3};
    for (int c = 0; c < 3; ++c) {
        if (channels[c] != wanted[c] && channels[c] != std::min(31, wanted[c] + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace readerreference
