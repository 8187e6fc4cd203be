/*
 * Tests the DOS character device that the board driver exposes, and what it answers for each board
 * type. The parameterised test opens the device and checks its IOCTL device word and output
 * status. It then fetches records with 4402h and sends requests with 4403h; the first byte of each
 * buffer is the request code, and the answer fills the bytes after it. Mode records are walked
 * until one reads negative, and screen query 32 is compared with the table row. Further tests
 * cover type 17 refresh rates, short buffers, unknown codes, device naming and a display without a
 * board.
 */
#include "machine/pgl/pgl_support.h"

namespace {

using machinetest::Bytes;
using machinetest::operator+;
using machinetest::PglTest;

// One row per board type and interface, holding every answer the device should give for it.
struct BoardCase {
    int type;
    machine::PglInterface interface;
    uint8_t interfaceAnswer; // request 18h FFh: 0 host-port queues, 1 shared memory
    bool queueSize;          // request 19h answered with 4096
    // modes counts the mode records that come back before the first negative one.
    int modes;
    int width, height, bitsPerPixel, pages; // query 32
};

// Type 14 appears twice because its interface answer and queue size depend on the interface it
// boots with.
const BoardCase boardCases[] = {
    {2, machine::PglInterface::Queues, 1, false, 1, 640, 480, 8, 1},
    {6, machine::PglInterface::Queues, 1, false, 1, 640, 480, 8, 1},
    {14, machine::PglInterface::Queues, 0, true, 1, 1024, 768, 8, 1},
    {14, machine::PglInterface::SharedMemory, 1, false, 1, 1024, 768, 8, 1},
    {15, machine::PglInterface::Queues, 0, true, 1, 1024, 768, 8, 1},
    {16, machine::PglInterface::Queues, 0, true, 1, 1024, 768, 8, 1},
    {17, machine::PglInterface::Queues, 0, true, 6, 640, 480, 8, 2},
};

class PglDevice : public PglTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(PglDevice, AnswersItsRequestsAsTheBoardTypeHasThem) {
    const BoardCase& board = GetParam();
    bootPgl(board.type, board.interface);
    const int handle = openDevice("cgb ");
    ASSERT_GE(handle, 5);

    pc::Regs regs;
    regs.bx = uint16_t(handle);
    // Bits 80h (character device) and 4000h (accepts IOCTL control strings) of the 4400h device
    // word must both be set.
    EXPECT_EQ(dos(0x4400, regs).dx & 0x4080, 0x4080);
    // 4407h returns FFh in AL when the device is ready for output.
    EXPECT_EQ(dos(0x4407, regs).al(), 0xFF);

    uint8_t boardRecord[37] = {0x03};
    ASSERT_TRUE(ioctl(0x4402, handle, boardRecord, 37));
    // The board type is the word 6 bytes into the answer, counted after the request code.
    EXPECT_EQ(word(boardRecord, 1 + 6), board.type);

    uint8_t addressRecord[21] = {0x04};
    ASSERT_TRUE(ioctl(0x4402, handle, addressRecord, 21));
    // Segment D000h matches the window at linear address D0000h that the hostile-stream test
    // leaves alone.
    EXPECT_EQ(word(addressRecord, 1 + 4), 0xD000);
    EXPECT_EQ(word(addressRecord, 1 + 6), 0x210);

    uint8_t interface[2] = {0x18, 0xFF};
    ASSERT_TRUE(ioctl(0x4403, handle, interface, 2));
    EXPECT_EQ(interface[1], board.interfaceAnswer);

    uint8_t queue[3] = {0x19, 0xFF, 0xFF};
    // The request succeeds only on types that answer 19h, so its result is compared directly with
    // queueSize.
    EXPECT_EQ(ioctl(0x4403, handle, queue, 3), board.queueSize);
    if (board.queueSize) {
        EXPECT_EQ(word(queue, 1), 4096);
    }

