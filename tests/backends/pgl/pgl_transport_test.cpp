// The transport's two protocols on memory the tests look into: the shared-memory
// window in conventional memory, and the host-port queues in the word memory of a fake
// host port, drained at idle points by a consumer of the tests' own. Batches, odd
// queue positions, replies read in parts or around the ring's end, the wait of an
// empty packet, and the give-up on a board that stops consuming.
#include "backends/pgl/pgl_fixture.h"
#include "backends/pgl/pgl_give_up.h"
#include "support/captured_stdout.h"

#include <functional>

namespace pgltest {
namespace {

// These constants are port addresses. A byte at queue offset n sits at queueBase + 8n, and two
// offsets share one 16-bit word. The reply ring holds 256 bytes.
constexpr uint32_t queueBase = 0xFFFF5C00;
constexpr uint32_t hostWriteIndex = 0xFFFFDFC0;
constexpr uint32_t boardReadIndex = 0xFFFFDFD0;
constexpr uint32_t replyRing = 0xFFFF5400;
constexpr uint32_t boardReplyWriteIndex = 0xFFFFDF90;
constexpr uint32_t hostReplyReadIndex = 0xFFFFDFA0;

// Takes what the host queued, at every idle point, as the board's firmware would.
class QueueConsumer : public machine::Host {
  public:
    // The port the host writes through; the consumer reads the same word memory.
    FakeHostPort& port;
    // It must equal the queue size the device was opened with, or the read index wraps at the
    // wrong place.
    uint16_t queueSize;
    // Set to false to model a board that stops taking bytes; idle points are still counted.
    bool consuming = true;
    int idlePoints = 0;
    std::vector<uint8_t> received;

    QueueConsumer(FakeHostPort& port, uint16_t queueSize) : port(port), queueSize(queueSize) {}

    // An odd offset takes the high byte of its word and an even one the low byte, so offsets 4 and
    // 5 share a word.
    uint8_t queuedByte(uint16_t offset) const {
        const uint16_t value = port.word(queueBase + uint32_t(offset) * 8);
        return (offset & 1) != 0 ? uint8_t(value >> 8) : uint8_t(value);
    }
    // Takes every byte from the board's read index up to the host's write index, wrapping modulo
    // the queue size. It then stores the new read index, which frees the space for the host.
    void drain() {
        const uint16_t write = port.word(hostWriteIndex);
        uint16_t read = port.word(boardReadIndex);
        while (read != write) {
            received.push_back(queuedByte(read));
            read = uint16_t((read + 1) % queueSize);
        }
        port.setWord(boardReadIndex, read);
    }
    void idle() override {
        ++idlePoints;
        if (consuming) {
            drain();
        }
    }
};

// Gives count bytes first, first + 1 and so on, truncated to 8 bits; counting(10, 0x40) is 40h to
// 49h.
std::vector<uint8_t> counting(int count, int first = 1) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bytes[size_t(i)] = uint8_t(first + i);
    }
    return bytes;
}

// These are the bytes of the first two packets sent on opening, 43 58 20 and E4 01.
const std::vector<uint8_t> openingBytes = {0x43, 0x58, 0x20, 0xE4, 0x01};

class PglTransportTest : public ::testing::Test {
  protected:
    FakeDevice device;
    FakeHostPort port;
    machine::Config config;

    // Resetting the transport to its default state keeps an earlier test's open state or queue
    // size from reaching this one.
    void SetUp() override {
        config.display = machine::DisplayKind::None;
        machine::boot(config);
        device.install();
        port.install();
        pgl::transport = pgl::Transport{};
    }
    void TearDown() override {
        // The consumer is detached first, so no idle point reaches a consumer that belongs to the
        // finished test.
        machine::attachHost(nullptr);
        // Not closed: closing waits for a board that some tests stopped.
        pgl::transport = pgl::Transport{};
        machine::powerOff();
    }

    // Board type 15 takes the host-port queues. The consumer is attached before opening because
    // opening already queues the opening bytes.
    void openQueues(uint16_t queueSize, QueueConsumer& consumer) {
        device.boardType = 15;
        device.queueSize = queueSize;
        machine::attachHost(&consumer);
        ASSERT_EQ(pgl::openDevice("cgb "), pgl::transportOpen);
    }
};

TEST_F(PglTransportTest, OpeningSetsUpTheHostPortAndQueuesTheStartUpPackets) {
    QueueConsumer consumer(port, 4096);
    port.control = 0xFFFF;
    openQueues(4096, consumer);
    // Opening clears bits 11 to 13 of the control register and sets 1800h, so FFFFh becomes DFFFh.
    EXPECT_EQ(port.control, (0xFFFF & 0xC7FF) | 0x1800);
    EXPECT_EQ(pgl::transport.queueSize, 4096);
    consumer.drain();
    EXPECT_EQ(consumer.received, openingBytes);
    // The write index counts the five opening bytes.
    EXPECT_EQ(port.word(hostWriteIndex), 5);
    // The registers wait at the write position, in the middle of the word of offset 4.
    EXPECT_EQ(port.address(), queueBase + 5 * 8);
}

