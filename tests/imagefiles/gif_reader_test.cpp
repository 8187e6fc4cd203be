// The GIF reader against real files from other encoders (checked with giflib's
// decoder), the blocks it hands to the screen, its messages, and malformed files.
#include "imagefiles/gif_reader.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/block_output.h"
#include "imagefiles/gif_reference.h"
#include "imagefiles/screen_sink.h"
#include "interaction/mouse.h"
#include "interaction/tracking.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Both the good files and those under malformed/ are read from here, and the reference decoder is
// given the same paths.
const std::filesystem::path fixtures = std::filesystem::path(VORMEL_TEST_DATA) / "gif";

// A missing fixture fails the test but still returns an empty vector, so the load that follows
// sees a file of zero bytes instead of stopping.
std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(fixtures / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// result stays 0 when the reader leaves through ProgramExit, so a test looks at exitStatus first.
// printed keeps any message written before such an exit.
struct Outcome {
    int16_t result = 0;
    int exitStatus = -1; // -1: the reader returned
    std::string printed;
};

// Shows what the reader hands on as the load command does, and lets a test see each
// block of indices on its way.
struct WatchedSink final : ImageSink {
    using Watch = std::function<void(int16_t y, int16_t width, int16_t rows)>;
    WatchedSink(Watch watch, bool shown) : watch(std::move(watch)), shown(shown) {}
    Watch watch;
    bool shown;
    // All palette, colour map, placement, true-colour and uniform calls go to this screen sink
    // unchanged, so indexed rows are the only thing a test can hold back from the screen.
    ScreenSink screen{placeImage, ScreenOptions{}};

    void paletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override {
        screen.paletteEntry(index, red, green, blue);
    }
    void colourMapEntry(int index, uint8_t red, uint8_t green, uint8_t blue) override {
        screen.colourMapEntry(index, red, green, blue);
    }
    // Placement goes through the screen even when shown is false, so the reader places each image
    // as the load command would while the rows themselves stay off screen.
    int16_t place(int16_t width, int16_t height) override { return screen.place(width, height); }
    // The watch is called before the rows are forwarded, and it is called even when they are not
    // shown. The recording tests rely on this to see every block without drawing it.
    void indexedRows(int16_t y, int16_t width, int16_t rows, const uint8_t* pixels) override {
        watch(y, width, rows);
        if (shown) {
            screen.indexedRows(y, width, rows, pixels);
        }
    }
    void trueColourRows(int x, int y, int width, int rows, const uint8_t* triplets,
                        BlockNarration narration) override {
        screen.trueColourRows(x, y, width, rows, triplets, narration);
    }
    void uniformRows(int x, int firstY, int step, int rowCount, int width,
                     const uint8_t colour[3]) override {
        screen.uniformRows(x, firstY, step, rowCount, width, colour);
    }
};

class GifReaderTest : public VesaScreenTest {
  protected:
    // Onto the screen with the editor's settings, or through `sink`.
    Outcome load(const std::vector<uint8_t>& bytes, ImageSink* sink = nullptr) {
        // Each load writes the bytes under one name and then reads them back through the D: path.
        writeFile("IMAGE.GIF", bytes);
        Outcome outcome;
        // Capture lasts until the end of this function, and the text is read after the try block.
        // A message printed just before an exit therefore still lands in printed.
        CapturedStdout captured;
        // Without a sink the reader goes through readOntoScreen with placeImage, as the load
        // command does. With a sink it is called directly with default LoadOptions. A ProgramExit
        // becomes exitStatus instead of ending the test run.
        try {
            outcome.result = sink != nullptr
                                 ? read_gif_file("D:\\IMAGE.GIF", *sink, LoadOptions{})
                                 : readOntoScreen(read_gif_file, "D:\\IMAGE.GIF", placeImage);
        } catch (const machine::ProgramExit& exit) {
            outcome.exitStatus = exit.status;
        }
        outcome.printed = captured.text();
        return outcome;
    }
};

// What the screen must show: every image of the file pasted at the image origin in
// turn, and the palette: the global table overwritten by each local table.
struct Expected {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<gifreference::Colour> palette;
};

// The canvas is as large as the widest and tallest image and is filled with 0. Each image is
// pasted at (0, 0) in file order, so later frames overwrite earlier ones. For example, a 256-entry
// global table followed by a 2-entry local one keeps entries 2 to 255 and replaces 0 and 1.
Expected expectedScreen(const gifreference::File& file) {
    Expected expected;
    for (const auto& image : file.images) {
        expected.width = std::max(expected.width, image.width);
        expected.height = std::max(expected.height, image.height);
    }
    // Zero fill matches the screen, which each test clears to index 0 before loading.
    expected.indices.assign(size_t(expected.width) * expected.height, 0);
    expected.palette = file.globalColours;
    for (const auto& image : file.images) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                expected.indices[size_t(y) * expected.width + x] =
                    image.pixels[size_t(y) * image.width + x];
            }
        }
        // A local table longer than the palette so far grows it first, so the copy that follows
        // never writes past its end.
        if (expected.palette.size() < image.localColours.size()) {
            expected.palette.resize(image.localColours.size());
        }
        std::copy(image.localColours.begin(), image.localColours.end(), expected.palette.begin());
    }
    return expected;
}

