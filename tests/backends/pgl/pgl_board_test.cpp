// The back-end's transport and host-port blocks against the emulated PGL board: long
// writes through both protocols arrive in order, odd queue positions keep their other
// byte, replies are read in parts and around the ring's end, the wait of an empty
// packet, the give-up on a board that stops consuming, pixel blocks checked in the
// board's frame buffer, and block reads and saved areas on every board type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backends/pgl/pgl_backend.h"
#include "backends/pgl/pgl_give_up.h"
#include "backends/pgl/pgl_state.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/pgl/pgl_board.h"
#include "support/captured_stdout.h"
#include "support/screen_startup.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One parameter of the suites: the name that becomes the test name's suffix, the board type passed
// as config.pglBoard and the interface passed as config.pglInterface.
struct Board {
    const char* name;
    int type;
    machine::PglInterface interface;
};

const Board sharedMemoryBoard{"SharedMemory", 2, machine::PglInterface::Queues};
const Board hostQueueBoard{"HostQueues", 15, machine::PglInterface::Queues};
const Board sharedType14{"Type14Shared", 14, machine::PglInterface::SharedMemory};

// A PC with the board, the back-end filled and initialised as the program does it.
class PglBoardTest : public ::testing::TestWithParam<Board> {
  protected:
    void SetUp() override { startOn(GetParam()); }
    // Undoes the shared state a test may change: consuming is switched back on after the give-up
    // test, the back-end's transport returns to its default and the PC is powered off, so the next
    // parameter starts from a fresh boot.
    void TearDown() override {
        machine::pgl::setConsuming(true);
        pgl::transport = pgl::Transport{};
        machine::powerOff();
    }

    // Startup output is captured and thrown away. A nonzero result records a fatal failure, so the
    // test body does not run.
    void startOn(const Board& board) {
        machine::Config config;
        config.display = machine::DisplayKind::Pgl;
        config.pglBoard = board.type;
        config.pglInterface = board.interface;
        CapturedStdout captured;
        const int result = startPglScreen(config);
        captured.text();
        ASSERT_EQ(result, 0);
    }

    // The frame buffer is addressed as rows of 1024 bytes with one byte per pixel, so (x, y) is
    // byte y * 1024 + x. For example, (3, 2) is byte 2051.
    static uint8_t pixel(int x, int y) {
        return machine::pgl::board().frameBuffer[size_t(y) * 1024 + size_t(x)];
    }
    static void setPixel(int x, int y, uint8_t value) {
        machine::pgl::board().frameBuffer[size_t(y) * 1024 + size_t(x)] = value;
    }
    static Bytes row(int y, int x0, int x1) {
        Bytes pixels;
        for (int x = x0; x <= x1; ++x) {
            pixels.push_back(pixel(x, y));
        }
        return pixels;
    }
    // The transport counts as shared memory when its write function is sharedMemoryWrite.
    // queuedBytes and replyReadIndex then read the window segment instead of the host port.
    static bool sharedMemory() { return pgl::transport.write == pgl::sharedMemoryWrite; }
    static uint16_t queuedBytes() {
        if (sharedMemory()) {
            return pc::peekb(pgl::transport.windowSegment, pgl::windowQueueCount);
        }
        // Board words are read through the host port, which is saved before and restored after.
        // The count is masked to queueSize, which needs a power-of-two size: with write 3, read
        // 0xFFFE and a size of 0x1000, the result is 5.
        pgl::saveHostPort();
        const uint16_t read = pgl::readBoardWord(pgl::boardReadIndexLow);
        const uint16_t write = pgl::readBoardWord(pgl::hostWriteIndexLow);
        pgl::restoreHostPort();
        return uint16_t((write - read) & (pgl::transport.queueSize - 1));
    }
    static int replyReadIndex() {
        if (sharedMemory()) {
            return pc::peekb(pgl::transport.windowSegment, pgl::windowReplyReadIndex);
        }
        pgl::saveHostPort();
        // The index is taken modulo 256, as the reply ring is treated throughout these tests.
        const int index = pgl::readBoardWord(pgl::hostReplyReadIndexLow) % 256;
        pgl::restoreHostPort();
        return index;
    }
};

