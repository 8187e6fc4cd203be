// The GIF writer's files: their layout byte by byte, what giflib decodes from them,
// a marked screen area saved through the save dispatch, and the two write errors.
#include "imagefiles/gif_writer.h"

#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/gif_reference.h"
#include "machine/machine.h"
#include "support/captured_stdout.h"
#include "support/vesa_screen.h"
#include "ui/load_save_commands.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// write_gif_file takes a bare function pointer with no context, so the picture lives here. Each
// test fills picture, and write() sets pictureWidth before the writer calls pictureSource.
std::vector<uint8_t> picture;
int pictureWidth = 0;

int16_t pictureSource(int16_t x, int16_t y) {
    // Row-major lookup with no bounds check, so picture must hold width × height entries; with
    // width 640, (3, 2) reads entry 1283.
    return picture[size_t(y) * pictureWidth + x];
}

// Three 256-entry channel arrays, passed to the writer as separate int16_t pointers.
struct ColourTables {
    int16_t red[256], green[256], blue[256];
};

// Channel values in the low bytes; the high bytes must not reach the file.
ColourTables someColours() {
    ColourTables tables{};
    for (int i = 0; i < 256; ++i) {
        // Entry 5 gets red 0x105, green 35 and blue 0x7FFA, so the file must hold 0x05, 0x23 and
        // 0xFA.
        tables.red[i] = int16_t(0x100 | i);
        tables.green[i] = int16_t((i * 7) & 255);
        tables.blue[i] = int16_t(0x7F00 | (255 - i));
    }
    return tables;
}

std::vector<uint8_t> noise(size_t count, uint32_t seed, int bits) {
    std::vector<uint8_t> pixels(count);
    for (uint8_t& pixel : pixels) {
        // A fixed linear congruential step, so a given seed always produces the same pixels. The
        // mask keeps the low bits of the upper half; bits 4 gives indices 0 to 15.
        seed = seed * 1103515245u + 12345u;
        pixel = uint8_t((seed >> 16) & ((1u << bits) - 1));
    }
    return pixels;
}

class GifWriterTest : public VesaScreenTest {
  protected:
    // Writes the picture as D:\OUT.GIF; the exit status of a fatal error, else -1.
    int write(int width, int height, int bits, const ColourTables& colours,
              const char* name = "D:\\OUT.GIF") {
        pictureWidth = width;
        // A fatal error in the writer surfaces as ProgramExit carrying the exit status; it is
        // caught here so the test can check the status and go on.
        try {
            write_gif_file(name, int16_t(width), int16_t(height), int16_t(bits), colours.red,
                           colours.green, colours.blue, pictureSource);
        } catch (const machine::ProgramExit& exit) {
            return exit.status;
        }
        // -1 means the writer returned normally, and tests assert this before reading the file.
        return -1;
    }
};

TEST_F(GifWriterTest, FileLayoutOfA640By17Area) {
    startScreen(VesaMode640x480x8);
    picture = noise(640 * 17, 1, 8);
    const ColourTables colours = someColours();
    ASSERT_EQ(write(640, 17, 8, colours), -1);
    const std::vector<uint8_t> bytes = readFile("OUT.GIF");
    // 13 header bytes, 768 table bytes, 10 descriptor bytes plus the code size byte, and the two
    // closing bytes; a longer file must hold some image data.
    ASSERT_GT(bytes.size(), 13u + 768u + 11u + 2u);

    // 0x80, 0x02 is 640 little-endian. 0xE7 sets the global table flag and a size field of 7,
    // which means 2^(7+1) = 256 entries.
    const std::vector<uint8_t> screenDescriptor = {'G',  'I', 'F', '8',  '7', 'a', 0x80,
                                                   0x02, 17,  0,   0xE7, 0,   0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 13), screenDescriptor);
    // The table starts right after the 13-byte header, three bytes per entry; comparing against
    // uint8_t casts shows that only the low bytes were written.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(bytes[size_t(13 + 3 * i)], uint8_t(colours.red[i]));
        EXPECT_EQ(bytes[size_t(14 + 3 * i)], uint8_t(colours.green[i]));
        EXPECT_EQ(bytes[size_t(15 + 3 * i)], uint8_t(colours.blue[i]));
    }
    // Image separator, left 0, top 0, 640 x 17, no local table, minimum code size 8,
    // then the first sub-block of 254 bytes.
    const std::vector<uint8_t> imageDescriptor = {',', 0, 0, 0, 0, 0x80, 0x02, 17, 0, 0, 8, 254};
    // 13 + 768 = 781 is where the image descriptor begins.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 781, bytes.begin() + 793), imageDescriptor);
    // A zero-length sub-block ends the image data, and 0x3B ends the file.
    EXPECT_EQ(bytes[bytes.size() - 2], 0x00);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x3B);
}