const char* const goodFiles[] = {
    "pil-photo-256.gif",
    "pil-photo-256-interlaced.gif",
    "pil-wide-640x40.gif",
    "pil-gif89-two-frames.gif",
    "netpbm-2-colours.gif",
    "netpbm-16-colours-interlaced.gif",
    "netpbm-3-rows-interlaced.gif",
};

// Each file must load with no exit, a result of 0 and nothing printed. The image area must match
// the reference, the column and row just outside it must still be 0, and the palette must agree
// both in currentPalette and in the separate red, green and blue arrays.
TEST_F(GifReaderTest, FilesOfOtherEncodersShowAsGiflibDecodesThem) {
    startScreen(VesaMode640x480x8);
    for (const char* name : goodFiles) {
        SCOPED_TRACE(name);
        const gifreference::File reference = gifreference::decode((fixtures / name).string());
        ASSERT_TRUE(reference.decoded);
        const Expected expected = expectedScreen(reference);
        graphicsDriver->clearScreen(0);

        const Outcome outcome = load(fixture(name));

        EXPECT_EQ(outcome.exitStatus, -1);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.printed, "");
        EXPECT_EQ(readIndices(0, 0, expected.width, expected.height), expected.indices);
        // Nothing beyond the image.
        EXPECT_EQ(readIndices(expected.width, 0, 1, expected.height),
                  std::vector<uint8_t>(size_t(expected.height), 0));
        EXPECT_EQ(readIndices(0, expected.height, expected.width, 1),
                  std::vector<uint8_t>(size_t(expected.width), 0));
        // Only the entries the reference defines are compared; entries after them are left
        // unchecked.
        for (size_t i = 0; i < expected.palette.size(); ++i) {
            const auto& colour = expected.palette[i];
            const PaletteEntry& entry = currentPalette.entries[i];
            EXPECT_EQ((std::array<uint8_t, 3>{entry.red, entry.green, entry.blue}), colour) << i;
            EXPECT_EQ(paletteRed[i], colour[0]);
            EXPECT_EQ(paletteGreen[i], colour[1]);
            EXPECT_EQ(paletteBlue[i], colour[2]);
        }
    }
}

