/*
 * Checks planar writes through the VGA sequencer in the 640 x 480 x 8 mode. With chain four
 * cleared in the memory mode register, each byte address covers four pixels, one per plane, chosen
 * by the map mask; with chain four set, stores are plain bytes. Each test writes with chain four
 * off and turns it back on before scanning out. litColumns then finds the pixels on row 0 that
 * show entry 3Fh, which is set to white.
 */
#include "machine/video/video_support.h"

#include <vector>

namespace {

using namespace machinetest;

class PlanarWriteTest : public PcTest {
  protected:
    void SetUp() override {
        machine::boot({});
        ASSERT_TRUE(setVesaMode(0x101));
        setDacEntry(0x3F, 0x3F, 0x3F, 0x3F);
    }
    // outpw puts the sequencer index in the low byte and its value in the high byte: index 4 gets
    // 0Eh or 06h, which differ only in bit 3.
    static void chainFour(bool on) { pc::outpw(0x3C4, on ? 0x0E04 : 0x0604); }
    // Index 2 is the map mask, where bit p enables plane p.
    static void mapMask(uint8_t planes) { pc::outpw(0x3C4, uint16_t(planes << 8 | 0x02)); }

    // Columns 0..width-1 of row 0 that show the white of entry 3Fh.
    static std::vector<int> litColumns(int width) {
        machine::Frame frame;
        EXPECT_TRUE(machine::scanout(frame));
        std::vector<int> columns;
        for (int x = 0; x < width; ++x) {
            if (pixelOf(frame, x, 0)[0] == 0xFF) {
                columns.push_back(x);
            }
        }
        return columns;
    }
};

TEST_F(PlanarWriteTest, OutpwReachesTheIndexedRegister) {
    pc::outpw(0x3C4, 0x0A02);
    pc::outp(0x3C4, 0x02);
    EXPECT_EQ(pc::inp(0x3C5), 0x0A);
    // inpw reads the index port and the data port together, so the pair comes back as 0A02h.
    EXPECT_EQ(pc::inpw(0x3C4), 0x0A02);
}

TEST_F(PlanarWriteTest, AByteCoversFourPixelsSelectedByTheMapMask) {
    struct Case {
        uint8_t mask;
        std::vector<int> columns;
    };
    // Byte address 10 covers pixels 40 to 43, one per plane.
    const Case cases[] = {
        {0x0F, {40, 41, 42, 43}},
        {0x0E, {41, 42, 43}},
        {0x0C, {42, 43}},
        {0x08, {43}},
        {0x01, {40}},
        {0x03, {40, 41}},
        {0x07, {40, 41, 42}},
        {0x00, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask));
        // Setting the mode again clears the previous case's pixels.
        ASSERT_TRUE(setVesaMode(0x101));
        chainFour(false);
        mapMask(c.mask);
        pc::pokeb(0xA000, 10, 0x3F);
        chainFour(true);
        EXPECT_EQ(litColumns(64), c.columns);
    }
}

TEST_F(PlanarWriteTest, FillFarWritesFourPixelsPerByte) {
    chainFour(false);
    mapMask(0x0F);
    // Three bytes from address 2 cover pixels 8 to 19.
    pc::fillFar(0xA000, 2, 0x3F, 3);
    chainFour(true);
    std::vector<int> expected;
    for (int x = 8; x < 20; ++x) {
        expected.push_back(x);
    }
    EXPECT_EQ(litColumns(64), expected);
}

TEST_F(PlanarWriteTest, WithChainFourOnStoresArePlainBytes) {
    mapMask(0x01); // the map mask does not matter to packed stores
    pc::pokeb(0xA000, 10, 0x3F);
    pc::fillFar(0xA000, 20, 0x3F, 2);
    EXPECT_EQ(litColumns(64), (std::vector<int>{10, 20, 21}));
    EXPECT_EQ(pc::peekb(0xA000, 20), 0x3F);
}

TEST_F(PlanarWriteTest, PlanarAddressesFollowTheWindowPosition) {
    // Window position 1 starts planar byte address 65536: pixel 262144 = (384, 409).
    ASSERT_TRUE(setWindow(1));
    chainFour(false);
    mapMask(0x0F);
    pc::pokeb(0xA000, 0, 0x3F);
    chainFour(true);
    machine::Frame frame;
    ASSERT_TRUE(machine::scanout(frame));
    for (int x = 383; x <= 388; ++x) {
        SCOPED_TRACE(x);
        // Only pixels 384 to 387, the four planes of that one byte, are lit.
        EXPECT_EQ(pixelOf(frame, x, 409)[0], x >= 384 && x < 388 ? 0xFF : 0x00);
    }
}

TEST_F(PlanarWriteTest, StoresBeyondVideoMemoryAreDropped) {
    // The last window position: planar addresses there lie past the 1 MB.
    ASSERT_TRUE(setWindow(15));
    chainFour(false);
    mapMask(0x0F);
    pc::fillFar(0xA000, 0xFFF0, 0x3F, 0x20);
    chainFour(true);
    // Row 0 stays dark, so none of the stores lands at the start of video memory.
    EXPECT_TRUE(litColumns(64).empty());
}

} // namespace
