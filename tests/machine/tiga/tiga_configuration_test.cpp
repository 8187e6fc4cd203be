// The board's configurations (the 110-byte record of each graphics mode) and its
// memory allocator, through the requests the program sends.
#include "machine/tiga/tiga_support.h"

namespace {

using namespace machinetest;

class TigaConfigurationTest : public TigaTest {
  protected:
    // Typed request 7E04h fills the 110-byte reply buffer with the current configuration record.
    std::array<uint8_t, 110> record() const {
        std::array<uint8_t, 110> bytes{};
        typed(TypedBuffers, 0x7E04, {replyBuffer(bytes.data(), 110)});
        return bytes;
    }
    // The low word comes from offset and the high word from offset + 2. For example, words 1400h
    // and 0 give the pitch 5120.
    static uint32_t longAt(const std::array<uint8_t, 110>& bytes, size_t offset) {
        return uint32_t(word(bytes.data(), offset)) | uint32_t(word(bytes.data(), offset + 2))
                                                          << 16;
    }
};

TEST_F(TigaConfigurationTest, RecordsDescribeEveryMode) {
    struct Case {
        uint16_t width, height, pixelSize;
        uint32_t pitch;
        uint16_t paletteEntries;
    };
    // The pitch is in bits: 640 × 8 = 5120, 1024 × 8 = 8192, 640 × 16 = 10240, 512 × 32 = 4000h.
    // Only the 8-bit modes have palette entries.
    const Case cases[] = {
        {640, 480, 8, 5120, 256}, {800, 600, 8, 6400, 256},  {1024, 768, 8, 8192, 256},
        {640, 480, 16, 10240, 0}, {512, 480, 32, 0x4000, 0},
    };
    bootTiga();
    EXPECT_EQ(word(record().data(), 0x38), 640) << "mode 0 is current from the start";
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        const Case& c = cases[index];
        ASSERT_TRUE(selectConfiguration(int(index)));
        typed(TypedRequest, 0x7E10, {immediate32(1)});
        const auto bytes = record();
        // Offset 0Eh holds the number of configurations, 5 here.
        EXPECT_EQ(word(bytes.data(), 0x0E), std::size(cases));
        EXPECT_EQ(longAt(bytes, 0x32), c.pitch);
        EXPECT_EQ(word(bytes.data(), 0x36), c.height);
        EXPECT_EQ(word(bytes.data(), 0x38), c.width);
        EXPECT_EQ(word(bytes.data(), 0x3E), c.pixelSize);
        EXPECT_EQ(word(bytes.data(), 0x46), c.paletteEntries);
        EXPECT_EQ(word(bytes.data(), 0x4C), 1);
        machine::Frame frame;
        ASSERT_TRUE(machine::scanout(frame));
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
    }
    // Index 4 was the last one selected, so a refused index must leave its width of 512 in force.
    EXPECT_FALSE(selectConfiguration(5));
    EXPECT_FALSE(selectConfiguration(0xFFFF));
    EXPECT_EQ(word(record().data(), 0x38), 512) << "a refused index changes nothing";
}

TEST_F(TigaConfigurationTest, SelectingAModeClearsTheScreenAndTheClip) {
    bootTiga();
    setColour(9);
    // The screen is filled across its whole size, and 1023,767 changes only if selecting the mode
    // dropped this 5 × 5 clip.
    setClip(5, 5, 0, 0);
    ASSERT_TRUE(selectConfiguration(2));
    EXPECT_EQ(pixel(0, 0, 1024), 0);
    fillRect(1024, 768, 0, 0);
    EXPECT_EQ(pixel(1023, 767, 1024), 9);
    ASSERT_TRUE(selectConfiguration(2));
    EXPECT_EQ(pixel(1023, 767, 1024), 0);
}

TEST_F(TigaConfigurationTest, AllocatorHandsOutBoardMemoryAboveTheScreenUntilFull) {
    bootTiga();
    // The 2 MB frame buffer in bits is 2 × 1024 × 1024 × 8 = 16777216. Allocated addresses are bit
    // addresses too.
    const uint32_t frameBufferEnd = 2 * 1024 * 1024 * 8; // a bit address
    const uint32_t lineBuffer = allocate(1024);
    const uint32_t workArea = allocate(20000);
    EXPECT_GE(lineBuffer, frameBufferEnd);
    // The sizes asked for are in bytes, so 1024 bytes span 8192 bits.
    EXPECT_GE(workArea, lineBuffer + 1024 * 8);
    EXPECT_EQ(lineBuffer % 8, 0u);
    EXPECT_EQ(workArea % 8, 0u);
    // What is stored there comes back, and does not reach the screen.
    putBoardBytes(workArea, {1, 2, 3});
    EXPECT_EQ(boardBytes(workArea, 3), (std::vector<uint8_t>{1, 2, 3}));

    // A zero size, an overflowing size and a size above the board all return 0, the failure value.
    EXPECT_EQ(allocate(0), 0u);
    EXPECT_EQ(allocate(0xFFFFFFFF), 0u);
    EXPECT_EQ(allocate(3 * 1024 * 1024), 0u) << "more than the board has";
    uint32_t last = 0;
    int granted = 0;
    // The guard of 16 ends the loop if the allocator never refuses.
    while (uint32_t address = allocate(256 * 1024)) {
        last = address;
        ++granted;
        ASSERT_LT(granted, 16);
    }
    // The heap holds eight blocks of 256 KB, but the 1024 + 20000 bytes taken above leave room for
    // only seven.
    EXPECT_EQ(granted, 7) << "2 MB of heap less the first two blocks";
    EXPECT_NE(last, 0u);
    EXPECT_EQ(allocate(256 * 1024), 0u);
    const uint32_t small = allocate(1024);
    EXPECT_NE(small, 0u) << "what is left still serves smaller blocks";
    putBoardBytes(small, std::vector<uint8_t>(1024, 0x5A));
    // The last byte, number 1023, is at small + 1023 × 8 bits.
    EXPECT_EQ(boardBytes(small + 1023 * 8, 1)[0], 0x5A);
}

} // namespace
