// The GIF LZW decoder on hand-made code streams: string table growth, the entry
// named before it exists, a full table, codes that name nothing, and data that end
// too early.
#include "imagefiles/gif_lzw_decode.h"

#include "machine/machine.h"
#include "support/captured_stdout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Code {
    int value;
    int width;
};

// Packs codes least-significant bit first, as GIF data carry them.
std::vector<uint8_t> packCodes(const std::vector<Code>& codes) {
    std::vector<uint8_t> bytes;
    uint32_t accumulator = 0;
    int bits = 0;
    for (const Code& code : codes) {
        accumulator |= uint32_t(code.value) << bits;
        bits += code.width;
        while (bits >= 8) {
            bytes.push_back(uint8_t(accumulator));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) {
        bytes.push_back(uint8_t(accumulator));
    }
    return bytes;
}

// Data bytes in sub-blocks of at most `piece` bytes, with the zero-length terminator.
std::vector<uint8_t> subBlocks(const std::vector<uint8_t>& data, size_t piece = 255) {
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at < data.size(); at += piece) {
        const size_t length = std::min(piece, data.size() - at);
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), data.begin() + long(at), data.begin() + long(at + length));
    }
    bytes.push_back(0);
    return bytes;
}

// Collects every decoded pixel; `room` bytes at a time, to cross many block ends.
struct Collector : GifPixelSink {
    std::vector<uint8_t> room;
    std::vector<uint8_t> pixels;
    int fullCalls = 0;

    explicit Collector(size_t size) : GifPixelSink{}, room(size) {
        next = room.data();
        end = room.data() + room.size();
        full = [](GifPixelSink& sink) {
            auto& self = static_cast<Collector&>(sink);
            self.pixels.insert(self.pixels.end(), self.room.data(), sink.next);
            ++self.fullCalls;
            sink.next = self.room.data();
            sink.end = self.room.data() + self.room.size();
        };
    }
    std::vector<uint8_t> all() {
        std::vector<uint8_t> result = pixels;
        result.insert(result.end(), room.data(), next);
        return result;
    }
};

struct Decoded {
    GifDecodeResult result = GifDecodeResult::BadCode;
    std::vector<uint8_t> pixels;
    int byteAfterData = -1;
    int exitStatus = -1;
    std::string printed;
};

Decoded decode(int minimumCodeSize, std::vector<uint8_t> file, size_t room = 4096) {
    Decoded decoded;
    ByteReader input(file.data(), file.size());
    auto decoder = std::make_unique<GifLzwDecoder>();
    Collector collector(room);
    CapturedStdout captured;
    try {
        decoded.result = decoder->decode(int16_t(minimumCodeSize), input, collector);
        decoded.byteAfterData = input.readByte();
    } catch (const machine::ProgramExit& exit) {
        decoded.exitStatus = exit.status;
    }
    decoded.printed = captured.text();
    decoded.pixels = collector.all();
    return decoded;
}

// Images one after another in one file, as the reader decodes them: the table is
// cleared once for the file, the code input once per image.
std::vector<Decoded> decodeImages(const std::vector<std::pair<int, std::vector<Code>>>& images) {
    std::vector<uint8_t> file;
    for (const auto& image : images) {
        const std::vector<uint8_t> data = subBlocks(packCodes(image.second));
        file.insert(file.end(), data.begin(), data.end());
    }
    ByteReader input(file.data(), file.size());
    auto decoder = std::make_unique<GifLzwDecoder>();
    std::vector<Decoded> decoded(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        decoder->resetInput();
        Collector collector(4096);
        decoded[i].result = decoder->decode(int16_t(images[i].first), input, collector);
        decoded[i].pixels = collector.all();
    }
    return decoded;
}

std::vector<uint8_t> withTrailer(std::vector<uint8_t> bytes) {
    bytes.push_back(';');
    return bytes;
}

