/*
 * Tests the byte queues that carry drawing packets from the PC to the board and carry replies
 * back. These are the window queue, whose count is the byte at window offset 331h, the 4096-byte
 * queue in board memory with index words at FFFFDFC0 and FFFFDFD0, and the reply rings. Each test
 * boots a board type, sends bytes, lets the firmware run with pc::idle or sendAndWait, then checks
 * indices, counts or pixels. setConsuming(false) holds the board back so queued bytes can be
 * counted before they are drawn.
 */
#include "machine/pgl/pgl_support.h"
#include "support/pgl_query_replies.h"

namespace {

using machinetest::Bytes;
using machinetest::operator+;
using machinetest::packet;
using machinetest::PglTest;

// A horizontal line on device row 10 (screen row 469 of 480, 757 of 768) from x 20 to 29.
Bytes lineOnRowTen() {
    // Opcode FFh and four words make a 9-byte packet, which is why the counts below read 9.
    return packet(0xFF, {20, 10, 29, 10});
}

TEST_F(PglTest, WindowBytesEnterTheQueueAndTheCountShowsThem) {
    bootPgl(2);
    const Bytes line = lineOnRowTen();
    for (size_t i = 0; i < line.size(); ++i) {
        pc::pokeb(window, uint16_t(i), line[i]);
    }
    machine::pgl::setConsuming(false);
    // With the board held back, all 9 poked bytes stay queued and nothing is drawn yet.
    EXPECT_EQ(pc::peekb(window, 0x331), 9);
    EXPECT_EQ(pixel(20, 469), 0);
    machine::pgl::setConsuming(true);
    // Turning consumption back on drains the queue at once: the count drops to 0, columns 20 to 29
    // hold colour 255, and columns 19 and 30 stay clear.
    EXPECT_EQ(pc::peekb(window, 0x331), 0);
    EXPECT_EQ(row(469, 19, 30, 255), ".##########.");
}

TEST_F(PglTest, WindowQueueHoldsAtMost255Bytes) {
    bootPgl(6);
    machine::pgl::setConsuming(false);
    pc::fillFar(window, 0, 0x00, 256); // string stores reach the queue too
    // 256 stores into a queue capped at 255 leave the count at 255.
    EXPECT_EQ(pc::peekb(window, 0x331), 255);
    machine::pgl::setConsuming(true);
    pc::idle();
    EXPECT_EQ(pc::peekb(window, 0x331), 0);
}

TEST_F(PglTest, AWindowBatchSplitInsideAPacketKeepsItsFirstPart) {
    bootPgl(2);
    const Bytes line = lineOnRowTen();
    // The first 4 bytes end inside the second word, so the board must hold the partial packet
    // rather than draw it or drop it.
    sendThroughWindow(Bytes(line.begin(), line.begin() + 4));
    pc::idle();
    EXPECT_EQ(pixel(20, 469), 0);
    sendThroughWindow(Bytes(line.begin() + 4, line.end()));
    pc::idle();
    EXPECT_EQ(row(469, 19, 30, 255), ".##########.");
}

TEST_F(PglTest, AStreamLongerThanTheWindowQueueArrivesInOrder) {
    bootPgl(2);
    Bytes stream;
    for (int x = 0; x < 100; ++x) {
        // Each step sets colour x+1 with 06h, moves to (x, 0) and plots with 08h, 8 bytes in all.
        // So 100 steps give 800 bytes, more than three times the 255-byte window queue.
        stream = stream + Bytes{0x06, uint8_t(x + 1)} + packet(0x10, {x, 0}) + Bytes{0x08};
    }
    sendAndWait(stream);
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(pixel(x, 479), x + 1) << x;
    }
}

TEST_F(PglTest, QueueBytesRunFromTheReadIndexToTheHostWriteIndex) {
    bootPgl(15);
    sendThroughQueue(lineOnRowTen());
    // One 9-byte packet leaves the word at FFFFDFC0 at 9.
    EXPECT_EQ(boardWord(0xFFFFDFC0), 9);
    EXPECT_EQ(boardWord(0xFFFFDFD0), 9); // reading it let the firmware run
    EXPECT_EQ(row(757, 19, 30, 255), ".##########.");
}

TEST_F(PglTest, AQueueWriteWrapsAtTheEndOfTheQueue) {
    bootPgl(17);
    // 4090 empty packets bring both indices near the end of the queue.
    sendAndWait(Bytes(4090, 0x00));
    // 4090 bytes plus the 9-byte line make 4099, which wraps in the 4096-byte queue to 3 for both
    // indices.
    ASSERT_EQ(boardWord(0xFFFFDFD0), 4090);
    sendThroughQueue(lineOnRowTen());
    EXPECT_EQ(boardWord(0xFFFFDFC0), 3);
    pc::idle();
    EXPECT_EQ(boardWord(0xFFFFDFD0), 3);
    EXPECT_EQ(row(469, 19, 30, 255), ".##########.");
}

