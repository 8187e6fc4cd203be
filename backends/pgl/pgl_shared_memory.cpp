// The shared-memory protocol (board types 2 and 6, and 14 when its driver says so):
// commands go into the window's queue input at S:0000h as far as the board's queue has
// room, replies come out of the 256-byte ring at S:0100h. Every byte goes through the
// memory decoder, so that the board sees it arrive.
#include <algorithm>

#include "backends/pgl/pgl_state.h"
#include "machine/pc.h"

namespace pgl {

namespace {

uint8_t windowByte(uint16_t offset) {
    return pc::peekb(transport.windowSegment, offset);
}

void sendBytes(const uint8_t* bytes, uint32_t count) {
    uint32_t stalledPolls = 0;
    while (count > 0) {
        const int queued = windowByte(windowQueueCount);
        const uint32_t room = uint32_t(std::max(0, windowQueueCapacity - queued));
        const uint32_t batch = std::min(count, room);
        for (uint32_t i = 0; i < batch; ++i) {
            pc::pokeb(transport.windowSegment, uint16_t(windowQueueInput + i), bytes[i]);
        }
        bytes += batch;
        count -= batch;
        if (batch > 0) {
            stalledPolls = 0;
        }
        if (count > 0) {
            pollWithoutProgress(stalledPolls);
        }
    }
}

void waitUntilConsumed() {
    uint32_t stalledPolls = 0;
    int last = windowByte(windowQueueCount);
    while (last != 0) {
        pollWithoutProgress(stalledPolls);
        const int now = windowByte(windowQueueCount);
        if (now != last) {
            stalledPolls = 0;
        }
        last = now;
    }
}

} // namespace

void sharedMemoryWrite(PacketDescriptor& packet) {
    writePacket(packet, sendBytes, waitUntilConsumed);
}

void sharedMemoryRead(PacketDescriptor& packet) {
    const uint16_t room = packet.data != nullptr ? packet.length : 0;
    uint16_t copied = 0;
    int readIndex = windowByte(windowReplyReadIndex);
    while (copied < room) {
        const int writeIndex = windowByte(windowReplyWriteIndex);
        if (writeIndex == readIndex) {
            break;
        }
        const int end = writeIndex > readIndex ? writeIndex : replyRingBytes;
        const int piece = std::min(end - readIndex, int(room - copied));
        for (int i = 0; i < piece; ++i) {
            packet.data[copied + i] = windowByte(uint16_t(windowReplyRing + readIndex + i));
        }
        copied = uint16_t(copied + piece);
        readIndex = (readIndex + piece) % replyRingBytes;
        pc::pokeb(transport.windowSegment, windowReplyReadIndex, uint8_t(readIndex));
    }
    packet.length = copied;
}

void sharedMemoryOpen() {
    transport.savedControlByte = windowByte(windowControl);
    pc::pokeb(transport.windowSegment, windowControl, uint8_t(transport.savedControlByte | 1));
}

void sharedMemoryClose() {
    pc::pokeb(transport.windowSegment, windowControl, transport.savedControlByte);
}

} // namespace pgl
