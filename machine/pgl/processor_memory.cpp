// The board processor's memory as the host port reaches it, a 16-bit word at a time:
// bit addresses, a word at every multiple of 16 (an address inside a word reaches the
// word around it). Below the frame buffer's end lies the frame buffer; the addresses
// FFFF0000h-FFFFFFFFh reach the queue area; anything else reads 0 and keeps nothing.
// Reading the board's read index or its reply write index lets the firmware run first;
// writing a pointer word moves the pointer.
//
// The host-port queues, as the firmware sees them: the command queue of N bytes at
// FFFF5C00h between the board's read index (FFFFDFD0h) and the host's write index
// (FFFFDFC0h), and the reply ring of 256 bytes at FFFF5400h between the board's write
// index (FFFFDF90h) and the host's read index (FFFFDFA0h). Indices are byte offsets.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::pgl {

namespace {

uint32_t queueByteOffset(uint16_t address) {
    return address / 8;
}

bool inQueueArea(uint32_t address) {
    return address >> 16 == queueAreaHigh;
}

void pointerWordWritten(uint16_t address, uint16_t value) {
    Pointer& pointer = board().pointer;
    switch (address) {
    case pointerXAddress:
    case pointerXAgainAddress:
        pointer.x = int16_t(value);
        break;
    case pointerYAddress:
    case pointerYAgainAddress:
        pointer.y = int16_t(value);
        break;
    default:
        break;
    }
}

} // namespace

uint16_t queueWord(uint16_t address) {
    const auto& area = board().queueArea;
    const uint32_t at = queueByteOffset(address) & ~1u;
    return uint16_t(area[at] | area[at + 1] << 8);
}

void setQueueWord(uint16_t address, uint16_t value) {
    auto& area = board().queueArea;
    const uint32_t at = queueByteOffset(address) & ~1u;
    area[at] = uint8_t(value);
    area[at + 1] = uint8_t(value >> 8);
}

uint16_t readProcessorWord(uint32_t address) {
    const uint32_t word = address & ~(wordAddressUnits - 1);
    if (inQueueArea(word)) {
        const uint16_t low = uint16_t(word);
        if (low == boardReadIndexAddress || low == replyWriteIndexAddress) {
            runFirmware();
        }
        return queueWord(low);
    }
    const auto& frame = board().frameBuffer;
    const uint32_t at = word / 8;
    if (at + 1 < frame.size()) {
        return uint16_t(frame[at] | frame[at + 1] << 8);
    }
    return 0;
}

void writeProcessorWord(uint32_t address, uint16_t value) {
    const uint32_t word = address & ~(wordAddressUnits - 1);
    if (inQueueArea(word)) {
        setQueueWord(uint16_t(word), value);
        pointerWordWritten(uint16_t(word), value);
        return;
    }
    auto& frame = board().frameBuffer;
    const uint32_t at = word / 8;
    if (at + 1 < frame.size()) {
        frame[at] = uint8_t(value);
        frame[at + 1] = uint8_t(value >> 8);
    }
}

// A write index the host set beyond the queue means nothing is queued: the board does
// not read past its queue on a word it cannot trust.
size_t takeQueueBytes(uint8_t* destination, size_t most) {
    Board& pgl = board();
    const uint16_t write = queueWord(hostWriteIndexAddress);
    uint16_t read = uint16_t(queueWord(boardReadIndexAddress) % queueBytes);
    if (write >= queueBytes) {
        return 0;
    }
    const uint32_t start = queueByteOffset(commandQueueAddress);
    size_t taken = 0;
    while (taken < most && read != write) {
        const size_t run =
            std::min<size_t>(most - taken, (write > read ? write : queueBytes) - read);
        std::copy_n(pgl.queueArea.begin() + start + read, run, destination + taken);
        taken += run;
        read = uint16_t((read + run) % queueBytes);
    }
    setQueueWord(boardReadIndexAddress, read);
    return taken;
}

size_t queueReplyRoom() {
    const uint8_t write = uint8_t(queueWord(replyWriteIndexAddress));
    const uint8_t read = uint8_t(queueWord(replyReadIndexAddress));
    return uint8_t(read - write - 1);
}

void putQueueReply(const uint8_t* bytes, size_t count) {
    Board& pgl = board();
    uint8_t write = uint8_t(queueWord(replyWriteIndexAddress));
    const uint32_t ring = queueByteOffset(replyRingAddress);
    for (size_t i = 0; i < count; ++i) {
        pgl.queueArea[ring + write] = bytes[i];
        write = uint8_t(write + 1);
    }
    setQueueWord(replyWriteIndexAddress, write);
}

} // namespace machine::pgl