TEST_P(PglBoardTest, AWriteLongerThanTheFreeSpaceArrivesInOrder) {
    // Six rows of 640 pixels: far more than the window's 255 bytes or a quarter of the
    // host-port queue, in one call per row.
    Bytes pixels(640 * 6);
    // Each byte mixes its position with its row, so a row that arrives twice, out of order or
    // shifted would not match.
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(i * 7 + i / 640);
    }
    // One call sends all six rows. syncDevice waits for the board to take them before the frame
    // buffer is checked.
    pgl::writeRows(0, 10, 640, 6, pixels.data());
    pgl::syncDevice();
    for (int y = 0; y < 6; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(row(10 + y, 0, 639),
                  Bytes(pixels.begin() + y * 640, pixels.begin() + (y + 1) * 640));
    }
}

TEST_P(PglBoardTest, SyncSendsAnEmptyPacketAndWaitsTillTheQueueIsEmpty) {
    pgl::sendPaletteEntry(7, 1, 2, 3);
    pgl::syncDevice();
    EXPECT_EQ(queuedBytes(), 0);
    EXPECT_EQ(machine::pgl::paletteColour(7), (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST_P(PglBoardTest, AReplyOfTenBytesIsReadInPartsAndAroundTheRingsEnd) {
    for (int x = 0; x < 10; ++x) {
        setPixel(x, 0, uint8_t(0x30 + x));
    }
    // The reads come from the top scan line, whose first ten pixels were just set to 0x30 through
    // 0x39.
    const int16_t top = screenMaxY;
    // Rows of up to 10 bytes bring the ring's read index to 250.
    Bytes row10(10);
    // Each read is at most 10 bytes and never goes past 250. From index 244, (250 - 244 + 256) %
    // 256 = 6 bytes are read, and the loop stops only when the index lands exactly on 250.
    for (int index = replyReadIndex(); index != 250; index = replyReadIndex()) {
        const int count = std::min(10, (250 - index + 256) % 256);
        pgl::sendReadBlock(0, top, int16_t(count - 1), top, row10.data());
    }
    EXPECT_EQ(row10, (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}));

    // The next reply runs from 250 over the end of the ring.
    pgl::readReply(row10.data(), 0); // nothing asked, nothing read
    // The packet names x from 0 to 9 on the top row, as the loop's reads did. The type 2 board is
    // sent only its first 9 bytes.
    const uint8_t packet[] = {
        0xDA, 0, 0, uint8_t(top), uint8_t(top >> 8), 9, 0, uint8_t(top), uint8_t(top >> 8), 8, 0};
    pgl::sendData(packet, GetParam().type == 2 ? 9 : 11);
    pgl::syncDevice();
    uint8_t reply[10] = {};
    // The reply is read through the transport in two parts: 4 bytes, then a request for 10 that
    // returns the 6 that remain, so length reports the bytes actually read. Starting at 250, the
    // ten bytes wrap and leave the index at (250 + 10) % 256 = 4.
    pgl::descriptor.data = reply;
    pgl::descriptor.length = 4;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 4);
    pgl::descriptor.data = reply + 4;
    pgl::descriptor.length = 10;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 6);
    // The descriptor is pointed back at packetBuffer so that it no longer refers to the local
    // reply array.
    pgl::descriptor.data = pgl::packetBuffer;
    EXPECT_EQ(replyReadIndex(), 4);
    EXPECT_EQ(Bytes(reply, reply + 10),
              (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}));
}

// With the board no longer consuming, eight rows of 640 bytes cannot all be delivered, and
// expectGiveUp checks that the back-end gives up.
TEST_P(PglBoardTest, ABoardThatStopsConsumingEndsTheRun) {
    machine::pgl::setConsuming(false);
    Bytes pixels(640 * 8, 1);
    expectGiveUp([&] { pgl::writeRows(0, 0, 640, 8, pixels.data()); });
}