// Each pixel word packs the top five bits of red, green and blue into bits 10 to 14, 5 to 9 and 0
// to 4. For example, (255, 128, 8) gives 31 << 10 | 16 << 5 | 1 = 32257.
TEST_F(GifReaderTest, SixteenBitScreenShowsTheTopFiveBitsOfEachColour) {
    startScreen(VesaMode640x480x15);
    for (const char* name : {"pil-photo-256-interlaced.gif", "netpbm-16-colours-interlaced.gif"}) {
        SCOPED_TRACE(name);
        const gifreference::File reference = gifreference::decode((fixtures / name).string());
        ASSERT_TRUE(reference.decoded);
        const auto& image = reference.images[0];
        ASSERT_EQ(load(fixture(name)).result, 0);
        // Mismatches are counted rather than asserted pixel by pixel, so a wrong image reports one
        // failure instead of thousands.
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto& c = reference.globalColours[image.pixels[size_t(y) * image.width + x]];
                const uint16_t word = uint16_t((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3);
                wrong += readPixel(x, y) != word;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GifReaderTest, ImageLandsAtTheImageOrigin) {
    startScreen(VesaMode640x480x8);
    // From y 470 only 10 rows fit on the 480-row screen. All 37 columns of the image fit, so
    // columns 37 to 39 are outside the image and must stay 0.
    setImageOrigin(600, 470);
    ASSERT_EQ(load(fixture("netpbm-2-colours.gif")).result, 0);
    const gifreference::File reference =
        gifreference::decode((fixtures / "netpbm-2-colours.gif").string());
    const auto& image = reference.images[0];
    // The part inside the 640 x 480 screen shows (37 x 10 pixels); the rest is clipped.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int expected = x < 37 ? image.pixels[size_t(y) * image.width + x] : 0;
            EXPECT_EQ(readPixel(600 + x, 470 + y), expected) << x << "," << y;
        }
    }
    // The pixels just left of and just above the origin must be untouched.
    EXPECT_EQ(readPixel(599, 470), 0);
    EXPECT_EQ(readPixel(600, 469), 0);
}

// Where each block the reader hands on lands, and how tall it is.
struct Block {
    // x is always 0 here, because the watch callback is not given a column.
    int16_t x, y, width, height;
    bool operator==(const Block&) const = default;
};
// This is a global because the watch is a plain function; each case clears it before loading.
std::vector<Block> blocks;
void recordBlock(int16_t y, int16_t width, int16_t height) {
    blocks.push_back({0, y, width, height});
}

