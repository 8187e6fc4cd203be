/*
 * Checks the VESA bank window at A000h in the 640 x 480 x 8 mode. A store through the window must
 * land at bank times window size plus offset. The window position must read back and stop at the
 * end of video memory, memory past a small window must stay ordinary memory, and a mode set must
 * clear video memory unless bit 15 asks to keep it. Stores go through far pointers and are checked
 * on a scanned-out frame, where pixelAtAddress turns a linear address into a pixel and returns its
 * red component.
 */
#include "machine/video/video_support.h"

namespace {

using namespace machinetest;

class BankWindowTest : public PcTest {
  protected:
    // In 640 x 480 x 8 a byte at video memory address a is pixel (a mod 640, a / 640);
    // the scanout shows where a store through the window really landed.
    static uint8_t pixelAtAddress(uint32_t address) {
        machine::Frame frame;
        EXPECT_TRUE(machine::scanout(frame));
        const Rgb rgb = pixelOf(frame, int(address % 640), int(address / 640));
        return rgb[0];
    }
};

TEST_F(BankWindowTest, AStoreAfterABankSwitchLandsAtBankTimesWindowSize) {
    struct Case {
        int windowKb, granularityKb;
        int bank;
        uint16_t offset;
    };
    const Case cases[] = {
        {64, 64, 0, 0x0010}, {64, 64, 3, 0x1234}, {64, 4, 1, 0xFFFF}, {64, 4, 4, 0x0000},
        {32, 32, 5, 0x7FFF}, {64, 16, 2, 0x8000}, {32, 4, 7, 0x0100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowKb << "," << c.granularityKb << " bank "
                                        << c.bank << " offset " << c.offset);
        machine::Config config;
        config.windowKb = c.windowKb;
        config.granularityKb = c.granularityKb;
        machine::boot(config);
        ASSERT_TRUE(setVesaMode(0x101));
        // A grey ramp: index i shows red component i * 4 + i / 16.
        setDacEntry(0x2A, 0x2A, 0, 0);
        // Positions count in granularity units, so a 64 KB window with 4 KB granularity at bank 1
        // is position 16.
        ASSERT_TRUE(setWindow(uint16_t(c.bank * (c.windowKb / c.granularityKb))));
        *static_cast<uint8_t*>(pc::farPointer(0xA000, c.offset)) = 0x2A;
        // For 64 KB, bank 1 and offset FFFFh this is 131071, which is pixel (511, 204).
        const uint32_t address = uint32_t(c.bank) * uint32_t(c.windowKb) * 1024 + c.offset;
        // 0x2A << 2 | 0x2A >> 4 is A8h | 02h, which is AAh.
        EXPECT_EQ(pixelAtAddress(address), 0x2A << 2 | 0x2A >> 4);
        // The neighbouring byte stays zero because the mode set cleared memory and the store wrote
        // one byte.
        EXPECT_EQ(pixelAtAddress(address + 1), 0);
    }
}

TEST_F(BankWindowTest, APointerFetchedAgainShowsTheNewBank) {
    machine::boot({});
    ASSERT_TRUE(setVesaMode(0x101));
    for (uint16_t bank = 0; bank < 4; ++bank) {
        ASSERT_TRUE(setWindow(bank));
        *static_cast<uint8_t*>(pc::farPointer(0xA000, 0)) = uint8_t(0x10 + bank);
    }
    for (uint16_t bank = 0; bank < 4; ++bank) {
        ASSERT_TRUE(setWindow(bank));
        // The far pointer and peekb both see the current bank's byte, not one left from an earlier
        // position.
        EXPECT_EQ(*static_cast<uint8_t*>(pc::farPointer(0xA000, 0)), 0x10 + bank);
        EXPECT_EQ(pc::peekb(0xA000, 0), 0x10 + bank);
    }
}

TEST_F(BankWindowTest, WindowPositionReadsBackAndStopsAtTheEndOfVideoMemory) {
    struct Case {
        int granularityKb;
        uint16_t position;
        bool accepted;
    };
    // 1 MB of video memory: 16 positions of 64 KB, 256 of 4 KB.
    const Case cases[] = {
        {64, 15, true}, {64, 16, false}, {4, 255, true}, {4, 256, false}, {64, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.granularityKb << " KB, position " << c.position);
        machine::Config config;
        config.granularityKb = c.granularityKb;
        machine::boot(config);
        EXPECT_EQ(setWindow(c.position), c.accepted);
        pc::Regs regs;
        regs.ax = 0x4F05;
        regs.bx = 0x0100; // get window A
        pc::intr(0x10, regs);
        EXPECT_EQ(regs.ax, 0x004F);
        // A refused position leaves the window at 0, where boot put it.
        EXPECT_EQ(regs.dx, c.accepted ? c.position : 0);
    }
}

TEST_F(BankWindowTest, OutsideASmallWindowIsConventionalMemory) {
    machine::Config config;
    config.windowKb = 32;
    config.granularityKb = 32;
    machine::boot(config);
    ASSERT_TRUE(setVesaMode(0x101));
    *static_cast<uint8_t*>(pc::farPointer(0xA000, 0x8000)) = 0x33;
    machine::Frame frame;
    ASSERT_TRUE(machine::scanout(frame));
    for (uint8_t value : frame.rgb) {
        ASSERT_EQ(value, 0);
    }
    // A000:8000 and A800:0000 are the same linear address, so the byte is found there as plain
    // memory.
    EXPECT_EQ(*static_cast<uint8_t*>(pc::farPointer(0xA800, 0)), 0x33);
}

TEST_F(BankWindowTest, SettingAModeClearsVideoMemoryUnlessAskedToKeepIt) {
    machine::boot({});
    ASSERT_TRUE(setVesaMode(0x101));
    pc::pokeb(0xA000, 0, 0x44);
    // 0x8100 is mode 101h with bit 15 set, which keeps memory.
    ASSERT_TRUE(setVesaMode(0x8100));
    EXPECT_EQ(pc::peekb(0xA000, 0), 0x44);
    ASSERT_TRUE(setVesaMode(0x101));
    EXPECT_EQ(pc::peekb(0xA000, 0), 0x00);
}

} // namespace
