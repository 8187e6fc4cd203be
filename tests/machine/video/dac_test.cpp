/*
 * Drives the DAC ports: 3C8h sets the write index, 3C7h sets the read index, and 3C9h moves red,
 * green and blue in turn, stepping to the next entry after blue and wrapping past FFh.
 */
#include "machine/video/video_support.h"

namespace {

using namespace machinetest;

class DacTest : public PcTest {
  protected:
    void SetUp() override { machine::boot({}); }
};

TEST_F(DacTest, ComponentsStepThroughEntriesAndReadBack) {
    pc::outp(0x3C8, 0xFE);
    const uint8_t written[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (uint8_t value : written) {
        pc::outp(0x3C9, value);
    }
    EXPECT_EQ(pc::inp(0x3C8), 0x01); // FEh, FFh, then 00h: the index wraps
    pc::outp(0x3C7, 0xFE);
    for (uint8_t value : written) {
        EXPECT_EQ(pc::inp(0x3C9), value);
    }
}

TEST_F(DacTest, ComponentsKeepSixBits) {
    setDacEntry(7, 0xFF, 0x40, 0x3F);
    pc::outp(0x3C7, 7);
    EXPECT_EQ(pc::inp(0x3C9), 0x3F);
    // 0xFF and 0x40 keep only their low six bits, which gives 3Fh and 00h.
    EXPECT_EQ(pc::inp(0x3C9), 0x00);
    EXPECT_EQ(pc::inp(0x3C9), 0x3F);
}

TEST_F(DacTest, AWriteIndexStartsAtRed) {
    pc::outp(0x3C8, 3);
    pc::outp(0x3C9, 10); // red of entry 3, then start over
    pc::outp(0x3C8, 4);
    pc::outp(0x3C9, 20);
    pc::outp(0x3C9, 21);
    pc::outp(0x3C9, 22);
    pc::outp(0x3C7, 4);
    EXPECT_EQ(pc::inp(0x3C9), 20);
    EXPECT_EQ(pc::inp(0x3C9), 21);
    EXPECT_EQ(pc::inp(0x3C9), 22);
}

} // namespace