TEST_F(PglTransportTest, AWriteLongerThanTheFreeSpaceArrivesInOrderInBatches) {
    QueueConsumer consumer(port, 64);
    openQueues(64, consumer);
    const std::vector<uint8_t> bytes = counting(300);
    // 300 bytes cannot fit a 64-byte queue at once. The host waits at idle points while the
    // consumer drains, and the bytes still arrive in order.
    pgl::sendData(bytes.data(), uint16_t(bytes.size()));
    consumer.drain();
    std::vector<uint8_t> expected = openingBytes;
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(consumer.received, expected);
    EXPECT_GT(consumer.idlePoints, 0); // the host waited between batches
}

TEST_F(PglTransportTest, AnOddQueuePositionMergesItsByteAndKeepsTheOther) {
    QueueConsumer consumer(port, 4096);
    openQueues(4096, consumer);
    const uint8_t bytes[3] = {0xA1, 0xA2, 0xA3};
    pgl::sendData(bytes, 3);
    // Offset 4 holds E4h's 01 in its low half; A1 joins it in the high half.
    EXPECT_EQ(port.word(queueBase + 4 * 8), 0xA101);
    // Offsets 6 and 7 hold A2 and A3, which leaves the write index at 8.
    EXPECT_EQ(port.word(queueBase + 6 * 8), 0xA3A2);
    EXPECT_EQ(port.word(hostWriteIndex), 8);
    consumer.drain();
    EXPECT_EQ(consumer.received,
              (std::vector<uint8_t>{0x43, 0x58, 0x20, 0xE4, 0x01, 0xA1, 0xA2, 0xA3}));
}

TEST_F(PglTransportTest, AWriteEndingAtTheQueuesEndWrapsToItsStart) {
    QueueConsumer consumer(port, 16);
    openQueues(16, consumer);
    // Five writes of 7 bytes after the 5 opening bytes make 40 bytes through a 16-byte queue, so
    // writes cross the queue's end more than once and must keep their order.
    for (int round = 0; round < 5; ++round) {
        const std::vector<uint8_t> bytes = counting(7, 10 * round);
        pgl::sendData(bytes.data(), uint16_t(bytes.size()));
    }
    consumer.drain();
    std::vector<uint8_t> expected = openingBytes;
    for (int round = 0; round < 5; ++round) {
        const std::vector<uint8_t> bytes = counting(7, 10 * round);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(consumer.received, expected);
}

TEST_F(PglTransportTest, SyncSendsOnlyTheEndByteAndWaitsForTheBoard) {
    QueueConsumer consumer(port, 4096);
    openQueues(4096, consumer);
    pgl::syncDevice();
    // Sync returns only once the board has read everything, so the two indices match. The only
    // byte it adds is 00.
    EXPECT_EQ(port.word(boardReadIndex), port.word(hostWriteIndex));
    std::vector<uint8_t> expected = openingBytes;
    expected.push_back(0x00);
    EXPECT_EQ(consumer.received, expected);
    EXPECT_EQ(pgl::descriptor.flags, 0);
}

TEST_F(PglTransportTest, ABoardThatStopsConsumingEndsTheRun) {
    QueueConsumer consumer(port, 64);
    openQueues(64, consumer);
    consumer.consuming = false;
    const std::vector<uint8_t> bytes = counting(200);
    // With nothing consuming, 200 bytes never fit the 64-byte queue, and the run gives up.
    expectGiveUp([&] { pgl::sendData(bytes.data(), uint16_t(bytes.size())); });

    TearDown();
    SetUp();
    QueueConsumer stopped(port, 4096);
    openQueues(4096, stopped);
    stopped.consuming = false;
    // A stopped board never catches up to a sync, so the wait gives up here too.
    expectGiveUp([] { pgl::syncDevice(); });
}

TEST_F(PglTransportTest, HostQueueRepliesAreReadInPartsAndAroundTheRingsEnd) {
    QueueConsumer consumer(port, 4096);
    openQueues(4096, consumer);
    const uint32_t writePosition = port.address();
    // Puts bytes 40h + i at ring indices from first, modulo 256, into the high half of odd words
    // and the low half of even ones. It sets the host's read index to first and the board's write
    // index to first + count.
    auto putReply = [&](int first, int count) {
        for (int i = 0; i < count; ++i) {
            const int index = (first + i) % 256;
            const uint32_t bitAddress = replyRing + uint32_t(index) * 8;
            const uint16_t old = port.word(bitAddress);
            const uint8_t value = uint8_t(0x40 + i);
            port.setWord(bitAddress, (index & 1) != 0 ? uint16_t((old & 0x00FF) | value << 8)
                                                      : uint16_t((old & 0xFF00) | value));
        }
        port.setWord(hostReplyReadIndex, uint16_t(first));
        port.setWord(boardReplyWriteIndex, uint16_t((first + count) % 256));
    };

    putReply(0, 10);
    uint8_t reply[16] = {};
    pgl::descriptor.data = reply;
    pgl::descriptor.length = 4;
    // Reading 4 of 10 waiting bytes gets 4 and moves the read index to 4. A request for 12 then
    // gets the remaining 6, and the descriptor's length is set to the count read.
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 4);
    EXPECT_EQ(port.word(hostReplyReadIndex), 4);
    pgl::descriptor.data = reply + 4;
    pgl::descriptor.length = 12;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 6);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 10), counting(10, 0x40));
    // Reading moves the port address, and the read puts it back at the queue's write position.
    EXPECT_EQ(port.address(), writePosition);

    // From the odd index 251 to 4: 5 bytes up to the end, then 5 from the start.
    putReply(251, 10);
    std::memset(reply, 0, sizeof reply);
    pgl::descriptor.data = reply;
    pgl::descriptor.length = 16;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 10);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 10), counting(10, 0x40));
    EXPECT_EQ(port.word(hostReplyReadIndex), 5);
    EXPECT_EQ(port.address(), writePosition);
}

