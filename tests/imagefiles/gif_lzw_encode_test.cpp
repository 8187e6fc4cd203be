// The GIF LZW compressor's output, byte by byte and code by code: code widths, the
// clear code when the table is full, and sub-blocks of 254 bytes.
#include "imagefiles/gif_lzw_encode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The picture the pixel source hands out, and how it was asked.
std::vector<uint8_t> picture;
int pictureWidth = 0;
std::vector<std::pair<int, int>> calls;

int16_t pictureSource(int16_t x, int16_t y) {
    calls.emplace_back(x, y);
    return picture[size_t(y) * pictureWidth + x];
}

std::vector<uint8_t> encode(int width, int height, int bits, std::vector<uint8_t> pixels) {
    picture = std::move(pixels);
    pictureWidth = width;
    calls.clear();
    std::FILE* file = std::tmpfile();
    gif_lzw_encode(file, int16_t(width), int16_t(height), int16_t(bits), pictureSource);
    std::vector<uint8_t> bytes(size_t(std::ftell(file)));
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

struct SubBlocks {
    std::vector<size_t> lengths;
    std::vector<uint8_t> data;
};

SubBlocks splitSubBlocks(const std::vector<uint8_t>& bytes) {
    SubBlocks blocks;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = bytes[at];
        blocks.lengths.push_back(length);
        blocks.data.insert(blocks.data.end(), bytes.begin() + long(at + 1),
                           bytes.begin() + long(at + 1 + length));
        at += 1 + length;
    }
    return blocks;
}

struct ReadCode {
    int code;
    int width;
    int tableSize; // entries in a decoder's table when the code is read
};

// Reads the codes as a GIF decoder does: one entry more for every code after the
// first that follows a clear code, the width growing when the entries reach 2^width.
std::vector<ReadCode> readCodes(const std::vector<uint8_t>& data, int minimumCodeSize) {
    const int clear = 1 << minimumCodeSize;
    std::vector<ReadCode> codes;
    int width = minimumCodeSize + 1, next = clear + 2;
    bool firstAfterClear = true;
    size_t bit = 0;
    while (bit + size_t(width) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        }
        codes.push_back({code, width, next});
        if (code == clear + 1) {
            break;
        }
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = clear + 2;
            firstAfterClear = true;
        } else if (firstAfterClear) {
            firstAfterClear = false;
        } else if (next < 4096 && ++next == (1 << width) && width < 12) {
            ++width;
        }
    }
    return codes;
}

std::vector<uint8_t> noise(size_t count, uint32_t seed) {
    std::vector<uint8_t> pixels(count);
    for (uint8_t& pixel : pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel = uint8_t(seed >> 16);
    }
    return pixels;
}

// The compressor as its definition reads, one hash-table look-up per pixel, written
// plainly; the fast one must give the same bytes. It counts how often a string took
// the place of key 0 (root 0 followed by pixel 0), which ends probes as an empty
// entry does.
struct PlainResult {
    std::vector<uint8_t> bytes;
    int keyZeroReplaced = 0;
};