TEST(GifLzwDecode, CodeStreamsDecodeToTheirPixels) {
    struct Case {
        const char* name;
        int minimumCodeSize;
        std::vector<Code> codes;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        // Clear 4, end 5: code 6 becomes "1 2" after the second code, and 7 "2 1"
        // after the third, which makes the next code 8 and the codes 4 bits wide.
        {"two-bit codes growing to four",
         2,
         {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}},
         {1, 2, 1, 2}},
        // Code 6 is named while it is being made: "1" extended by its own first pixel.
        {"entry named before it exists", 2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {1, 1, 1}},
        // A clear code in the middle starts the table and the code size afresh.
        {"clear in the middle",
         2,
         {{4, 3}, {3, 3}, {0, 3}, {6, 3}, {4, 4}, {2, 3}, {6, 3}, {5, 3}},
         {3, 0, 3, 0, 2, 2, 2}},
        // Clear code 256 and end code 257 of 8-bit data; 258 = "10 20".
        {"eight-bit", 8, {{256, 9}, {10, 9}, {20, 9}, {258, 9}, {257, 9}}, {10, 20, 10, 20}},
        // No clear code at the start: the table is ready as if one had come.
        {"no leading clear", 2, {{1, 3}, {1, 3}, {6, 3}, {5, 4}}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded =
            decode(c.minimumCodeSize, withTrailer(subBlocks(packCodes(c.codes))));
        EXPECT_EQ(decoded.result, GifDecodeResult::EndCode);
        EXPECT_EQ(decoded.pixels, c.pixels);
        EXPECT_EQ(decoded.byteAfterData, ';');
    }
}

TEST(GifLzwDecode, StringsSplitAcrossTheEndOfTheSinkRoom) {
    // 258 = "7 8", 259 = "8 7", and 260 and 261 are each named while being made:
    // 260 = "7 8 7", 261 = "7 8 7 7".
    const std::vector<Code> codes = {{256, 9}, {7, 9},   {8, 9},  {258, 9},
                                     {260, 9}, {261, 9}, {257, 9}};
    const Decoded whole = decode(8, subBlocks(packCodes(codes)));
    const Decoded inPieces = decode(8, subBlocks(packCodes(codes)), 3);
    EXPECT_EQ(whole.pixels, (std::vector<uint8_t>{7, 8, 7, 8, 7, 8, 7, 7, 8, 7, 7}));
    EXPECT_EQ(inPieces.pixels, whole.pixels);
}

TEST(GifLzwDecode, FullTableKeepsDecodingAtTwelveBits) {
    // Literals after a clear add one entry each until code 4095 exists; the code
    // size grows at 512, 1024 and 2048 and stays at 12 bits once the table is full.
    std::vector<Code> codes = {{256, 9}};
    std::vector<uint8_t> expected;
    int nextCode = 258;
    int width = 9;
    for (int i = 0; nextCode <= 4096; ++i) {
        const int literal = (i * 37) & 255;
        codes.push_back({literal, width});
        expected.push_back(uint8_t(literal));
        if (i > 0) {
            ++nextCode;
            if (nextCode == (1 << width) && width < 12) {
                ++width;
            }
        }
        if (nextCode == 4096) {
            break;
        }
    }
    ASSERT_EQ(width, 12);
    // Entry 4095 is the last two literals; nothing is added after it.
    codes.push_back({4095, 12});
    expected.push_back(expected[expected.size() - 2]);
    expected.push_back(expected[expected.size() - 2]);
    codes.push_back({4095, 12});
    expected.push_back(expected[expected.size() - 2]);
    expected.push_back(expected[expected.size() - 2]);
    codes.push_back({257, 12});
    const Decoded decoded = decode(8, subBlocks(packCodes(codes)));
    EXPECT_EQ(decoded.result, GifDecodeResult::EndCode);
    EXPECT_EQ(decoded.pixels, expected);
}