TEST_F(GifWriterTest, GiflibDecodesThePicturesAndColours) {
    startScreen(VesaMode640x480x8);
    struct Case {
        const char* name;
        int width, height, bits;
        std::vector<uint8_t> pixels;
    };
    std::vector<uint8_t> gradient(300 * 200), stripes(64 * 64);
    for (size_t i = 0; i < gradient.size(); ++i) {
        // Each index is (x + y) / 2, so the bottom-right pixel (299, 199) holds 249.
        gradient[i] = uint8_t((i % 300 + i / 300) / 2);
    }
    for (size_t i = 0; i < stripes.size(); ++i) {
        // Runs of three 0s and three 1s, so every index fits in one bit.
        stripes[i] = uint8_t((i / 3) % 2);
    }
    const Case cases[] = {
        {"one pixel", 1, 1, 8, {5}},
        {"noise, the table clears many times", 333, 211, 8, noise(333 * 211, 9, 8)},
        {"gradient", 300, 200, 8, gradient},
        {"one colour", 257, 129, 8, std::vector<uint8_t>(257 * 129, 42)},
        {"zero pixels everywhere", 100, 100, 8, std::vector<uint8_t>(100 * 100, 0)},
        {"one bit", 64, 64, 1, stripes},
        {"four bits", 101, 33, 4, noise(101 * 33, 4, 4)},
    };
    const ColourTables colours = someColours();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture = c.pixels;
        ASSERT_EQ(write(c.width, c.height, c.bits, colours), -1);
        // The writer's D: file lands in the fixture's folder, which is where giflib reads it from.
        const gifreference::File file = gifreference::decode((folder / "OUT.GIF").string());
        ASSERT_TRUE(file.decoded);
        EXPECT_EQ(file.screenWidth, c.width);
        EXPECT_EQ(file.screenHeight, c.height);
        ASSERT_EQ(file.images.size(), 1u);
        EXPECT_EQ(file.images[0].pixels, c.pixels);
        // The table has 2^bits entries: 2 for one bit, 16 for four and 256 for eight, each the low
        // bytes of the given tables.
        ASSERT_EQ(file.globalColours.size(), size_t(1) << c.bits);
        for (size_t i = 0; i < file.globalColours.size(); ++i) {
            EXPECT_EQ(file.globalColours[i],
                      (gifreference::Colour{uint8_t(colours.red[i]), uint8_t(colours.green[i]),
                                            uint8_t(colours.blue[i])}));
        }
    }
}

