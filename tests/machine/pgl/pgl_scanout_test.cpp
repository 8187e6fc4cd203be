#include "machine/pgl/pgl_support.h"
#include "support/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using machinetest::Bytes;
using machinetest::operator+;
using machinetest::packet;
using machinetest::PglTest;

// The program's arrow: first mask 1 where the screen shows, second 1 where it is drawn.
Bytes arrowShape() {
    Bytes shape{0xE2, 0x03, 0x20, 0x20};
    Bytes screenMask(128, 0xFF), pointerMask(128, 0x00);
    // Rows 0-2: the tip, a black outline around a drawn middle.
    const uint32_t screenRows[3] = {0x3FFFFFFF, 0x1FFFFFFF, 0x0FFFFFFF};
    const uint32_t pointerRows[3] = {0x00000000, 0x40000000, 0x60000000};
    for (int r = 0; r < 3; ++r) {
        for (int b = 0; b < 4; ++b) {
            screenMask[size_t(r * 4 + b)] = uint8_t(screenRows[r] >> (24 - 8 * b));
            pointerMask[size_t(r * 4 + b)] = uint8_t(pointerRows[r] >> (24 - 8 * b));
        }
    }
    return shape + screenMask + pointerMask;
}

class PglScanout : public PglTest {
  protected:
    static std::array<uint8_t, 3> at(const machine::Frame& frame, int x, int y) {
        const uint8_t* p = frame.rgb.data() + (size_t(y) * size_t(frame.width) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    static machine::Frame screen() {
        machine::Frame frame;
        EXPECT_TRUE(machine::scanout(frame));
        return frame;
    }
};

TEST_F(PglScanout, ShowsTheFrameBufferThroughThePalette) {
    bootPgl(2);
    EXPECT_FALSE(machine::inGraphicsMode());
    sendAndWait(Bytes{0x43, 0x58, 0x20} + Bytes{0xE6, 9, 10, 20, 30} + Bytes{0x07, 9});
    ASSERT_TRUE(machine::inGraphicsMode());
    const machine::Frame frame = screen();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    EXPECT_EQ(at(frame, 639, 479), (std::array<uint8_t, 3>{10, 20, 30}));
    // Leaving graphics keeps the picture for a screenshot.
    sendAndWait(Bytes{0xD0, 1});
    EXPECT_FALSE(machine::inGraphicsMode());
    machine::Frame last;
    ASSERT_TRUE(machine::lastGraphicsFrame(last));
    EXPECT_EQ(at(last, 0, 0), (std::array<uint8_t, 3>{10, 20, 30}));
}

// Programs mark what is selected by inverting pixels: on the palette a board powers up
// with, every index shows clearly apart from its inverse, in 8-bit modes and among the
// 16 entries that 4-bit modes show.
TEST_F(PglTest, ThePowerUpPaletteShowsEveryIndexApartFromItsInverse) {
    for (const int type : {2, 6, 14, 15, 16, 17}) {
        SCOPED_TRACE(type);
        bootPgl(type);
        for (const int shown : {256, 16}) {
            for (int index = 0; index < shown; ++index) {
                const auto colour = machine::pgl::paletteColour(uint8_t(index));
                const auto inverse = machine::pgl::paletteColour(uint8_t(shown - 1 - index));
                int apart = 0;
                for (size_t c = 0; c < 3; ++c) {
                    apart += std::abs(int(colour[c]) - int(inverse[c]));
                }
                EXPECT_GE(apart, 96) << shown << " entries, index " << index;
            }
        }
    }
}

TEST_F(PglScanout, FourAndThirtyTwoBitModes) {
    bootPgl(17);
    sendAndWait(packet(0x4E, {640, 480}) + Bytes{4, 2} + Bytes{0xE6, 3, 1, 2, 3} +
                Bytes{0xE6, 0x13, 9, 9, 9} + Bytes{0xBD, 1, 0x06, 0x13} + packet(0x10, {0, 479}) +
                Bytes{0x08});
    EXPECT_EQ(at(screen(), 0, 0), (std::array<uint8_t, 3>{1, 2, 3})); // index 13h shows 3
    sendAndWait(packet(0x4E, {512, 480}) + Bytes{32, 1});
    // Pixel (1, 0) of the 32-bit screen: green, red, blue, 0 from bit address 32.
    setBoardWord(32, 0x2211);
    setBoardWord(48, 0x0033);
    const machine::Frame frame = screen();
    EXPECT_EQ(frame.width, 512);
    EXPECT_EQ(at(frame, 1, 0), (std::array<uint8_t, 3>{0x22, 0x11, 0x33}));
}

TEST_F(PglScanout, TheDownloadedPointerLiesOverThePictureAtItsWords) {
    bootPgl(17);
    sendAndWait(Bytes{0x43, 0x58, 0x20} + Bytes{0xE6, 200, 0, 255, 0} + Bytes{0x1C, 200} +
                Bytes{0xE6, 5, 50, 50, 50} + Bytes{0x07, 5} + arrowShape());
    for (uint32_t address : {0xFFFFDEE0u, 0xFFFFDF00u}) {
        setBoardWord(address, 100);
    }
    for (uint32_t address : {0xFFFFDEF0u, 0xFFFFDF10u}) {
        setBoardWord(address, 50);
    }
    machine::Frame frame = screen();
    const std::array<uint8_t, 3> grey{50, 50, 50}, black{0, 0, 0}, green{0, 255, 0};
    EXPECT_EQ(at(frame, 100, 50), black); // the tip's outline
    EXPECT_EQ(at(frame, 101, 51), green); // drawn
    EXPECT_EQ(at(frame, 102, 50), grey);  // the screen shows through
    EXPECT_EQ(at(frame, 99, 50), grey);
    EXPECT_EQ(pixel(100, 50), 5); // never in the frame buffer

    sendAndWait(Bytes{0xE2, 0xFF}); // hidden
    EXPECT_EQ(at(screen(), 100, 50), grey);
    sendAndWait(Bytes{0xE2, 0xFF}); // shown again
    EXPECT_EQ(at(screen(), 100, 50), black);
    sendAndWait(Bytes{0xE2, 0x00});
    EXPECT_EQ(at(screen(), 100, 50), grey);
}

TEST_F(PglScanout, TheBuiltInCrossFollowsDevicePositions) {
    // Colour 5 of the palette the board powers up with, RRRGGGBB.
    const std::array<uint8_t, 3> white{255, 255, 255}, dark{0, 32, 64};
    bootPgl(2);
    sendAndWait(Bytes{0x43, 0x58, 0x20} + Bytes{0x07, 5} + Bytes{0xE2, 1, 11, 0, 11, 0} +
                packet(0xE3, {100, 479 - 50}));
    machine::Frame frame = screen();
    EXPECT_EQ(at(frame, 100, 50), white);
    EXPECT_EQ(at(frame, 95, 50), white);
    EXPECT_EQ(at(frame, 94, 50), dark);
    EXPECT_EQ(at(frame, 100, 55), white);
    EXPECT_EQ(at(frame, 101, 51), dark);
    sendAndWait(Bytes{0xE2, 0xFF}); // no hiding by toggle on this board type
    EXPECT_EQ(at(screen(), 100, 50), white);

    // Board type 16 takes the row as a screen row.
    bootPgl(16);
    sendAndWait(Bytes{0x43, 0x58, 0x20} + Bytes{0x07, 5} + arrowShape() + packet(0xE3, {100, 50}));
    EXPECT_EQ(at(screen(), 100, 50), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(PglTest, TheTraceHasALinePerExecutedPacket) {
    ScratchFolder folder;
    const std::string path = (folder.path() / "trace.txt").string();
    bootPgl(2, machine::PglInterface::Queues, "cgb", path);
    sendAndWait(packet(0xFF, {10, 20, 30, 40}) + Bytes{0x88, 2, 'h', 'i'} + Bytes{0x5A} +
                Bytes{0x57, 1, 7, 1, 2, 3, 4, 5, 6, 0x59});
    machine::powerOff();
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "pgl line FF 0A 00 14 00 1E 00 28 00\n"
                          "pgl text 88 02 68 69\n"
                          "pgl unknown 5A\n"
                          "pgl write-palette 57 01 07 01 02 03 04 05 06\n"
                          "pgl palette-done 59\n");
}

} // namespace