TEST(GifLzwDecode, CodesThatNameNoStringStopTheImage) {
    struct Case {
        const char* name;
        std::vector<Code> codes;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {"beyond the next free entry", {{4, 3}, {1, 3}, {7, 3}, {1, 3}, {5, 3}}, {1}},
        {"next free entry right after a clear", {{4, 3}, {6, 3}, {5, 3}}, {}},
        {"beyond the next free entry at four bits",
         {{4, 3}, {2, 3}, {3, 3}, {6, 3}, {9, 4}, {5, 4}},
         {2, 3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second data sub-block shows that the rest of the image's data is skipped.
        const Decoded decoded = decode(2, withTrailer(subBlocks(packCodes(c.codes), 1)));
        EXPECT_EQ(decoded.result, GifDecodeResult::BadCode);
        EXPECT_EQ(decoded.pixels, c.pixels);
        EXPECT_EQ(decoded.byteAfterData, ';');
    }
}

TEST(GifLzwDecode, EachImageStartsFromItsOwnTable) {
    // The first image makes codes 6 ("1 2") and 7 ("2 1") with clear code 4.
    const std::pair<int, std::vector<Code>> first = {2, {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {5, 4}}};
    struct Case {
        const char* name;
        std::pair<int, std::vector<Code>> second;
        GifDecodeResult result;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        // Code 7 lies beyond the next free entry of the second image's own table.
        {"same code size", {2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}}, GifDecodeResult::BadCode, {1}},
        // With clear code 256, codes 6 and 7 are one-pixel strings again.
        {"larger code size",
         {8, {{256, 9}, {6, 9}, {7, 9}, {257, 9}}},
         GifDecodeResult::EndCode,
         {6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Decoded> decoded = decodeImages({first, c.second});
        EXPECT_EQ(decoded[0].pixels, (std::vector<uint8_t>{1, 2, 1, 2}));
        EXPECT_EQ(decoded[1].result, c.result);
        EXPECT_EQ(decoded[1].pixels, c.pixels);
    }
    // Clear codes 256, 4, 256: in the second image codes 6 and 7 are neither the
    // first image's roots nor its strings, and in the third they are roots again,
    // not the second image's strings.
    const std::vector<Decoded> decoded = decodeImages({{8, {{256, 9}, {6, 9}, {7, 9}, {257, 9}}},
                                                       {2, {{4, 3}, {2, 3}, {7, 3}, {5, 3}}},
                                                       first,
                                                       {8, {{256, 9}, {6, 9}, {7, 9}, {257, 9}}}});
    EXPECT_EQ(decoded[0].pixels, (std::vector<uint8_t>{6, 7}));
    EXPECT_EQ(decoded[1].result, GifDecodeResult::BadCode);
    EXPECT_EQ(decoded[1].pixels, (std::vector<uint8_t>{2}));
    EXPECT_EQ(decoded[2].pixels, (std::vector<uint8_t>{1, 2, 1, 2}));
    EXPECT_EQ(decoded[3].pixels, (std::vector<uint8_t>{6, 7}));
}

TEST(GifLzwDecode, DataEndingEarlyEndsTheProgram) {
    const std::vector<uint8_t> codes = packCodes({{4, 3}, {1, 3}, {2, 3}, {1, 3}, {2, 3}});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int status;
        const char* message;
    };
    std::vector<uint8_t> cutInsideSubBlock = {5};
    cutInsideSubBlock.insert(cutInsideSubBlock.end(), codes.begin(), codes.end());
    const Case cases[] = {
        {"terminator before the end code", subBlocks(codes), 2, "Premature end of data"},
        {"file ends at a length byte",
         {uint8_t(codes.size()), codes[0], codes[1]},
         2,
         "Premature end of data"},
        {"file ends inside a sub-block", cutInsideSubBlock, 1, "PrematureEOF"},
        {"empty", {}, 2, "Premature end of data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = decode(2, c.file);
        EXPECT_EQ(decoded.exitStatus, c.status);
        EXPECT_EQ(decoded.printed, c.message);
    }
    // Every pixel decoded before the data ran out was handed on (the last code is the
    // final 2 with a padding bit, read at four bits).
    EXPECT_EQ(decode(2, subBlocks(codes)).pixels, (std::vector<uint8_t>{1, 2, 1, 2}));
}

TEST(GifLzwDecode, UnusualMinimumCodeSizesStayInsideTheTable) {
    // Sizes that real encoders never write: 0 and 1 never grow their codes, 11 has
    // 12-bit codes from the start. Each must decode or end without reading outside
    // the table.
    struct Case {
        int minimumCodeSize;
        std::vector<Code> codes;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {11, {{2048, 12}, {300, 12}, {2050, 12}, {2049, 12}}, {44, 44, 44}},
        {1, {{2, 2}, {1, 2}, {0, 2}, {3, 2}}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimumCodeSize);
        const Decoded decoded = decode(c.minimumCodeSize, subBlocks(packCodes(c.codes)));
        EXPECT_EQ(decoded.result, GifDecodeResult::EndCode);
        EXPECT_EQ(decoded.pixels, c.pixels);
    }
    // Size 0: one-bit codes can never say "end"; the data run out instead.
    const Decoded zero = decode(0, subBlocks(std::vector<uint8_t>(300, 0x00)));
    EXPECT_EQ(zero.exitStatus, 2);
    EXPECT_EQ(zero.pixels.size(), 2400u);
}

} // namespace
