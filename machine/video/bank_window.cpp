// The bank window: window A at A000h shows video memory from its position (in
// granularity units) on. Pointers into it are taken anew after every bank switch, so
// it is simply an offset into video memory. Byte stores through the memory decoder
// follow the sequencer: with chain-4 off, byte address a covers four pixels, one per
// plane, kept in packed memory at 4a + plane.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::video {

namespace {

constexpr uint32_t windowStart = uint32_t(layout::videoWindowSegment) * 16;

uint32_t windowOffset(const Card& card, uint32_t linear) {
    return uint32_t(card.windowPosition[0]) * card.granularityBytes + (linear - windowStart);
}

} // namespace

bool inWindow(uint32_t linear) {
    const Card& card = pcState().video;
    return card.present && linear >= windowStart && linear - windowStart < card.windowBytes;
}

uint8_t* windowPointer(uint32_t linear) {
    Card& card = pcState().video;
    return card.memory.data() + windowOffset(card, linear);
}

void storeWindowByte(uint32_t linear, uint8_t value) {
    Card& card = pcState().video;
    const uint32_t address = windowOffset(card, linear);
    if (chainFour()) {
        card.memory[address] = value;
        return;
    }
    const uint8_t planes = mapMask();
    for (uint32_t plane = 0; plane < 4; ++plane) {
        const uint64_t packedAddress = uint64_t(address) * 4 + plane;
        if ((planes >> plane & 1) && packedAddress < card.memoryBytes) {
            card.memory[size_t(packedAddress)] = value;
        }
    }
}

uint32_t windowBytesFrom(uint32_t linear) {
    return pcState().video.windowBytes - (linear - windowStart);
}

void fillWindow(uint32_t linear, uint8_t value, uint32_t count) {
    Card& card = pcState().video;
    const uint32_t address = windowOffset(card, linear);
    if (chainFour()) {
        std::memset(card.memory.data() + address, value, count);
        return;
    }
    const uint64_t first = uint64_t(address) * 4;
    if (first >= card.memoryBytes) {
        return;
    }
    const auto bytes = size_t(std::min<uint64_t>(uint64_t(count) * 4, card.memoryBytes - first));
    uint8_t* packed = card.memory.data() + first;
    const uint8_t planes = mapMask();
    if (planes == 0x0F) {
        std::memset(packed, value, bytes);
        return;
    }
    for (uint32_t plane = 0; plane < 4; ++plane) {
        if (planes >> plane & 1) {
            for (size_t at = plane; at < bytes; at += 4) {
                packed[at] = value;
            }
        }
    }
}

uint8_t loadWindowByte(uint32_t linear) {
    Card& card = pcState().video;
    const uint32_t address = windowOffset(card, linear);
    if (chainFour()) {
        return card.memory[address];
    }
    // Read map select stays at plane 0: the program never reads planar memory.
    const uint64_t packedAddress = uint64_t(address) * 4;
    return packedAddress < card.memoryBytes ? card.memory[size_t(packedAddress)] : 0xFF;
}

bool setWindowPosition(int window, uint16_t position) {
    Card& card = pcState().video;
    if (window < 0 || window > 1 ||
        uint64_t(position) * card.granularityBytes >= card.memoryBytes) {
        return false;
    }
    card.windowPosition[size_t(window)] = position;
    return true;
}

} // namespace machine::video
