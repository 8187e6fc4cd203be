/*
 * Checks how scanout turns video memory into an RGB frame. Eight-bit modes look colours up in the
 * DAC, and the hicolor modes read 15-bit words at two bytes per pixel. Text mode gives no frame,
 * while lastGraphicsFrame keeps the last picture until the next boot, and a machine with no
 * display gives nothing. The fixture sets text mode through BIOS function 00h, enters hicolor by a
 * VESA mode set followed by function 10F0h, and stores words by moving the window to position
 * address >> 16.
 */
#include "machine/video/video_support.h"

namespace {

using namespace machinetest;

class ScanoutTest : public PcTest {
  protected:
    static void setTextMode() {
        pc::Regs regs;
        regs.ax = 0x0003;
        pc::intr(0x10, regs);
    }
    static bool setHiColorMode(uint8_t mode) {
        if (!setVesaMode(mode)) {
            return false;
        }
        pc::Regs regs;
        regs.ax = 0x10F0;
        regs.bx = mode;
        pc::intr(0x10, regs);
        // 10F0h answers AX 0010h on success, and on refusal AX comes back as 10F0h.
        return regs.ax == 0x0010;
    }
    static void storeWord(uint32_t address, uint16_t value) {
        // Row 300 of mode 2Eh at column 7 is address 384014, which is position 5, offset 56334; an
        // even address keeps both bytes inside one window.
        setWindow(uint16_t(address >> 16));
        auto* bytes = static_cast<uint8_t*>(pc::farPointer(0xA000, uint16_t(address)));
        // The low byte goes at the lower address.
        bytes[0] = uint8_t(value);
        bytes[1] = uint8_t(value >> 8);
    }
};

TEST_F(ScanoutTest, EightBitPixelsGoThroughTheDac) {
    struct Case {
        uint8_t red, green, blue;
        Rgb shown;
    };
    // A six-bit component c shows as c << 2 | c >> 4, so 20h becomes 82h and 15h becomes 55h.
    const Case cases[] = {
        {0x00, 0x00, 0x00, {0x00, 0x00, 0x00}},
        {0x3F, 0x20, 0x01, {0xFF, 0x82, 0x04}},
        {0x15, 0x2A, 0x10, {0x55, 0xAA, 0x41}},
    };
    machine::boot({});
    ASSERT_TRUE(setVesaMode(0x103));
    uint8_t index = 1;
    for (const Case& c : cases) {
        setDacEntry(index, c.red, c.green, c.blue);
        // Pixel (index, 100) of 800 x 600 lies at 80000 + index.
        ASSERT_TRUE(setWindow(1));
        // Position 1 is taken to start at 65536, so the offset is 14464 plus the index.
        pc::pokeb(0xA000, uint16_t(80000 - 65536 + index), index);
        ++index;
    }
    machine::Frame frame;
    ASSERT_TRUE(machine::scanout(frame));
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
    ASSERT_EQ(frame.rgb.size(), 800u * 600u * 3u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixelOf(frame, int(i) + 1, 100), cases[i].shown);
    }
}

