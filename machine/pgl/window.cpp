// The shared-memory window at D000h. Bytes the program stores at offsets 0000h-00FFh
// do not stay there: they enter the board's command queue in the order they arrive,
// as long as it holds fewer than 255 bytes (a byte beyond that is lost, as a full
// FIFO drops it). The rest of the window is memory both sides see: the reply ring at
// 0100h, the reply indices at 0302h (the board's) and 0303h (the program's), the
// control byte at 0330h and the count of queued bytes at 0331h, which the board keeps.
// Loading the count or the reply write index lets the firmware run first, so that a
// program polling them sees the board at work.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::pgl {

namespace {

uint32_t windowStart() {
    return linearAddress(windowSegment, 0);
}

uint8_t& windowByte(uint16_t offset) {
    return *conventionalPointer(windowStart() + offset);
}

void updateCount() {
    windowByte(windowQueueCount) = uint8_t(board().windowQueue.size());
}

} // namespace

bool inWindow(uint32_t linear) {
    const Board& pgl = board();
    return pgl.present && linear >= windowStart() && linear < windowStart() + windowBytes;
}

void storeWindowByte(uint32_t linear, uint8_t value) {
    Board& pgl = board();
    const uint32_t offset = linear - windowStart();
    if (offset >= windowQueueInput && offset < windowQueueInputEnd) {
        if (pgl.windowQueue.size() < windowQueueCapacity) {
            pgl.windowQueue.push_back(value);
            updateCount();
        }
        return;
    }
    if (offset == windowQueueCount || offset == windowReplyWriteIndex) {
        return; // the board's own
    }
    windowByte(uint16_t(offset)) = value;
}

uint8_t loadWindowByte(uint32_t linear) {
    const uint32_t offset = linear - windowStart();
    if (offset == windowQueueCount || offset == windowReplyWriteIndex) {
        runFirmware();
    }
    if (offset >= windowQueueInput && offset < windowQueueInputEnd) {
        return 0xFF; // the queue input reads as an open bus
    }
    return windowByte(uint16_t(offset));
}

size_t takeWindowBytes(uint8_t* destination, size_t most) {
    auto& queue = board().windowQueue;
    const size_t taken = std::min(most, queue.size());
    if (taken == 0) {
        return 0;
    }
    std::memcpy(destination, queue.data(), taken);
    queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(taken));
    updateCount();
    return taken;
}

size_t windowReplyRoom() {
    const uint8_t write = windowByte(windowReplyWriteIndex);
    const uint8_t read = windowByte(windowReplyReadIndex);
    return uint8_t(read - write - 1);
}

void putWindowReply(const uint8_t* bytes, size_t count) {
    uint8_t write = windowByte(windowReplyWriteIndex);
    for (size_t i = 0; i < count; ++i) {
        windowByte(uint16_t(windowReplyRing + write)) = bytes[i];
        write = uint8_t(write + 1);
    }
    windowByte(windowReplyWriteIndex) = write;
}

} // namespace machine::pgl