TEST_F(GifReaderTest, RowsGoToTheScreenInBlocksOrOneByOneWhenInterlaced) {
    startScreen(VesaMode640x480x8);
    struct Case {
        const char* name;
        std::vector<Block> blocks;
    };
    // With three rows, the pass that starts at row 4 holds none, so the blocks land at rows 0, 2
    // and 1, one row each.
    const Case cases[] = {
        // (32768 - 8) / (3 x 640) = 17 rows a block; the last rows after the end code.
        {"pil-wide-640x40.gif", {{0, 0, 640, 17}, {0, 17, 640, 17}, {0, 34, 640, 6}}},
        // An image shorter than a block goes out once, after its end code.
        {"netpbm-2-colours.gif", {{0, 0, 37, 23}}},
        // Passes start at rows 0, 4, 2, 1.
        {"netpbm-3-rows-interlaced.gif", {{0, 0, 5, 1}, {0, 2, 5, 1}, {0, 1, 5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blocks.clear();
        WatchedSink recorder(recordBlock, false);
        ASSERT_EQ(load(fixture(c.name), &recorder).result, 0);
        EXPECT_EQ(blocks, c.blocks);
    }
    // Interlaced rows of 45 go out in the order of the four passes.
    blocks.clear();
    WatchedSink recorder(recordBlock, false);
    ASSERT_EQ(load(fixture("netpbm-16-colours-interlaced.gif"), &recorder).result, 0);
    std::vector<int16_t> rows;
    for (const Block& block : blocks) {
        rows.push_back(block.y);
    }
    // For 45 rows the passes give 0 to 40 by 8 (6 rows), 4 to 44 by 8 (6 rows), 2 to 42 by 4 (11
    // rows) and 1 to 43 by 2 (22 rows), which covers all 45 rows once. Only the y of each block is
    // compared.
    constexpr int passStart[] = {0, 4, 2, 1};
    constexpr int passStep[] = {8, 8, 4, 2};
    std::vector<int16_t> expected;
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = passStart[pass]; row < 45; row += passStep[pass]) {
            expected.push_back(int16_t(row));
        }
    }
    EXPECT_EQ(rows, expected);
}

// Presses and releases buttons a few idle points apart, as a user would.
struct PacedButtons : machine::Host {
    std::vector<std::pair<machine::MouseButton, bool>> events;
    size_t next = 0;
    int idles = 0;
    // On every fourth idle call the next button event is delivered, in list order. Once the list
    // is used up, idle does nothing more.
    void idle() override {
        if (++idles % 4 == 0 && next < events.size()) {
            machine::mouseButton(events[next].first, events[next].second);
            ++next;
        }
    }
};

// Holds the image origin seen by the last block that was handed on. -1 means no block arrived.
int16_t blockOriginX = -1, blockOriginY = -1;
void recordOrigin(int16_t, int16_t, int16_t) {
    blockOriginX = imageOriginX;
    blockOriginY = imageOriginY;
}

TEST_F(GifReaderTest, CancellingTheSecondPlacementKeepsTheFirstImage) {
    startScreen(VesaMode640x480x8);
    blockOriginX = -1;
    blockOriginY = -1;
    PacedButtons buttons;
    using machine::MouseButton;
    // The left press and release answer the first placement and the right press and release answer
    // the second. The reader then returns 1, as the test below expects.
    buttons.events = {{MouseButton::Left, true},
                      {MouseButton::Left, false},
                      {MouseButton::Right, true},
                      {MouseButton::Right, false}};
    machine::attachHost(&buttons);
    ASSERT_EQ(startMouse(640, 480), 0);
    placementByTool = 0;
    WatchedSink shownAndWatched(recordOrigin, true);

    const Outcome outcome = load(fixture("pil-gif89-two-frames.gif"), &shownAndWatched);
    // The host is detached before the checks, so no later code reaches this stack object after the
    // test ends.
    machine::attachHost(nullptr);

    EXPECT_EQ(outcome.result, 1);
    // All four events must have been used, which shows the reader waited for both placements.
    EXPECT_EQ(buttons.next, buttons.events.size());
    const auto reference = gifreference::decode((fixtures / "pil-gif89-two-frames.gif").string());
    const auto& first = reference.images[0];
    // This guards the read below: if no block ever arrived, the origin would still be -1.
    ASSERT_GE(blockOriginX, 0);
    EXPECT_EQ(readIndices(blockOriginX, blockOriginY, first.width, first.height), first.pixels);
}

TEST_F(GifReaderTest, VerboseModeDumpsTheHeaders) {
    startScreen(VesaMode640x480x8);
    // The header dump goes to stdout. The interlace line appears only for the interlaced file.
    programSettings.verbose = 1;
    struct Case {
        const char* name;
        const char* printed;
    };
    const Case cases[] = {
        {"pil-photo-256.gif", "GIF File\n\nImage width = 200, height = 150.\n"
                              "Image resolution 8 bits/pixel.\nImage has palette information.\n"},
        {"netpbm-3-rows-interlaced.gif",
         "GIF File\n\nImage width = 5, height = 3.\nImage resolution 2 bits/pixel.\n"
         "Image has palette information.\nImage is interlaced.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(fixture(c.name)).printed, c.printed);
    }
}

TEST_F(GifReaderTest, NonZeroAspectByteWarnsAndReadsOn) {
    startScreen(VesaMode640x480x8);
    std::vector<uint8_t> bytes = fixture("netpbm-2-colours.gif");
    // The signature takes 6 bytes, width and height 2 each, and the packed byte and background
    // index 1 each, so the aspect byte sits at offset 12. Any non-zero value here triggers the
    // warning.
    bytes[12] = 49; // pixel aspect byte
    const Outcome outcome = load(bytes);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.printed,
              "ERROR: Invalid format - D:\\IMAGE.GIF might be GIF 89.\n"
              "   - this program can only deal with GIF 87, but it will try anyway!\n");
    const auto reference = gifreference::decode((fixtures / "netpbm-2-colours.gif").string());
    EXPECT_EQ(readIndices(0, 0, 37, 23), reference.images[0].pixels);
}

TEST_F(GifReaderTest, MissingFileReturnsMinusOneQuietly) {
    startScreen(VesaMode640x480x8);
    CapturedStdout captured;
    // A missing file is reported only through the return value of -1. Unlike malformed files, it
    // neither prints nor exits.
    EXPECT_EQ(readOntoScreen(read_gif_file, "D:\\NONE.GIF", placeImage), -1);
    EXPECT_EQ(captured.text(), "");
}

// Every file here once broke, or could break, a reader. Each must end as listed:
// read (0) or a documented exit, without reading or writing out of bounds.
TEST_F(GifReaderTest, MalformedFilesEndCleanly) {
    startScreen(VesaMode640x480x8);
    struct Case {
        const char* name;
        int exitStatus; // -1: returns 0
        const char* printed;
    };
    // Comparison of printed is exact: the exit messages carry no newline, while the skip messages
    // end in one.
    const Case cases[] = {
        {"empty.gif", 1, "Not GIF file"},
        {"first-byte-not-g.gif", 1, "Not GIF file"},
        {"truncated-screen-descriptor.gif", 1, "PrematureEOF"},
        {"truncated-colour-table.gif", 1, "PrematureEOF"},
        {"truncated-image-descriptor.gif", 1, "PrematureEOF"},
        {"truncated-before-code-size.gif", 1, "PrematureEOF"},
        {"local-table-truncated.gif", 1, "PrematureEOF"},
        {"truncated-inside-sub-block.gif", 1, "PrematureEOF"},
        {"terminator-before-end-code.gif", 2, "Premature end of data"},
        {"huge-65535x65535-few-bytes.gif", 1, "PrematureEOF"},
        {"huge-interlaced-65535x65535.gif", 2, "Premature end of data"},
        {"code-size-12.gif", -1, "Image skipped: LZW code size 12 is too large.\n"},
        {"code-size-255.gif", -1, "Image skipped: LZW code size 255 is too large.\n"},
        {"code-past-table.gif", -1, ""},
        {"code-before-first-string.gif", -1, ""},
        {"zero-width-image.gif", -1, ""},
        {"extension-unterminated.gif", -1, ""},
        {"more-pixels-than-image.gif", -1, ""},
        {"wider-than-screen-coordinates.gif", -1, ""},
        {"taller-than-screen-coordinates.gif", -1, ""},
        {"taller-interlaced.gif", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphicsDriver->clearScreen(0);
        const Outcome outcome = load(fixture(std::string("malformed/") + c.name));
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
        EXPECT_EQ(outcome.printed, c.printed);
        // Only files the reader returns from are also required to give a result of 0. For the
        // others result stays at its default.
        if (c.exitStatus == -1) {
            EXPECT_EQ(outcome.result, 0);
        }
    }
}

TEST_F(GifReaderTest, MalformedImagesShowWhatTheyHold) {
    startScreen(VesaMode640x480x8);
    struct Case {
        const char* name;
        int width, height; // the area checked, from the origin
        std::vector<uint8_t> indices;
    };
    // The valid image in these files is 3 by 2. Columns 3 and 4, and the row below where it is
    // checked, must stay 0.
    const Case cases[] = {
        // The image with a bad code shows nothing; the valid one after it shows.
        {"code-past-table.gif", 5, 2, {1, 2, 3, 0, 0, 1, 2, 3, 0, 0}},
        {"zero-width-image.gif", 5, 2, {1, 2, 3, 0, 0, 1, 2, 3, 0, 0}},
        // Pixels beyond 3 x 2 are dropped, not drawn below or beside.
        {"more-pixels-than-image.gif", 4, 3, {1, 2, 1, 0, 2, 1, 2, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphicsDriver->clearScreen(0);
        ASSERT_EQ(load(fixture(std::string("malformed/") + c.name)).result, 0);
        EXPECT_EQ(readIndices(0, 0, c.width, c.height), c.indices);
    }
    // Images beyond the screen's coordinates show the part that fits.
    graphicsDriver->clearScreen(0);
    ASSERT_EQ(load(fixture("malformed/wider-than-screen-coordinates.gif")).result, 0);
    // Only the first 640 columns of both rows fit and show, each as index 1.
    EXPECT_EQ(readIndices(0, 0, 640, 2), std::vector<uint8_t>(1280, 1));
    for (const char* name : {"taller-than-screen-coordinates.gif", "taller-interlaced.gif"}) {
        SCOPED_TRACE(name);
        graphicsDriver->clearScreen(0);
        ASSERT_EQ(load(fixture(std::string("malformed/") + name)).result, 0);
        // The tall images are one pixel wide. The first 480 rows of column 0 show, and the pixel
        // at (1, 0) stays 0.
        EXPECT_EQ(readIndices(0, 0, 1, 480), std::vector<uint8_t>(480, 1));
        EXPECT_EQ(readPixel(1, 0), 0);
    }
}

} // namespace