    int modes = 0;
    for (uint16_t number = 0; number < 40; ++number) {
        // The mode number goes little-endian into bytes 1 and 2, after request code 18h.
        uint8_t mode[51] = {0x18, uint8_t(number), uint8_t(number >> 8)};
        ASSERT_TRUE(ioctl(0x4402, handle, mode, 51));
        // The word at offset 5 of a mode record is its height; once it reads negative, the list
        // has ended.
        if (int16_t(word(mode, 3 + 2)) < 0) {
            // Past the last mode every word of the answer reads negative.
            EXPECT_LT(int16_t(word(mode, 1)), 0);
            EXPECT_LT(int16_t(word(mode, 3)), 0);
            break;
        }
        ++modes;
    }
    EXPECT_EQ(modes, board.modes);

    // Query 32 returns six bytes: width and height as little-endian words, then bits per pixel and
    // pages.
    sendAndWait(Bytes{0x51, 32});
    const Bytes screen = reply(6);
    ASSERT_EQ(screen.size(), 6u);
    EXPECT_EQ(word(screen.data(), 0), board.width);
    EXPECT_EQ(word(screen.data(), 2), board.height);
    EXPECT_EQ(screen[4], board.bitsPerPixel);
    EXPECT_EQ(screen[5], board.pages);
}

INSTANTIATE_TEST_SUITE_P(PglBoards, PglDevice, testing::ValuesIn(boardCases));

TEST_F(PglTest, TypeSeventeenListsItsModesWithRefreshRates) {
    bootPgl(17);
    const int handle = openDevice("cgb ");
    // Each row gives width, height, bits per pixel and refresh rate, read from the words at
    // offsets 3, 5, 7 and 9.
    const int expected[][4] = {{640, 480, 8, 60},  {800, 600, 8, 72}, {1024, 768, 8, 60},
                               {1024, 384, 8, 60}, {640, 480, 4, 60}, {512, 480, 32, 60}};
    for (uint16_t number = 0; number < 6; ++number) {
        uint8_t mode[51] = {0x18, uint8_t(number), 0};
        ASSERT_TRUE(ioctl(0x4402, handle, mode, 51));
        for (int field = 0; field < 4; ++field) {
            EXPECT_EQ(word(mode, 3 + 2 * size_t(field)), expected[number][field])
                << "mode " << number << " word " << field;
        }
    }
}

TEST_F(PglTest, RequestsThatDoNotFitTheirBufferAreRefusedUntouched) {
    bootPgl(15);
    const int handle = openDevice("cgb");
    uint8_t shortRecord[37] = {0x03};
    std::memset(shortRecord + 1, 0xAA, 36);
    // The board record needs 37 bytes, so a 36-byte buffer is refused, and the loop confirms that
    // none of its bytes were written.
    EXPECT_FALSE(ioctl(0x4402, handle, shortRecord, 36));
    EXPECT_EQ(shortRecord[0], 0x03);
    for (size_t i = 1; i < 37; ++i) {
        ASSERT_EQ(shortRecord[i], 0xAA) << i;
    }
    uint8_t shortMode[50] = {0x18};
    // Mode records likewise need the full 51 bytes.
    EXPECT_FALSE(ioctl(0x4402, handle, shortMode, 50));
    uint8_t unknown[4] = {0x42};
    // Request code 42h is known in neither direction.
    EXPECT_FALSE(ioctl(0x4402, handle, unknown, 4));
    EXPECT_FALSE(ioctl(0x4403, handle, unknown, 4));
}

TEST_F(PglTest, TheDeviceOpensUnderItsOwnNameOnly) {
    bootPgl(2, machine::PglInterface::Queues, "cgb1");
    // A board booted with the name cgb1 does not answer to cgb.
    EXPECT_EQ(openDevice("cgb "), -1);
    EXPECT_GE(openDevice("cgb1 "), 5);

    bootPgl(2);
    EXPECT_EQ(openDevice("cgb1 "), -1);
    // The default name also opens when written in upper case.
    EXPECT_GE(openDevice("CGB "), 5);
}

TEST_F(PglTest, OtherDisplaysHaveNoBoard) {
    machine::Config config;
    config.display = machine::DisplayKind::Vesa;
    machine::boot(config);
    EXPECT_EQ(openDevice("cgb "), -1);
    // On a board, 51h written here would be queued; without one, the byte simply stays.
    pc::pokeb(window, 0, 0x51);
    EXPECT_EQ(pc::peekb(window, 0), 0x51); // plain memory
    EXPECT_EQ(pc::inpw(port + 6), 0xFFFF); // nothing decodes the ports
}

} // namespace
