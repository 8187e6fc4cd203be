/*
 * Tests the board's host port. A bit address is loaded through the registers from port to port+3,
 * and words read or written at port+4 go to that address in board memory. The address then moves
 * on 16 bits per word while bits 1800h of the control word at port+6 are set. Tests cover string
 * transfers, clipping at the end of the frame buffer, disabled increment, byte-wide register
 * access and packets written into the queue area. The last test sends hostile packet streams and
 * checks that PC memory outside the board's window is never touched.
 */
#include "machine/pgl/pgl_support.h"

#include "machine/pc_state.h"

namespace {

using machinetest::Bytes;
using machinetest::operator+;
using machinetest::packet;
using machinetest::PglTest;

TEST_F(PglTest, WordStringsMoveRowsAndTheAddressMovesOn) {
    bootPgl(15);
    std::vector<uint16_t> words(512);
    for (size_t i = 0; i < words.size(); ++i) {
        // Word i holds bytes 2i and 2i+1, so the frame buffer should read 0, 1, 2 and so on,
        // wrapping at 256.
        words[i] = uint16_t(i * 2 | (i * 2 + 1) << 8);
    }
    // Bit address 3 * 8192 is byte 3072, the start of row 3 of the 1024-byte-wide frame buffer.
    setAddress(3 * 8192);
    pc::outpwString(port + 4, words.data(), uint32_t(words.size()));
    // 512 words advance the address by 512 * 16 = 8192 bits, to 32768; only the low 16 bits are
    // read back at port.
    EXPECT_EQ(pc::inpw(port), (3 * 8192 + 512 * 16) & 0xFFFF);
    EXPECT_EQ(pixel(0, 3), 0);
    EXPECT_EQ(pixel(1, 3), 1);
    // The last byte of the row is number 1023, whose low byte is FFh.
    EXPECT_EQ(pixel(1023, 3), 0xFF);

    std::vector<uint16_t> back(512, 0xEEEE);
    setAddress(3 * 8192);
    pc::inpwString(port + 4, back.data(), uint32_t(back.size()));
    EXPECT_EQ(back, words);
}

TEST_F(PglTest, AStringPastTheFrameBufferKeepsOnlyWhatLiesInside) {
    bootPgl(15);
    // This is the bit address of the last whole word: two bytes before the end, times 8 bits per
    // byte.
    const uint32_t lastWord = (machine::pgl::frameBufferBytes - 2) * 8;
    const std::vector<uint16_t> words{0x1111, 0x2222, 0x3333};
    setAddress(lastWord);
    pc::outpwString(port + 4, words.data(), 3);
    EXPECT_EQ(boardWord(lastWord), 0x1111);
    // The second and third words fall outside and are dropped, so the word after the last one
    // reads 0.
    EXPECT_EQ(boardWord(lastWord + 16), 0);
    // Far beyond any memory: reads 0, keeps nothing.
    setBoardWord(0x40000000, 0x5555);
    EXPECT_EQ(boardWord(0x40000000), 0);
}

TEST_F(PglTest, WithoutIncrementEveryWordGoesToOneAddress) {
    bootPgl(15);
    // Clearing the control word turns off the address increment.
    pc::outpw(port + 6, 0x0000);
    const std::vector<uint16_t> words{0x0101, 0x0202, 0x0303};
    setAddress(0);
    pc::outpwString(port + 4, words.data(), 3);
    // The address is still 0 after three words.
    EXPECT_EQ(pc::inpw(port), 0);
    // Writing 1800h restores the increment before the board is read back.
    pc::outpw(port + 6, 0x1800);
    // Each word overwrote the same place, so only the last one remains.
    EXPECT_EQ(boardWord(0), 0x0303);
    EXPECT_EQ(boardWord(16), 0);
}

TEST_F(PglTest, RegistersTakeBytesAndWords) {
    bootPgl(17);
    EXPECT_EQ(pc::inpw(port + 6) & 0x1800, 0x1800); // increments from power-up
    pc::outp(port, 0x20);
    pc::outp(port + 1, 0x00);
    pc::outpw(port + 2, 0);
    // Bit address 20h is byte 4, which the check below reads as pixel (4, 0).
    pc::outp(port + 4, 0x44); // the low byte of the word at 20h, no increment yet
    pc::outp(port + 5, 0x55); // the high byte, then on to the next word
    // The high-byte write completes the word and moves the address 16 bits on, to 30h.
    EXPECT_EQ(pc::inpw(port), 0x30);
    EXPECT_EQ(pixel(4, 0), 0x44);
    EXPECT_EQ(pixel(5, 0), 0x55);
}

TEST_F(PglTest, WholeWordsIntoTheQueueAreaCarryPackets) {
    bootPgl(17);
    // The trailing 00h is an empty packet that pads the 9-byte line out to 5 whole words.
    const Bytes line = packet(0xFF, {0, 0, 7, 0}) + Bytes{0x00}; // 10 bytes: 5 words
    std::vector<uint16_t> words(5);
    std::memcpy(words.data(), line.data(), 10);
    setAddress(0xFFFF5C00);
    pc::outpwString(port + 4, words.data(), 5);
    // Setting the write index to 10 lets the board run the 10 bytes just placed at FFFF5C00.
    setBoardWord(0xFFFFDFC0, 10);
    // The read index follows to 10, and the line covers columns 0 to 7 of screen row 479.
    EXPECT_EQ(boardWord(0xFFFFDFD0), 10);
    EXPECT_EQ(row(479, 0, 8, 255), "########.");
}

// Streams that lie about their sizes and positions: whatever they do to the board, the
// PC's memory outside the board's window stays as it was.
TEST_F(PglTest, HostileStreamsStayInsideTheBoard) {
    for (const int type : {2, 16, 17}) {
        bootPgl(type);
        auto& memory = machine::pcState().memory;
        // Every byte of PC memory gets a known pattern so that any stray write shows.
        for (size_t i = 0; i < memory.size(); ++i) {
            memory[i] = uint8_t(i * 7);
        }
        const std::vector<uint8_t> before = memory;
        // Extreme 16-bit coordinates and sizes go into every drawing, copy, save, pointer and
        // pixel-row packet below.
        const int low = -32768, high = 32767;
        const Bytes stream =
            Bytes{0xE9, 1} + packet(0x10, {high, low}) + packet(0x35, {high, high}) +
            packet(0x38, {high}) + packet(0x39, {high, high}) + packet(0x10, {low, high}) +
            Bytes{0xC0, 0x08} + packet(0xFF, {low, low, high, high}) +
            packet(0xB5, {high, low, high, low}) + packet(0xDF, {low, low, high, high, high, low}) +
            packet(0xF1, {low, low, high, high, high, high, low, 1}) +
            packet(0xF5, {low, low, high, high}) + Bytes{0xF6, 0xF6} + Bytes{0xF6} +
            Bytes{0x57, 0xFF, 0xFF} + Bytes(768, 1) + packet(0x88, {}) + Bytes{0xFF} +
            Bytes{0x51, 0xFF, 0x53, 0xFF} + packet(0x4E, {high, high}) + Bytes{0xFF, 0xFF} +
            packet(0xE3, {low, high}) + packet(0xDA, {low, low, high, high}) + Bytes{0xFF, 0xFF} +
            Bytes{0xE2, 0x03, 0xFF, 0xFF} + Bytes(2 * 32 * 255, 0x5A) +
            packet(0xDB, {low, 0, high, 0}) + Bytes{8, 0} + Bytes(65536, 3);
        send(stream);
        // Five idles give the board time to work through the long stream.
        for (int i = 0; i < 5; ++i) {
            pc::idle();
        }
        machine::Frame frame;
        // A scanout also runs, so that composing the picture and pointer is covered too.
        machine::scanout(frame);
        const uint32_t windowStart = 0xD0000;
        for (size_t i = 0; i < memory.size(); ++i) {
            // Only the board's own window is allowed to change.
            if (i >= windowStart && i < windowStart + machine::pgl::windowBytes) {
                continue;
            }
            ASSERT_EQ(memory[i], before[i]) << "type " << type << " at " << std::hex << i;
        }
    }
}

} // namespace
