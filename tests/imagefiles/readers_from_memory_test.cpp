// Every reader run from bytes in memory into a sink that records what it is handed,
// with no PC started: the palette, the placement and the rows against a second
// decoder, and files cut short, which must stop at their end with the reader's error.
#include "imagefiles/bmp_reader.h"
#include "imagefiles/byte_reader.h"
#include "imagefiles/gif_reader.h"
#include "imagefiles/gif_reference.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/pcx_reader.h"
#include "imagefiles/raw_file.h"
#include "imagefiles/reader_reference.h"
#include "imagefiles/targa_reader.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using readerreference::fileBytes;
using Colour = std::array<uint8_t, 3>; // red, green, blue

// The image as the sink was handed it: indices or blue, green, red triplets on a
// canvas of the placed size; what lands outside it is a fault.
struct RecordingSink final : ImageSink {
    // Each slot stays empty until the reader sets it, so a test can tell an entry that was never
    // given from one set to black.
    std::array<std::optional<Colour>, 256> palette;
    // Colour-map entries are kept apart from palette entries; the true-colour test compares only
    // their first channel.
    std::array<std::optional<Colour>, 256> colourMap;
    // Counts calls to place; each call starts a fresh canvas.
    int placements = 0;
    int width = 0, height = 0;
    std::vector<int> indices;     // -1 where no row reached
    std::vector<uint8_t> colours; // 3 bytes a pixel
    // Marks which pixels a true-colour or uniform row reached, since the colour bytes of unreached
    // pixels are also 0.
    std::vector<bool> coloured;
    // Row totals summed over all calls, so the cut-short test can count how far a reader got
    // before the data ended.
    int indexedRowCount = 0;
    int colouredRowCount = 0;

    void paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override {
        // at() throws on an index past 255 instead of writing outside the array.
        palette.at(size_t(index)) = Colour{red, green, blue};
    }
    void colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override {
        colourMap.at(size_t(index)) = Colour{red, green, blue};
    }
    // Resizes all three canvases to placedWidth x placedHeight, with indices reset to -1 and
    // colours to 0. This discards whatever an earlier placement received. It always returns 0.
    int16_t place(int16_t placedWidth, int16_t placedHeight) override {
        ++placements;
        width = placedWidth;
        height = placedHeight;
        indices.assign(size_t(width) * height, -1);
        colours.assign(size_t(width) * height * 3, 0);
        coloured.assign(size_t(width) * height, false);
        return 0;
    }
    // The asserts require full-width rows that lie inside the placed height; only then does the
    // copy write rowWidth * rows bytes starting at row y.
    void indexedRows(int16_t y, int16_t rowWidth, int16_t rows, const uint8_t* pixels) override {
        ASSERT_EQ(rowWidth, width);
        ASSERT_GE(y, 0);
        ASSERT_LE(y + rows, height);
        // Pixels run row after row, so pixel i goes to y * width + i. With width 4, y 2 and i 5 it
        // lands at 13.
        for (int i = 0; i < rowWidth * rows; ++i) {
            indices[size_t(y) * width + size_t(i)] = pixels[i];
        }
        indexedRowCount += rows;
    }
    // Every coloured pixel passes through here, so a pixel outside the placed canvas fails with
    // its coordinates.
    void setColour(int x, int y, const uint8_t* triplet) {
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        const size_t at = size_t(y) * width + size_t(x);
        std::copy(triplet, triplet + 3, colours.begin() + long(at * 3));
        coloured[at] = true;
    }
    // The narration argument is ignored. Pixel (column, row) of the block starts at byte 3 * (row
    // * rowWidth + column) of triplets.
    void trueColourRows(int x, int y, int rowWidth, int rows, const uint8_t* triplets,
                        BlockNarration) override {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < rowWidth; ++column) {
                setColour(x + column, y + row,
                          triplets + 3 * (size_t(row) * rowWidth + size_t(column)));
            }
        }
        colouredRowCount += rows;
    }
    // Paints rowCount rows of one colour, step rows apart from firstY; firstY 1, step 2 and
    // rowCount 3 paint rows 1, 3 and 5.
    void uniformRows(int x, int firstY, int step, int rowCount, int rowWidth,
                     const uint8_t colour[3]) override {
        for (int row = 0; row < rowCount; ++row) {
            for (int column = 0; column < rowWidth; ++column) {
                setColour(x + column, firstY + row * step, colour);
            }
        }
        // Counts the rows painted, not the span they cover.
        colouredRowCount += rowCount;
    }
};

using MemoryReader = int16_t (*)(ByteReader& input, ImageSink& sink, const LoadOptions& options);

