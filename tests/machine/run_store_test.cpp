// A string store (fillFar) goes to the card as one run; it must leave video memory
// and the memory around the window exactly as the same stores made one byte at a
// time would.
#include "machine/video/video_support.h"

#include <vector>

namespace {

using namespace machinetest;

struct RunCase {
    const char* name;
    int windowKb, granularityKb;
    uint16_t position; // window A, in granularity units
    bool chainFour;
    uint8_t mapMask;
    uint16_t offset;
    uint16_t count;
};

class RunStoreTest : public PcTest {
  protected:
    static void prepare(const RunCase& c) {
        machine::Config config;
        config.windowKb = c.windowKb;
        config.granularityKb = c.granularityKb;
        machine::boot(config);
        ASSERT_TRUE(setVesaMode(0x101));
        // A background that no store of the case's value can look like.
        for (uint32_t offset = 0; offset < uint32_t(c.windowKb) * 1024; ++offset) {
            pc::pokeb(0xA000, uint16_t(offset), uint8_t(offset * 3 + 1));
        }
        ASSERT_TRUE(setWindow(c.position));
        pc::outpw(0x3C4, uint16_t(c.mapMask << 8 | 0x02));
        pc::outpw(0x3C4, c.chainFour ? 0x0E04 : 0x0604);
    }

    // All of video memory, read packed through every window position, and the 64 KB
    // of the A000h segment, which reach past a small window into ordinary memory.
    static std::vector<uint8_t> snapshot(const RunCase& c) {
        pc::outpw(0x3C4, 0x0E04);
        std::vector<uint8_t> bytes;
        const uint32_t windowBytes = uint32_t(c.windowKb) * 1024;
        const uint16_t step = uint16_t(c.windowKb / c.granularityKb);
        for (uint16_t position = 0; setWindow(position); position = uint16_t(position + step)) {
            for (uint32_t offset = 0; offset < windowBytes; ++offset) {
                bytes.push_back(pc::peekb(0xA000, uint16_t(offset)));
            }
        }
        for (uint32_t offset = 0; offset < 0x10000; ++offset) {
            bytes.push_back(pc::peekb(0xA000, uint16_t(offset)));
        }
        return bytes;
    }
};

TEST_F(RunStoreTest, ARunStoreEqualsTheSameStoresByteByByte) {
    const RunCase cases[] = {
        {"packed", 64, 64, 0, true, 0x0F, 0x0100, 0x1000},
        {"packed, map mask ignored", 64, 64, 2, true, 0x05, 0x2000, 0x0300},
        {"planar, all planes", 64, 64, 0, false, 0x0F, 0x0010, 1000},
        {"planar, planes 0 and 2", 64, 64, 1, false, 0x05, 0x0103, 0x0800},
        {"planar, planes 1 and 3", 64, 4, 5, false, 0x0A, 0x0FFF, 0x0101},
        {"planar, plane 3 only", 64, 64, 0, false, 0x08, 0x0000, 0x0040},
        {"planar, no plane", 64, 64, 0, false, 0x00, 0x0000, 0x0040},
        {"packed across the end of a small window", 32, 32, 3, true, 0x0F, 0x7F00, 0x0200},
        {"planar across the end of a small window", 32, 4, 9, false, 0x07, 0x7FF0, 0x0030},
        {"packed, wrapping inside the segment", 64, 4, 3, true, 0x0F, 0xFFF0, 0x0020},
        {"planar, wrapping round the whole segment", 64, 64, 0, false, 0x09, 0xFFFF, 0xFFFF},
        {"planar, running off the end of video memory", 64, 4, 63, false, 0x0F, 0x0000, 0x2000},
        {"planar, partly off the end of video memory", 64, 4, 63, false, 0x06, 0x0F00, 0x0120},
        {"nothing", 64, 64, 0, false, 0x0F, 0x0100, 0},
    };
    constexpr uint8_t value = 0xC3;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        for (uint32_t i = 0; i < c.count; ++i) {
            pc::pokeb(0xA000, uint16_t(c.offset + i), value);
        }
        const std::vector<uint8_t> byteWise = snapshot(c);
        machine::powerOff();

        prepare(c);
        pc::fillFar(0xA000, c.offset, value, c.count);
        const std::vector<uint8_t> runWise = snapshot(c);
        machine::powerOff();

        ASSERT_EQ(byteWise.size(), runWise.size());
        size_t differences = 0;
        size_t first = 0;
        for (size_t i = 0; i < byteWise.size(); ++i) {
            if (byteWise[i] != runWise[i] && differences++ == 0) {
                first = i;
            }
        }
        EXPECT_EQ(differences, 0u) << "first at snapshot byte " << first;
    }
}

} // namespace