TEST_P(PglBoardTest, ShapesAndTextReachTheScreen) {
    GraphicsDriver& d = *graphicsDriver;
    d.setColour(200);
    d.fillRect(10, 20, 5, 3);
    d.drawText(100, 50, -1, "A");
    d.waitIdle();
    // A 5 x 3 rectangle at (10, 20) covers x 10 to 14 and y 20 to 22. The checked row has 0 on
    // either side, and (12, 23), just below, stays 0.
    EXPECT_EQ(row(20, 9, 15), (Bytes{0, 200, 200, 200, 200, 200, 0}));
    EXPECT_EQ(pixel(12, 22), 200);
    EXPECT_EQ(pixel(12, 23), 0);
    // Only some ink inside the 8 x 12 cell at (100, 50) is required, not the glyph's exact pixels.
    bool inked = false;
    for (int y = 50; y < 62; ++y) {
        for (int x = 100; x < 108; ++x) {
            inked = inked || pixel(x, y) == 200;
        }
    }
    EXPECT_TRUE(inked);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PglBoardTest,
                         ::testing::Values(sharedMemoryBoard, hostQueueBoard, sharedType14),
                         [](const auto& info) { return std::string(info.param.name); });

class PglHostQueueBoardTest : public PglBoardTest {};

TEST_P(PglHostQueueBoardTest, AnOddQueuePositionKeepsTheOtherByteOfItsWord) {
    pgl::syncDevice(); // the queue position is now odd or even; make it odd
    // The position is the port word minus commandQueueLow, divided by 8. When that is even, one
    // pixel packet shifts it, so the palette packets start at an odd position.
    if ((uint16_t(pc::inpw(pgl::transport.hostPortBase) - pgl::commandQueueLow) / 8) % 2 == 0) {
        pgl::sendPixel();
    }
    pgl::sendPaletteEntry(7, 1, 2, 3);
    pgl::sendPaletteEntry(8, 4, 5, 6);
    pgl::syncDevice();
    EXPECT_EQ(machine::pgl::paletteColour(7), (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(machine::pgl::paletteColour(8), (std::array<uint8_t, 3>{4, 5, 6}));
}

TEST_P(PglHostQueueBoardTest, PutBlockEdgesInBoardMemory) {
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            setPixel(x, y, 0xEE);
        }
    }
    const uint8_t four[4] = {1, 2, 3, 4};
    // Four bytes put at x 3 to 6 leave x 2 and x 7 at 0xEE.
    pgl::hostPutBlock(3, 0, 6, 0, four);
    EXPECT_EQ(row(0, 2, 7), (Bytes{0xEE, 1, 2, 3, 4, 0xEE}));

    const uint8_t six[6] = {11, 12, 13, 14, 15, 16};
    // The block spans x -2 to 3. The two bytes left of the screen are dropped, so x 0 to 3 get 13
    // to 16 and x 4 keeps 0xEE.
    pgl::hostPutBlock(-2, 1, 3, 1, six);
    EXPECT_EQ(row(1, 0, 4), (Bytes{13, 14, 15, 16, 0xEE}));

    // A row one below screenMaxY lands nowhere on screen, so the bottom row still reads 0.
    pgl::hostPutBlock(0, int16_t(screenMaxY + 1), 3, int16_t(screenMaxY + 1), four);
    EXPECT_EQ(row(screenMaxY, 0, 3), Bytes(4, 0));

    // With transparency on, the zero bytes are skipped and only the 5 lands.
    blockTransparency.transparency = 1;
    const uint8_t words[4] = {0x05, 0x00, 0x00, 0x00};
    pgl::hostPutBlock(0, 2, 3, 2, words);
    EXPECT_EQ(row(2, 0, 3), (Bytes{0x05, 0xEE, 0xEE, 0xEE}));
    blockTransparency.transparency = 0;

    uint8_t buffer[5] = {0x77, 0x77, 0x77, 0x77, 0x77};
    // A read of x 0 to 4 fills exactly five bytes: 0xEE at x 0 to 2, then the 1 and 2 put at x 3
    // and 4.
    pgl::hostGetBlock(0, 0, 4, 0, buffer);
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{0xEE, 0xEE, 0xEE, 1, 2}));

    // The queue's write position survived: packets still arrive.
    graphicsDriver->setColour(9);
    graphicsDriver->plotPixel(30, 30);
    graphicsDriver->waitIdle();
    EXPECT_EQ(pixel(30, 30), 9);
}