PlainResult plainEncode(int width, int height, int bits, const std::vector<uint8_t>& pixels) {
    PlainResult result;
    const int initial = (bits < 2 ? 2 : bits) + 1, clear = 1 << (initial - 1), end = clear + 1;
    int size = initial, maxCode = (1 << size) - 1, next = clear + 2;
    bool clearPending = false;
    uint32_t accumulator = 0;
    int count = 0;
    std::vector<uint8_t> data;
    std::vector<int32_t> keys(5003, -1);
    std::vector<uint16_t> codes(5003);
    auto emit = [&](int code) {
        accumulator = count > 0 ? (accumulator & ((1u << count) - 1)) | uint32_t(code) << count
                                : uint32_t(code);
        for (count += size; count >= 8; count -= 8, accumulator >>= 8) {
            data.push_back(uint8_t(accumulator));
        }
        if (next > maxCode || clearPending) {
            if (clearPending) {
                size = initial;
                maxCode = (1 << size) - 1;
                clearPending = false;
            } else {
                ++size;
                maxCode = size == 12 ? 4096 : (1 << size) - 1;
            }
        }
    };
    const int mask = (1 << bits) - 1;
    emit(clear);
    if (width > 0 && height > 0) {
        int entry = pixels[0] & mask;
        for (size_t n = 1; n < size_t(width) * size_t(height); ++n) {
            const int pixel = pixels[n] & mask;
            const int32_t key = (int32_t(pixel) << 12) + entry;
            int i = (pixel << 4) ^ entry;
            bool found = keys[size_t(i)] == key;
            if (!found && keys[size_t(i)] != -1) {
                const int step = i == 0 ? 1 : 5003 - i;
                do {
                    i -= step;
                    if (i < 0) {
                        i += 5003;
                    }
                    found = keys[size_t(i)] == key;
                } while (!found && keys[size_t(i)] > 0);
            }
            if (found) {
                entry = codes[size_t(i)];
                continue;
            }
            emit(entry);
            entry = pixel;
            if (next < 4096) {
                result.keyZeroReplaced += keys[size_t(i)] == 0;
                keys[size_t(i)] = key;
                codes[size_t(i)] = uint16_t(next++);
            } else {
                std::fill(keys.begin(), keys.end(), -1);
                next = clear + 2;
                clearPending = true;
                emit(clear);
            }
        }
        emit(entry);
    }
    emit(end);
    for (; count > 0; count -= 8, accumulator >>= 8) {
        data.push_back(uint8_t(accumulator));
    }
    for (size_t at = 0; at < data.size(); at += 254) {
        const size_t length = std::min<size_t>(254, data.size() - at);
        result.bytes.push_back(uint8_t(length));
        result.bytes.insert(result.bytes.end(), data.begin() + long(at),
                            data.begin() + long(at + length));
    }
    return result;
}