TEST_F(GifWriterTest, MarkedAreaSavesTheScreensIndicesAndPalette) {
    startScreen(VesaMode640x480x8);
    std::vector<uint8_t> screenPicture = noise(640 * 480, 21, 8);
    // Fills the whole screen with known indices, so the saved area can be compared with what the
    // screen holds.
    graphicsDriver->writeBlock(0, 0, 640, 480, screenPicture.data());
    for (int i = 0; i < 256; ++i) {
        paletteRed[i] = int16_t(255 - i);
        paletteGreen[i] = int16_t(i / 2);
        paletteBlue[i] = int16_t(i);
    }
    // Read back below as readIndices(123, 45, 301, 77), so the values are left, top, width and
    // height.
    markedBox.box = Rect16{123, 45, 301, 77};
    markedBox.set = 1;
    // save_image_file takes a mutable char pointer, hence the array.
    char name[] = "D:\\AREA.GIF";
    // With markedBox.set, the save dispatch writes only the marked area, and it takes its palette
    // from paletteRed, paletteGreen and paletteBlue.
    save_image_file(name);

    const gifreference::File file = gifreference::decode((folder / "AREA.GIF").string());
    ASSERT_TRUE(file.decoded);
    ASSERT_EQ(file.images.size(), 1u);
    EXPECT_EQ(file.images[0].pixels, readIndices(123, 45, 301, 77));
    ASSERT_EQ(file.globalColours.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(file.globalColours[size_t(i)],
                  (gifreference::Colour{uint8_t(255 - i), uint8_t(i / 2), uint8_t(i)}));
    }
}

TEST_F(GifWriterTest, EveryRowOfAMarkedAreaBelowTheScreenRepeatsItsFirstRow) {
    startScreen(VesaMode640x480x8);
    std::vector<uint8_t> screenPicture = noise(640 * 480, 5, 8);
    graphicsDriver->writeBlock(0, 0, 640, 480, screenPicture.data());
    // Rows 470 to 479 are on the screen, the last three below it.
    markedBox.box = Rect16{200, 470, 37, 13};
    markedBox.set = 1;
    char name[] = "D:\\LOW.GIF";
    save_image_file(name);

    const gifreference::File file = gifreference::decode((folder / "LOW.GIF").string());
    ASSERT_TRUE(file.decoded);
    ASSERT_EQ(file.images.size(), 1u);
    // Ten rows come from the screen; each of the three rows below it repeats row 470.
    std::vector<uint8_t> expected = readIndices(200, 470, 37, 10);
    for (int row = 0; row < 3; ++row) {
        const std::vector<uint8_t> first = readIndices(200, 470, 37, 1);
        expected.insert(expected.end(), first.begin(), first.end());
    }
    EXPECT_EQ(file.images[0].pixels, expected);
}

TEST_F(GifWriterTest, FilesThatCannotBeWrittenEndTheProgram) {
    startScreen(VesaMode640x480x8);
    picture = noise(50 * 50, 2, 8);
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Q:\\OUT.GIF", "error: could not open output file\n"},
        {"D:\\NOFOLDER\\OUT.GIF", "error: could not open output file\n"},
        // A device is no file to write to.
        {"E:\\FULL", "error: could not open output file\n"},
        // A disk that takes no more bytes: the error shows when the data go out.
        {"D:\\FULL.GIF", "error writing output file\n"},
    };
    // The machine is rebooted with D: on the folder and E: on /dev; Q: is left unconfigured, so it
    // cannot be opened.
    machine::powerOff();
    machine::Config config;
    config.drives.push_back({'D', folder.string()});
    config.drives.push_back({'E', "/dev"});
    machine::boot(config);
    // The current limit is kept so that it can be put back after each case.
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error rather than kill the
    // test process; the old handler comes back at the end.
    const auto keptSignal = std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rlimit small = kept;
        small.rlim_cur = 1024; // below the picture, above the captured text
        setrlimit(RLIMIT_FSIZE, &small);
        CapturedStdout captured;
        const int status = write(50, 50, 8, someColours(), c.name);
        const std::string output = captured.text();
        // The limit is restored before the checks, so nothing written afterwards meets the
        // 1024-byte cap.
        setrlimit(RLIMIT_FSIZE, &kept);
        EXPECT_EQ(output, c.message);
        // Every one of the four failures ends the program with status 1.
        EXPECT_EQ(status, 1);
    }
    std::signal(SIGXFSZ, keptSignal);
}

} // namespace