class PglSharedMemoryTest : public PglTransportTest {
  protected:
    // The segment of the shared-memory window used by board type 2.
    static constexpr uint16_t window = 0xD000;

    void SetUp() override {
        PglTransportTest::SetUp();
        device.boardType = 2;
        // The control byte at offset 330h starts at 80h, so the test can see opening set bit 0 and
        // closing put 80h back.
        pc::pokeb(window, 0x0330, 0x80);
        ASSERT_EQ(pgl::openDevice("cgb "), pgl::transportOpen);
    }

    // Replies sit at 100h plus the ring index. 303h is the host's read index and 302h the board's
    // write index, both single bytes.
    void putReply(int first, int count) {
        for (int i = 0; i < count; ++i) {
            pc::pokeb(window, uint16_t(0x0100 + (first + i) % 256), uint8_t(0x40 + i));
        }
        pc::pokeb(window, 0x0303, uint8_t(first));
        pc::pokeb(window, 0x0302, uint8_t((first + count) % 256));
    }
};

TEST_F(PglSharedMemoryTest, OpeningHoldsTheControlBitAndClosingPutsTheByteBack) {
    EXPECT_EQ(pc::peekb(window, 0x0330), 0x81);
    // Nothing here consumes: closing's wait would give up.
    pc::pokeb(window, 0x0331, 0);
    // Writes are made to do nothing, so closing's packets go nowhere.
    pgl::transport.write = [](pgl::PacketDescriptor&) {};
    pgl::closeDevice();
    EXPECT_EQ(pc::peekb(window, 0x0330), 0x80);
    EXPECT_FALSE(device.open);
}

TEST_F(PglSharedMemoryTest, RepliesAreReadInPartsAndAroundTheRingsEnd) {
    putReply(0, 10);
    uint8_t reply[16] = {};
    pgl::descriptor.data = reply;
    pgl::descriptor.length = 4;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 4);
    EXPECT_EQ(pc::peekb(window, 0x0303), 4);
    pgl::descriptor.data = reply + 4;
    pgl::descriptor.length = 12;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 6);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 10), counting(10, 0x40));

    // From 250, ten bytes wrap past 255, and the read index ends at 260 mod 256 = 4.
    putReply(250, 10);
    pgl::descriptor.data = reply;
    pgl::descriptor.length = 16;
    pgl::transport.read(pgl::descriptor);
    EXPECT_EQ(pgl::descriptor.length, 10);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 10), counting(10, 0x40));
    EXPECT_EQ(pc::peekb(window, 0x0303), 4);
}

TEST_F(PglSharedMemoryTest, AFullQueueThatNeverEmptiesEndsTheRun) {
    // With 255 at offset 331h, the 10-byte send never finds room, and the run gives up.
    pc::pokeb(window, 0x0331, 255);
    const std::vector<uint8_t> bytes = counting(10);
    expectGiveUp([&] { pgl::sendData(bytes.data(), uint16_t(bytes.size())); });
}

TEST_F(PglTransportTest, OpeningFailsOnUnknownBoardsAndRefusals) {
    // Board type 9 is not known, so opening fails and leaves the device closed.
    device.boardType = 9;
    EXPECT_EQ(pgl::openDevice("cgb "), pgl::transportClosed);
    EXPECT_FALSE(device.open);
    device.boardType = 15;
    // A host queue of 1000 bytes is refused.
    device.queueSize = 1000; // not a power of two
    EXPECT_EQ(pgl::openDevice("cgb "), pgl::transportClosed);
    QueueConsumer consumer(port, 4096);
    openQueues(4096, consumer);
    // A second open while the transport is open is refused.
    EXPECT_EQ(pgl::openDevice("cgb "), pgl::transportClosed); // already open
}

} // namespace
} // namespace pgltest
