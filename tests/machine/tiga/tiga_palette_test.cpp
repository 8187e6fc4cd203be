// The board's palette through the program's palette requests: one entry (3E29h via
// entry 76), a range (7E16h via entry 74), one entry read back (7E08h via entry 75)
// and the whole palette (7E1Dh via entry 73), with sizes that do not match.
#include "machine/tiga/tiga_support.h"

namespace {

using namespace machinetest;

class TigaPaletteTest : public TigaTest {
  protected:
    std::array<uint8_t, 4> entry(uint32_t index) const {
        std::array<uint8_t, 4> bytes;
        bytes.fill(0xEE);
        typed(PaletteReadEntry, 0x7E08,
              {immediate32(index), replyBuffer(&bytes[0], 1), replyBuffer(&bytes[1], 1),
               replyBuffer(&bytes[2], 1), replyBuffer(&bytes[3], 1)});
        return bytes;
    }
    void setEntry(uint32_t index, int red, int green, int blue) const {
        plain(0x3E29, {low(index), high(index), red, green, blue, 0}, PlainPalette);
    }
};

TEST_F(TigaPaletteTest, EntriesAreWrittenReadAndShown) {
    bootTiga();
    setEntry(7, 10, 200, 0xFF80); // a component sign-extended from its byte
    EXPECT_EQ(entry(7), (std::array<uint8_t, 4>{10, 200, 0x80, 0}));
    setEntry(256, 1, 2, 3);
    EXPECT_EQ(entry(256), (std::array<uint8_t, 4>{0xEE, 0xEE, 0xEE, 0xEE})) << "no such entry";
    EXPECT_EQ(entry(0), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    setColour(7);
    plain(0x3C10, {3, 4});
    machine::Frame frame;
    ASSERT_TRUE(machine::scanout(frame));
    EXPECT_EQ(pixelOf(frame, 3, 4), (Rgb{10, 200, 0x80}));
}

TEST_F(TigaPaletteTest, RangesStopAtTheDataAndThePalettesEnd) {
    bootTiga();
    const uint8_t data[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    typed(PaletteWriteRange, 0x7E16, {immediate32(3), immediate32(10), hostData(data, 12)});
    EXPECT_EQ(entry(11), (std::array<uint8_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(entry(12), (std::array<uint8_t, 4>{9, 10, 11, 12}));
    // A count beyond the data sent: only the whole entries that came are written.
    typed(PaletteWriteRange, 0x7E16, {immediate32(100), immediate32(20), hostData(data, 6)});
    EXPECT_EQ(entry(20), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(entry(21), (std::array<uint8_t, 4>{21, 21, 21, 0}));
    // A range that runs past entry 255 stops there.
    typed(PaletteWriteRange, 0x7E16, {immediate32(3), immediate32(254), hostData(data, 12)});
    EXPECT_EQ(entry(255), (std::array<uint8_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(entry(0), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    // The whole palette, into a buffer as large as the request says.
    std::vector<uint8_t> palette(256 * 4 + 4, 0xEE);
    typed(PaletteReadAll, 0x7E1D, {immediate16(256), replyBuffer(palette.data(), 256 * 4)});
    EXPECT_EQ(palette[10 * 4], 1);
    EXPECT_EQ(palette[255 * 4 + 3], 8);
    EXPECT_EQ(palette[256 * 4], 0xEE);
    // A buffer declared smaller than the palette size asked for gets only its size.
    std::fill(palette.begin(), palette.end(), uint8_t(0xEE));
    typed(PaletteReadAll, 0x7E1D, {immediate16(256), replyBuffer(palette.data(), 6)});
    EXPECT_EQ(palette[5], 1);
    EXPECT_EQ(palette[6], 0xEE);
}

} // namespace