TEST(GifLzwEncode, OnePixelWritesClearPixelEndAtNineBits) {
    // 256 | 5 << 9 | 257 << 18, least significant byte first, in one sub-block.
    EXPECT_EQ(encode(1, 1, 8, {5}), (std::vector<uint8_t>{4, 0x00, 0x0B, 0x04, 0x04}));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(GifLzwEncode, PixelSourceIsAskedRowByRowOncePerPixel) {
    encode(3, 2, 8, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(calls,
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST(GifLzwEncode, CodesWidenOnlyAfterTheCodeThatFillsTheirRange) {
    // Noise makes a new entry for nearly every code.
    const SubBlocks blocks = splitSubBlocks(encode(100, 40, 8, noise(4000, 7)));
    const std::vector<ReadCode> codes = readCodes(blocks.data, 8);
    ASSERT_GT(codes.size(), 1000u);
    EXPECT_EQ(codes.back().code, 257);
    for (const ReadCode& code : codes) {
        // Every code names a string the decoder has, or the entry it is making.
        ASSERT_LE(code.code, code.tableSize) << "table " << code.tableSize;
        // The width is the decoder's: the code after the one that made 511 is 9 bits.
        const int expectedWidth = code.tableSize < 512    ? 9
                                  : code.tableSize < 1024 ? 10
                                  : code.tableSize < 2048 ? 11
                                                          : 12;
        ASSERT_EQ(code.width, expectedWidth) << "table " << code.tableSize;
    }
}

TEST(GifLzwEncode, FullTableClearsAfterCode4095) {
    const SubBlocks blocks = splitSubBlocks(encode(320, 100, 8, noise(32000, 11)));
    const std::vector<ReadCode> codes = readCodes(blocks.data, 8);
    int clears = 0;
    for (size_t i = 1; i < codes.size(); ++i) {
        if (codes[i].code == 256) {
            ++clears;
            // Sent at 12 bits once 4095 was made; the next code is 9 bits again.
            EXPECT_EQ(codes[i].tableSize, 4096);
            EXPECT_EQ(codes[i].width, 12);
            EXPECT_EQ(codes[i + 1].width, 9);
        }
    }
    EXPECT_GE(clears, 3);
    EXPECT_EQ(codes.back().code, 257);
}

TEST(GifLzwEncode, SubBlocksHold254Bytes) {
    const SubBlocks blocks = splitSubBlocks(encode(200, 50, 8, noise(10000, 3)));
    ASSERT_GT(blocks.lengths.size(), 2u);
    for (size_t i = 0; i + 1 < blocks.lengths.size(); ++i) {
        EXPECT_EQ(blocks.lengths[i], 254u) << i;
    }
    EXPECT_GT(blocks.lengths.back(), 0u);
    EXPECT_LE(blocks.lengths.back(), 254u);
}

TEST(GifLzwEncode, FewerBitsPerPixelStartWithSmallerCodes) {
    struct Case {
        int bits;
        int minimumCodeSize;
    };
    // One bit per pixel still uses a minimum code size of 2.
    for (const Case c : {Case{1, 2}, Case{2, 2}, Case{4, 4}, Case{7, 7}}) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(gifInitialCodeSize(c.bits), c.minimumCodeSize + 1);
        std::vector<uint8_t> pixels = noise(600, 5);
        for (uint8_t& pixel : pixels) {
            pixel &= uint8_t((1 << c.bits) - 1);
        }
        const std::vector<ReadCode> codes =
            readCodes(splitSubBlocks(encode(30, 20, c.bits, pixels)).data, c.minimumCodeSize);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front().code, 1 << c.minimumCodeSize);
        EXPECT_EQ(codes.front().width, c.minimumCodeSize + 1);
        EXPECT_EQ(codes.back().code, (1 << c.minimumCodeSize) + 1);
    }
}

TEST(GifLzwEncode, EmptyImageWritesClearAndEnd) {
    // 256 | 257 << 9 in 18 bits.
    EXPECT_EQ(encode(0, 5, 8, {}), (std::vector<uint8_t>{3, 0x00, 0x03, 0x02}));
    EXPECT_TRUE(calls.empty());
}

TEST(GifLzwEncode, BytesAreThoseOfThePlainHashTable) {
    struct Case {
        const char* name;
        int width, height, bits;
        std::vector<uint8_t> pixels;
        bool replacesKeyZero;
    };
    auto make = [](size_t count, uint32_t seed, auto pixelOf) {
        std::vector<uint8_t> pixels(count);
        for (size_t n = 0; n < count; ++n) {
            seed = seed * 1103515245u + 12345u;
            pixels[n] = uint8_t(pixelOf(n, int(seed >> 16)));
        }
        return pixels;
    };
    // Few values with a zero now and then: key 0 goes in early in most tables, and a
    // later string sometimes takes its place.
    auto sparseZeros = [](size_t, int r) { return r % 17 == 0 ? 0 : (r >> 4) % 32; };
    const Case cases[] = {
        {"noise over many clears", 320, 200, 8, noise(64000, 11), false},
        {"shading with grain", 256, 256, 8,
         make(65536, 1, [](size_t n, int r) { return int(n % 256 / 3 + n / 256 / 4) + r % 5; }),
         false},
        {"sparse zeros", 200, 100, 8, make(20000, 10, sparseZeros), true},
        {"sparse zeros, 4 bits", 300, 120, 4, make(36000, 10, sparseZeros), false},
        {"zeros only", 300, 300, 8, std::vector<uint8_t>(90000, 0), false},
        {"zeros appearing late in a table", 500, 120, 8,
         make(60000, 5, [](size_t n, int r) { return n % 5000 > 4000 && r % 3 == 0 ? 0 : r; }),
         false},
        {"two values, 1 bit", 640, 48, 1, make(30720, 3, [](size_t, int r) { return r; }), false},
        {"three values, 2 bits", 100, 300, 2, make(30000, 4, [](size_t, int r) { return r % 3; }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlainResult plain = plainEncode(c.width, c.height, c.bits, c.pixels);
        if (c.replacesKeyZero) {
            EXPECT_GT(plain.keyZeroReplaced, 0);
        }
        EXPECT_EQ(encode(c.width, c.height, c.bits, c.pixels), plain.bytes);
    }
}

} // namespace