TEST_P(PglHostQueueBoardTest, PointerPositionInBoardMemory) {
    // Both words for each axis must hold the clamped position: x limited to screenMaxX, and y
    // equal to screenMaxY.
    graphicsDriver->movePointer(700, 10000);
    pgl::saveHostPort();
    EXPECT_EQ(pgl::readBoardWord(0xDEE0), std::min<int>(700, screenMaxX));
    EXPECT_EQ(pgl::readBoardWord(0xDEF0), screenMaxY);
    EXPECT_EQ(pgl::readBoardWord(0xDF00), std::min<int>(700, screenMaxX));
    EXPECT_EQ(pgl::readBoardWord(0xDF10), screenMaxY);
    pgl::restoreHostPort();
}

// What the slots read and move on every board type, whether the pixels go as packets or
// through the host port.
class PglEveryBoardTest : public PglBoardTest {
  protected:
    // Each pixel's value comes from its coordinates and wraps at 256, so a read off by one column
    // or row shows different bytes. For example, shade(303, 253) = 17708 % 256 = 44.
    static uint8_t shade(int x, int y) { return uint8_t(x * 5 + y * 64 + 1); }
    static void shadeScreen(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                setPixel(x, y, shade(x, y));
            }
        }
    }
};

TEST_P(PglEveryBoardTest, ABlockReadTakesExactlyTheRectangleAskedFor) {
    shadeScreen(290, 240, 330, 270);
    struct Case {
        int16_t x, y, width, height;
    };
    // The cases mix odd and even x, widths from 1 to 41 and heights from 1 to 5, all inside the
    // shaded area. The extra 0x77 byte must survive, so nothing may be written past width *
    // height.
    const Case cases[] = {
        {303, 253, 13, 5}, {303, 253, 1, 3},  {304, 253, 1, 3}, {303, 250, 2, 2},  {304, 250, 3, 2},
        {301, 260, 14, 4}, {300, 260, 14, 4}, {305, 241, 8, 1}, {290, 241, 41, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        Bytes buffer(size_t(c.width * c.height + 1), 0x77);
        graphicsDriver->readBlock(c.x, c.y, c.width, c.height, buffer.data());
        Bytes expected;
        for (int y = c.y; y < c.y + c.height; ++y) {
            for (int x = c.x; x < c.x + c.width; ++x) {
                expected.push_back(shade(x, y));
            }
        }
        expected.push_back(0x77);
        EXPECT_EQ(buffer, expected);
    }
}

// A box pushed and popped elsewhere, as "push box" and "pop box" move one.
TEST_P(PglEveryBoardTest, ASavedAreaComesBackWhereItIsRestored) {
    shadeScreen(100, 100, 120, 110);
    GraphicsDriver& d = *graphicsDriver;
    // A 7 x 4 block saved at (103, 101) is restored at (301, 203). The checked rows, 202 to 207
    // and x 300 to 308, include a border of 0 around it, which shows that nothing spills.
    d.saveArea(103, 101, 7, 4);
    d.restoreArea(301, 203, 7, 4);
    for (int r = -1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        Bytes expected = {0};
        for (int k = 0; k < 7; ++k) {
            expected.push_back(r < 0 || r == 4 ? 0 : shade(103 + k, 101 + r));
        }
        expected.push_back(0);
        EXPECT_EQ(row(203 + r, 300, 308), expected);
    }
    // The place it came from is as it was.
    for (int x = 103; x < 110; ++x) {
        EXPECT_EQ(pixel(x, 101), shade(x, 101)) << x;
    }
}

// Every listed board type runs the slot tests, with type 14 both over shared memory and over
// queues.
INSTANTIATE_TEST_SUITE_P(
    Boards, PglEveryBoardTest,
    ::testing::Values(sharedMemoryBoard, Board{"Type6", 6, machine::PglInterface::Queues},
                      sharedType14, Board{"Type14Queues", 14, machine::PglInterface::Queues},
                      hostQueueBoard, Board{"Type16", 16, machine::PglInterface::Queues},
                      Board{"Type17", 17, machine::PglInterface::Queues}),
    [](const auto& info) { return std::string(info.param.name); });

// Only boards on the queue interface run the host-port tests.
INSTANTIATE_TEST_SUITE_P(
    Boards, PglHostQueueBoardTest,
    ::testing::Values(hostQueueBoard, Board{"Type17", 17, machine::PglInterface::Queues},
                      Board{"Type14Queues", 14, machine::PglInterface::Queues}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