// Adapters that give the GIF, TGA and RAW readers the MemoryReader signature. The GIF and TGA
// readers get a fixed file name, and the RAW reader drops the options.
int16_t gifFromMemory(ByteReader& input, ImageSink& sink, const LoadOptions& options) {
    return readGif("IMAGE.GIF", input, sink, options);
}
int16_t targaFromMemory(ByteReader& input, ImageSink& sink, const LoadOptions& options) {
    return readTarga("IMAGE.TGA", input, sink, options);
}
int16_t rawFromMemory(ByteReader& input, ImageSink& sink, const LoadOptions&) {
    return readRaw(input, sink);
}

// exitStatus stays -1 unless the reader ends the program with ProgramExit; result then keeps its
// 0.
struct ReadOutcome {
    int16_t result = 0;
    int exitStatus = -1; // -1: the reader returned
    std::string printed;
};

// Runs a reader over bytes in memory with default LoadOptions. Standard output goes into printed,
// standard error is captured and thrown away, and a program exit is turned into exitStatus.
ReadOutcome readFromMemory(MemoryReader reader, const std::vector<uint8_t>& bytes,
                           RecordingSink& sink) {
    ByteReader input(bytes.data(), bytes.size());
    ReadOutcome run;
    // Both captures start before the reader runs. Standard error is released after the try block,
    // so this happens whether the reader returned or exited.
    CapturedStdout captured;
    testing::internal::CaptureStderr();
    try {
        run.result = reader(input, sink, LoadOptions{});
    } catch (const machine::ProgramExit& exit) {
        run.exitStatus = exit.status;
    }
    testing::internal::GetCapturedStderr();
    run.printed = captured.text();
    return run;
}

// A data file under the test data folder and the reader that should decode it.
struct Fixture {
    const char* folder;
    const char* name;
    MemoryReader reader;
};

// The fixture read from memory into the sink, which must come back without an error and
// placed at the size that the second decoder, whose decode `reference` gets, read.
void readBesideReference(const Fixture& f, RecordingSink& sink,
                         readerreference::Decoded& reference) {
    // The size asserts are fatal, so a caller wrapping this in ASSERT_NO_FATAL_FAILURE stops
    // before comparing pixels on a canvas of the wrong size.
    reference = readerreference::reference(f.folder, f.name);
    const ReadOutcome run = readFromMemory(
        f.reader, fileBytes(readerreference::dataFolder() / f.folder / f.name), sink);
    ASSERT_EQ(run.result, 0);
    ASSERT_EQ(sink.width, reference.width);
    ASSERT_EQ(sink.height, reference.height);
}

TEST(ReadersFromMemory, IndexedImagesMatchTheSecondDecoder) {
    // BMP and PCX files that carry a palette. Each must be placed exactly once and give the
    // reference index for every pixel.
    const Fixture fixtures[] = {
        {"bmp", "indexed8.bmp", readBmp},
        {"bmp", "mono1.bmp", readBmp},
        {"bmp", "magick124_indexed4.bmp", readBmp},
        {"pcx", "indexed8.pcx", readPcx},
        {"pcx", "planar4.pcx", readPcx},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        RecordingSink sink;
        readerreference::Decoded reference;
        ASSERT_NO_FATAL_FAILURE(readBesideReference(f, sink, reference));
        EXPECT_EQ(sink.placements, 1);
        // Samples are widened to int so that a pixel no row reached, still -1, shows up as a
        // mismatch.
        EXPECT_EQ(std::vector<int>(reference.samples.begin(), reference.samples.end()),
                  sink.indices);
        // Only palette entries that some pixel uses are compared, each against the three reference
        // bytes starting at 3 * index.
        for (const uint8_t index : reference.samples) {
            ASSERT_TRUE(sink.palette[index].has_value()) << int(index);
            const Colour expected{reference.palette[3 * size_t(index)],
                                  reference.palette[3 * size_t(index) + 1],
                                  reference.palette[3 * size_t(index) + 2]};
            ASSERT_EQ(*sink.palette[index], expected) << int(index);
        }
    }
}