TEST_F(ScanoutTest, FifteenBitModesShowTheirWordsAtTwiceThePitch) {
    struct Case {
        uint16_t word;
        Rgb shown;
    };
    // Red sits in bits 10-14, green in 5-9 and blue in 0-4; a five-bit v shows as v << 3 | v >> 2,
    // so 10h gives 84h.
    const Case cases[] = {
        {0x7C00, {0xFF, 0x00, 0x00}},
        {0x03E0, {0x00, 0xFF, 0x00}},
        {0x001F, {0x00, 0x00, 0xFF}},
        {0x4210, {0x84, 0x84, 0x84}},
    };
    struct Mode {
        uint8_t number;
        int width, height;
    };
    for (const Mode mode : {Mode{0x2E, 640, 480}, Mode{0x30, 800, 600}}) {
        SCOPED_TRACE(int(mode.number));
        machine::boot({});
        ASSERT_TRUE(setHiColorMode(mode.number));
        const uint32_t pitch = uint32_t(mode.width) * 2;
        for (size_t i = 0; i < std::size(cases); ++i) {
            storeWord(uint32_t(300 + i) * pitch + 2 * 7, cases[i].word);
        }
        machine::Frame frame;
        ASSERT_TRUE(machine::scanout(frame));
        EXPECT_EQ(frame.width, mode.width);
        EXPECT_EQ(frame.height, mode.height);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pixelOf(frame, 7, int(300 + i)), cases[i].shown);
            // Column 6 stays black, because the word at 2 * 7 is pixel 7 alone.
            EXPECT_EQ(pixelOf(frame, 6, int(300 + i)), (Rgb{0, 0, 0}));
        }
    }
}

TEST_F(ScanoutTest, TheHiColorSwitchNeedsTheHiColorDacAndOneOfItsModes) {
    struct Case {
        bool hiColor;
        uint8_t mode;
        bool switched;
    };
    // No VESA mode set comes first here. Mode 13h is refused, and without the hicolor DAC so are
    // 2Eh and 30h.
    const Case cases[] = {
        {true, 0x2E, true}, {true, 0x30, true}, {true, 0x13, false}, {false, 0x2E, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hiColor << " " << int(c.mode));
        machine::Config config;
        config.hiColor = c.hiColor;
        machine::boot(config);
        pc::Regs regs;
        regs.ax = 0x10F0;
        regs.bx = c.mode;
        pc::intr(0x10, regs);
        EXPECT_EQ(regs.ax, c.switched ? 0x0010 : 0x10F0);
        // A refused switch leaves the text mode of boot.
        EXPECT_EQ(machine::inGraphicsMode(), c.switched);
    }
}

TEST_F(ScanoutTest, TextModeHasNoPictureButKeepsTheLastOne) {
    machine::boot({});
    machine::Frame frame;
    EXPECT_FALSE(machine::scanout(frame));
    EXPECT_FALSE(machine::lastGraphicsFrame(frame));

    ASSERT_TRUE(setVesaMode(0x100));
    setDacEntry(9, 0x3F, 0, 0);
    pc::pokeb(0xA000, 5, 9);
    EXPECT_TRUE(machine::inGraphicsMode());
    setTextMode();
    EXPECT_FALSE(machine::inGraphicsMode());
    EXPECT_FALSE(machine::scanout(frame));
    ASSERT_TRUE(machine::lastGraphicsFrame(frame));
    EXPECT_EQ(frame.width, 640);
    // Mode 100h is 640 x 400.
    EXPECT_EQ(frame.height, 400);
    EXPECT_EQ(pixelOf(frame, 5, 0), (Rgb{0xFF, 0, 0}));
}

TEST_F(ScanoutTest, PowerOffKeepsTheScreenAndBootForgetsIt) {
    machine::boot({});
    ASSERT_TRUE(setVesaMode(0x101));
    pc::pokeb(0xA000, 0, 1);
    setDacEntry(1, 0, 0x3F, 0);
    machine::powerOff();
    machine::Frame frame;
    ASSERT_TRUE(machine::lastGraphicsFrame(frame));
    EXPECT_EQ(pixelOf(frame, 0, 0), (Rgb{0, 0xFF, 0}));
    machine::boot({});
    // A new boot drops the frame kept at power off.
    EXPECT_FALSE(machine::lastGraphicsFrame(frame));
}

TEST_F(ScanoutTest, WithoutADisplayThereIsNothingToShow) {
    machine::Config config;
    config.display = machine::DisplayKind::None;
    machine::boot(config);
    machine::Frame frame;
    EXPECT_FALSE(machine::inGraphicsMode());
    EXPECT_FALSE(machine::scanout(frame));
}

} // namespace
