// The host-port queue protocol (board types 15, 16, 17, and 14 when its driver says
// so): a command queue of N bytes and a reply ring of 256 bytes in the board
// processor's memory, each with a write and a read index beside it. Between writes the
// address registers stay at the queue's write position; the host looks at the board's
// read index only when the bytes it may write without looking are spent.
#include <algorithm>

#include "backends/pgl/pgl_state.h"
#include "machine/pc.h"

namespace pgl {

namespace {

uint16_t port(uint16_t offset) {
    return uint16_t(transport.hostPortBase + offset);
}

uint16_t queueMask() {
    return uint16_t(transport.queueSize - 1);
}

uint16_t queueAddress(uint16_t offset) {
    return uint16_t(commandQueueLow + offset * bitsPerByte);
}

// The write offset as the address registers hold it.
uint16_t writeOffset() {
    const uint16_t address = pc::inpw(port(portAddressLow));
    return uint16_t(uint16_t(address - commandQueueLow) / bitsPerByte) & queueMask();
}

uint16_t boardReadIndex() {
    saveHostPort();
    const uint16_t index = readBoardWord(boardReadIndexLow) & queueMask();
    restoreHostPort();
    return index;
}

// Waits until a quarter of the queue is free, then allows what fits up to the queue's
// end (two bytes short of the board's read position when that comes first).
void computeAllowance() {
    const uint16_t size = transport.queueSize;
    const uint16_t write = writeOffset();
    uint32_t stalledPolls = 0;
    uint16_t read = boardReadIndex();
    uint16_t free = uint16_t(read - write - 1) & queueMask();
    while (free < size / 4) {
        pollWithoutProgress(stalledPolls);
        const uint16_t now = boardReadIndex();
        if (now != read) {
            stalledPolls = 0;
        }
        read = now;
        free = uint16_t(read - write - 1) & queueMask();
    }
    const uint16_t toEnd = uint16_t(size - write);
    transport.writeAllowance = free < toEnd ? uint16_t(free - 2) : toEnd;
}

void writeWholeWords(const uint8_t* bytes, uint32_t wordCount) {
    uint16_t words[512];
    while (wordCount > 0) {
        const uint32_t piece = std::min<uint32_t>(wordCount, std::size(words));
        for (uint32_t i = 0; i < piece; ++i) {
            words[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        pc::outpwString(port(portData), words, piece);
        bytes += 2 * piece;
        wordCount -= piece;
    }
}

// Sends a batch that the allowance covers, starting at the write offset.
void sendBatch(const uint8_t* bytes, uint16_t count) {
    const uint16_t write = writeOffset();
    uint16_t done = 0;
    if ((write & 1) != 0) {
        // The position is the high half of a word whose low half is already queued.
        const uint16_t wordAddress = queueAddress(uint16_t(write - 1));
        const uint16_t old = readBoardWord(wordAddress);
        writeBoardWord(wordAddress, uint16_t((old & 0x00FF) | bytes[0] << 8));
        done = 1;
    }
    const uint16_t wordCount = uint16_t((count - done) / 2);
    writeWholeWords(bytes + done, wordCount);
    done = uint16_t(done + 2 * wordCount);
    if (done < count) {
        pc::outpw(port(portData), bytes[done]);
        ++done;
    }
    const uint16_t next = uint16_t(write + count) & queueMask();
    writeBoardWord(hostWriteIndexLow, next);
    // The registers stay at the write position, in the middle of a word after an odd
    // byte: the next batch merges its first byte there.
    setBoardAddress(queueAddress(next));
}

void sendBytes(const uint8_t* bytes, uint32_t count) {
    while (count > 0) {
        if (transport.writeAllowance == 0) {
            computeAllowance();
        }
        const uint16_t batch = uint16_t(std::min<uint32_t>(transport.writeAllowance, count));
        sendBatch(bytes, batch);
        transport.writeAllowance = uint16_t(transport.writeAllowance - batch);
        bytes += batch;
        count -= batch;
    }
}

void waitUntilConsumed() {
    const uint16_t write = writeOffset();
    uint32_t stalledPolls = 0;
    uint16_t read = boardReadIndex();
    while (read != write) {
        pollWithoutProgress(stalledPolls);
        const uint16_t now = boardReadIndex();
        if (now != read) {
            stalledPolls = 0;
        }
        read = now;
    }
}

uint16_t ringAddress(int index) {
    return uint16_t(replyRingLow + index * bitsPerByte);
}

// Bytes first to first + count - 1 of the ring, inside the ring.
void readRing(int first, int count, uint8_t* out) {
    if ((first & 1) != 0) {
        *out++ = uint8_t(readBoardWord(ringAddress(first - 1)) >> 8);
        ++first;
        --count;
    }
    if (count <= 0) {
        return;
    }
    setBoardAddress(ringAddress(first));
    uint16_t words[replyRingBytes / 2];
    const int wordCount = count / 2;
    pc::inpwString(port(portData), words, uint32_t(wordCount));
    for (int i = 0; i < wordCount; ++i) {
        *out++ = uint8_t(words[i]);
        *out++ = uint8_t(words[i] >> 8);
    }
    if ((count & 1) != 0) {
        *out = uint8_t(readBoardWord(ringAddress(first + count - 1)));
    }
}

} // namespace

void hostQueueWrite(PacketDescriptor& packet) {
    writePacket(packet, sendBytes, waitUntilConsumed);
}

void hostQueueRead(PacketDescriptor& packet) {
    const uint16_t room = packet.data != nullptr ? packet.length : 0;
    uint16_t copied = 0;
    saveHostPort();
    int readIndex = readBoardWord(hostReplyReadIndexLow) % replyRingBytes;
    while (copied < room) {
        const int writeIndex = readBoardWord(boardReplyWriteIndexLow) % replyRingBytes;
        if (writeIndex == readIndex) {
            break;
        }
        const int end = writeIndex > readIndex ? writeIndex : replyRingBytes;
        const int piece = std::min(end - readIndex, int(room - copied));
        readRing(readIndex, piece, packet.data + copied);
        copied = uint16_t(copied + piece);
        readIndex = (readIndex + piece) % replyRingBytes;
        writeBoardWord(hostReplyReadIndexLow, uint16_t(readIndex));
    }
    restoreHostPort();
    packet.length = copied;
}

void hostQueueOpen() {
    const uint16_t control = pc::inpw(port(portControl));
    pc::outpw(port(portControl), uint16_t((control & controlKeepMask) | controlAutoIncrement));
    const uint16_t write = readBoardWord(hostWriteIndexLow) & queueMask();
    setBoardAddress(queueAddress(write));
    transport.writeAllowance = 0;
}

void hostQueueClose() {}

} // namespace pgl