TEST(ReadersFromMemory, TrueColourImagesMatchTheSecondDecoder) {
    // Files that reach the sink as colours, grey and colour-mapped TGA among them; triplets()
    // expands those through the reference palette.
    const Fixture fixtures[] = {
        {"bmp", "rgb24.bmp", readBmp},
        {"tga", "rgb24_bottom_up.tga", targaFromMemory},
        {"tga", "rgb24_top_down.tga", targaFromMemory},
        {"tga", "rgb24_rle.tga", targaFromMemory},
        {"tga", "rgba32_bottom_up.tga", targaFromMemory},
        {"tga", "grey8_rle.tga", targaFromMemory},
        {"tga", "mapped8.tga", targaFromMemory},
        {"tga", "mapped8_rle.tga", targaFromMemory},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        RecordingSink sink;
        readerreference::Decoded reference;
        ASSERT_NO_FATAL_FAILURE(readBesideReference(f, sink, reference));
        // Every image row must be handed over once, counting true-colour and uniform calls
        // together.
        EXPECT_EQ(sink.colouredRowCount, reference.height);
        EXPECT_EQ(sink.colours, readerreference::triplets(reference));
        // A colour map reaches the sink as the colours it gave the pixels.
        for (size_t i = 0; !reference.palette.empty() && i < reference.samples.size(); ++i) {
            const uint8_t index = reference.samples[i];
            ASSERT_TRUE(sink.colourMap[index].has_value()) << int(index);
            EXPECT_EQ((*sink.colourMap[index])[0], reference.palette[3 * size_t(index)]);
        }
    }
}

// Each GIF must decode to exactly one image. The palette check uses that image's local colour
// table when it has one, and the global table otherwise, and requires every entry of the table in
// use to be set.
TEST(ReadersFromMemory, GifImagesMatchGiflib) {
    const char* const names[] = {"netpbm-2-colours.gif", "netpbm-16-colours-interlaced.gif",
                                 "pil-photo-256-interlaced.gif", "pil-wide-640x40.gif"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto path = readerreference::dataFolder() / "gif" / name;
        const gifreference::File reference = gifreference::decode(path.string());
        ASSERT_EQ(reference.images.size(), 1u);
        const gifreference::Image& image = reference.images[0];
        RecordingSink sink;
        const ReadOutcome run = readFromMemory(gifFromMemory, fileBytes(path), sink);
        ASSERT_EQ(run.result, 0);
        ASSERT_EQ(sink.width, image.width);
        ASSERT_EQ(sink.height, image.height);
        EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()), sink.indices);
        const auto& colours =
            image.localColours.empty() ? reference.globalColours : image.localColours;
        for (size_t i = 0; i < colours.size(); ++i) {
            ASSERT_TRUE(sink.palette[i].has_value()) << i;
            EXPECT_EQ(*sink.palette[i], colours[i]) << i;
        }
    }
}

TEST(ReadersFromMemory, RawAndPaletteFilesFromMemory) {
    // Width 2, height 3, and the rows; the short third row keeps the second's end.
    const std::vector<uint8_t> raw = {2, 0, 3, 0, 1, 2, 3, 4, 5};
    RecordingSink sink;
    ASSERT_EQ(readFromMemory(rawFromMemory, raw, sink).result, 0);
    EXPECT_EQ(sink.indices, (std::vector<int>{1, 2, 3, 4, 5, 4}));

    // Numbers may be split by tabs and may fall outside 0..255. Each keeps its low byte, so 300
    // gives 44 and -1 gives 255.
    const std::string text = "PAL\r\n2\r\n 9 8 7\r\n-1\t300 6\r\n";
    ByteReader input(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    Palette palette{};
    ASSERT_TRUE(readPal(input, palette));
    EXPECT_EQ(palette.entries[0].red, 9);
    EXPECT_EQ(palette.entries[0].blue, 7);
    EXPECT_EQ(palette.entries[1].red, 255); // the low byte of -1
    EXPECT_EQ(palette.entries[1].green, 300 & 255);

    // The second entry lacks its blue value.
    const std::string damaged = "PAL\r\n2\r\n1 2 3\r\n4 5";
    ByteReader damagedInput(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size());
    Palette kept{};
    EXPECT_FALSE(readPal(damagedInput, kept));
    // A failed read leaves the palette as it was, even the complete first entry 1, 2, 3.
    EXPECT_EQ(kept.entries[0].red, 0);
}

// Takes the bytes by value and keeps the first end of them. An end past the size would pad with
// zeros instead of cutting.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t end) {
    bytes.resize(end);
    return bytes;
}