TEST_F(PglTest, AQueueBatchSplitInsideAPacketKeepsItsFirstPart) {
    bootPgl(16);
    const Bytes line = lineOnRowTen();
    // Here the split falls after the opcode and two whole words, at byte 5.
    sendThroughQueue(Bytes(line.begin(), line.begin() + 5));
    pc::idle();
    EXPECT_EQ(pixel(20, 757), 0);
    sendThroughQueue(Bytes(line.begin() + 5, line.end()));
    pc::idle();
    EXPECT_EQ(row(757, 19, 30, 255), ".##########.");
}

TEST_F(PglTest, AWriteIndexBeyondTheQueueIsNotFollowed) {
    bootPgl(15);
    // 9000h lies past the 4096-byte queue, so the read index stays at 0 and nothing is run.
    setBoardWord(0xFFFFDFC0, 0x9000);
    pc::idle();
    EXPECT_EQ(boardWord(0xFFFFDFD0), 0);
}

TEST_F(PglTest, RepliesComeBackThroughEitherRing) {
    for (const auto interface :
         {machine::PglInterface::Queues, machine::PglInterface::SharedMemory}) {
        bootPgl(14, interface);
        // Palette entry 7 is written with E6h and read back with 53h as three reply bytes.
        sendAndWait(Bytes{0xE6, 7, 10, 20, 30} + Bytes{0x53, 7});
        EXPECT_EQ(reply(3), (Bytes{10, 20, 30}));
        // Queries reply with their table's lengths; a number without a reply sends none.
        sendAndWait(Bytes{0x51, 40} + Bytes{0x51, 13} + Bytes{0x51, 2});
        EXPECT_EQ(reply(7).size(), 7u);
    }
}

TEST_F(PglTest, EachQueryRepliesWithItsLengthAndNoMore) {
    for (const auto interface :
         {machine::PglInterface::Queues, machine::PglInterface::SharedMemory}) {
        bootPgl(14, interface);
        // Each entry of the shared table gives a query number and the exact reply length it must
        // produce.
        for (const PglQueryReply& c : pglQueryReplies) {
            SCOPED_TRACE(testing::Message()
                         << "query " << c.query << (sharedMemory ? ", window" : ", queues"));
            sendAndWait(Bytes{0x51, uint8_t(c.query)});
            EXPECT_EQ(reply(size_t(c.length)).size(), size_t(c.length));
            pc::idle();
            // A ring is empty when its two indices match. For the window these are the bytes at
            // 302h and 303h; for the queues they are the low bytes of the words at FFFFDF90 and
            // FFFFDFA0.
            const bool ringEmpty =
                sharedMemory ? pc::peekb(window, 0x302) == pc::peekb(window, 0x303)
                             : uint8_t(boardWord(0xFFFFDF90)) == uint8_t(boardWord(0xFFFFDFA0));
            EXPECT_TRUE(ringEmpty);
        }
    }
}

TEST_F(PglTest, AReplyLongerThanTheRingWaitsForTheHostToRead) {
    bootPgl(2);
    // Board type 2 sends no pixel size bytes.
    sendAndWait(Bytes{0x07, 9} + packet(0xDA, {0, 0, 639, 0}) + packet(0x10, {0, 0}) +
                Bytes{0x06, 3, 0x08});
    // The ring holds 255 bytes; the pixel packet after the reply waits behind it.
    EXPECT_EQ(pc::peekb(window, 0x302), 255);
    // The 640-byte reply cannot fit the 255-byte ring, so the colour 3 plot is still pending and
    // the pixel keeps the cleared colour 9.
    EXPECT_EQ(pixel(0, 479), 9);
    const Bytes pixels = reply(640);
    ASSERT_EQ(pixels.size(), 640u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 9), 640);
    // Only once the whole reply has been read can the board go on to the waiting plot.
    pc::idle();
    EXPECT_EQ(pixel(0, 479), 3);
}

TEST_F(PglTest, ABoardThatDoesNotConsumeLeavesTheQueueAlone) {
    bootPgl(17);
    machine::pgl::setConsuming(false);
    sendThroughQueue(lineOnRowTen());
    pc::idle();
    // With consumption off, the read index never moves from 0 and the line is not drawn.
    EXPECT_EQ(boardWord(0xFFFFDFD0), 0);
    EXPECT_EQ(pixel(20, 469), 0);
}

} // namespace
