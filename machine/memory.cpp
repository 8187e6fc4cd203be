// Real-mode memory. The address decoder sends the video window at A000h to the card,
// stores and loads in the PGL board's window at D000h to the board, and the EMS page
// frame at E000h to the expanded memory manager; everything else is conventional
// memory (1 MB and the 64 KB above it that FFFF:FFFF reaches).

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine {

uint8_t* conventionalPointer(uint32_t linear) {
    auto& memory = pcState().memory;
    return memory.data() + std::min<uint32_t>(linear, conventionalMemorySize - 1);
}

void writeConventional(uint16_t segment, uint16_t offset, const void* bytes, uint32_t count) {
    const uint32_t start = linearAddress(segment, offset);
    if (start >= conventionalMemorySize) {
        return;
    }
    count = std::min(count, conventionalMemorySize - start);
    std::memcpy(pcState().memory.data() + start, bytes, count);
}

void writeConventionalWord(uint16_t segment, uint16_t offset, uint16_t value) {
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    writeConventional(segment, offset, bytes, 2);
}

} // namespace machine

namespace pc {

using namespace machine;

void* farPointer(uint16_t segment, uint16_t offset) {
    const uint32_t linear = linearAddress(segment, offset);
    if (video::inWindow(linear)) {
        return video::windowPointer(linear);
    }
    if (ems::inPageFrame(linear)) {
        if (uint8_t* page = ems::pageFramePointer(linear)) {
            return page;
        }
    }
    return conventionalPointer(linear);
}

void pokeb(uint16_t segment, uint16_t offset, uint8_t value) {
    const uint32_t linear = linearAddress(segment, offset);
    if (video::inWindow(linear)) {
        video::storeWindowByte(linear, value);
        return;
    }
    if (pgl::inWindow(linear)) {
        pgl::storeWindowByte(linear, value);
        return;
    }
    *static_cast<uint8_t*>(farPointer(segment, offset)) = value;
}

uint8_t peekb(uint16_t segment, uint16_t offset) {
    const uint32_t linear = linearAddress(segment, offset);
    if (video::inWindow(linear)) {
        return video::loadWindowByte(linear);
    }
    if (pgl::inWindow(linear)) {
        return pgl::loadWindowByte(linear);
    }
    return *static_cast<const uint8_t*>(farPointer(segment, offset));
}

void fillFar(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count) {
    // Offsets wrap inside the segment, as a string store with a 16-bit index does.
    // Inside the video window the card takes the whole run at once; elsewhere each
    // byte finds its own memory (the window's end or an EMS page may cut a run).
    uint32_t left = count;
    while (left > 0) {
        const uint32_t linear = linearAddress(segment, offset);
        uint32_t piece = 1;
        if (video::inWindow(linear)) {
            piece = std::min({left, 0x10000u - offset, video::windowBytesFrom(linear)});
            video::fillWindow(linear, value, piece);
        } else if (pgl::inWindow(linear)) {
            pgl::storeWindowByte(linear, value);
        } else {
            *static_cast<uint8_t*>(farPointer(segment, offset)) = value;
        }
        offset = uint16_t(offset + piece);
        left -= piece;
    }
}

} // namespace pc