TEST(ReadersFromMemory, FilesCutShortStopAtTheirEndWithTheReadersError) {
    const auto folder = readerreference::dataFolder();
    const std::vector<uint8_t> bmp = fileBytes(folder / "bmp" / "indexed8.bmp");
    const std::vector<uint8_t> gif = fileBytes(folder / "gif" / "netpbm-2-colours.gif");
    const std::vector<uint8_t> pcx = fileBytes(folder / "pcx" / "indexed8.pcx");
    const std::vector<uint8_t> tga = fileBytes(folder / "tga" / "rgb24_bottom_up.tga");
    // result is compared only when exitStatus is -1, because a program exit leaves it at 0.
    struct Case {
        const char* what;
        MemoryReader reader;
        std::vector<uint8_t> bytes;
        int16_t result;
        int exitStatus;
        const char* printed;
        int rowsHanded; // indexed and true-colour rows alike
    };
    const auto reference = [&](const char* format, const char* name) {
        return readerreference::reference(format, name);
    };
    // Heights and widths come from the reference decodes, so the expectations follow the fixture
    // sizes.
    const int bmpHeight = reference("bmp", "indexed8.bmp").height;
    const int tgaWidth = reference("tga", "rgb24_bottom_up.tga").width;
    // The BMP cut inside its header returns 1 with no rows, and cut by one byte it returns 0 after
    // every row but the last. The GIF exits with status 1. The PCX cut at 128 bytes returns 0,
    // prints nothing and hands no rows.
    const Case cases[] = {
        {"BMP inside the header", readBmp, cut(bmp, 40), 1, -1,
         "BMP: Can't read bitmap file header\n", 0},
        {"BMP inside its last scan line", readBmp, cut(bmp, bmp.size() - 1), 0, -1,
         "BMP: problem reading a line...aborting\n", bmpHeight - 1},
        // The end code lies in the last data byte, before the terminator and trailer.
        {"GIF inside its image data", gifFromMemory, cut(gif, gif.size() - 3), 0, 1, "PrematureEOF",
         0},
        {"PCX after its header", readPcx, cut(pcx, 128), 0, -1, "", 0},
        // Two whole 24-bit rows after the 18-byte header, and one byte of the third.
        {"TGA inside its third row", targaFromMemory, cut(tga, 18 + 6 * size_t(tgaWidth) + 1), 0,
         -1, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const ReadOutcome run = readFromMemory(c.reader, c.bytes, sink);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        if (c.exitStatus < 0) {
            EXPECT_EQ(run.result, c.result);
        }
        EXPECT_EQ(run.printed, c.printed);
        // Summing both counts lets one expected value serve readers of either kind.
        EXPECT_EQ(sink.indexedRowCount + sink.colouredRowCount, c.rowsHanded);
    }
}

// A reader over the first bytes of a longer buffer, and over a file, never gives
// more than it was bounded to, and every read says how much there was.
TEST(ByteReader, StopsAtItsBoundFromMemoryAndFromAFile) {
    // Byte i is i * 7 modulo 256, so a read from the wrong offset shows up as a mismatch.
    std::vector<uint8_t> bytes(20000);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = uint8_t(i * 7);
    }
    const size_t bound = 10001; // more than one buffer's worth from a file
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Only the first bound bytes go into the temporary file, and the memory reader is bounded to
    // the same count.
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bound, file), bound);
    std::rewind(file);
    ByteReader fromMemory(bytes.data(), bound);
    ByteReader fromFile(file);
    for (ByteReader* input : {&fromMemory, &fromFile}) {
        EXPECT_EQ(input->size(), bound);
        uint16_t word = 0;
        // readWord combines the first two bytes, low byte first.
        ASSERT_TRUE(input->readWord(word));
        EXPECT_EQ(word, uint16_t(bytes[0] | bytes[1] << 8));
        // After the word and 9000 skipped bytes the offset is 9002, so 999 bytes remain. The
        // 2000-byte read must return just those and leave the rest of the buffer at 0xEE.
        ASSERT_TRUE(input->skip(9000));
        std::vector<uint8_t> rest(2000, 0xEE);
        EXPECT_EQ(input->read(rest.data(), rest.size()), bound - 9002);
        EXPECT_TRUE(
            std::equal(rest.begin(), rest.begin() + long(bound - 9002), bytes.begin() + 9002));
        EXPECT_EQ(rest[bound - 9002], 0xEE);
        // At the bound, readByte gives -1, skip and seek past it fail, and reading after the
        // failed seek still gives -1.
        EXPECT_EQ(input->readByte(), -1);
        EXPECT_FALSE(input->skip(1));
        EXPECT_FALSE(input->seek(bound + 1));
        EXPECT_EQ(input->readByte(), -1);
        // Seeking back from the end works. peekByte returns the byte at 3 without moving, so
        // readByte then gets the same byte and leaves the offset at 4.
        ASSERT_TRUE(input->seek(bound - 1));
        EXPECT_EQ(input->readByte(), bytes[bound - 1]);
        ASSERT_TRUE(input->seek(3));
        EXPECT_EQ(input->peekByte(), bytes[3]);
        EXPECT_EQ(input->readByte(), bytes[3]);
        EXPECT_EQ(input->offset(), 4u);
    }
    std::fclose(file);
}

} // namespace
