// The VESA BIOS Extension 1.2 (INT 10h, AH = 4Fh): controller information (00h), mode
// information (01h), set mode (02h), current mode (03h) and window control (05h). A
// call succeeded when AX comes back as 004Fh.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::video {

namespace {

constexpr uint16_t succeeded = 0x004F;
constexpr uint16_t failed = 0x014F;
constexpr size_t blockBytes = 256;

void put16(uint8_t* block, size_t offset, uint16_t value) {
    block[offset] = uint8_t(value);
    block[offset + 1] = uint8_t(value >> 8);
}

void controllerInformation(pc::Regs& regs) {
    const Card& card = pcState().video;
    auto* block = static_cast<uint8_t*>(regs.buffer);
    if (!block) {
        regs.ax = failed;
        return;
    }
    std::memset(block, 0, blockBytes);
    std::memcpy(block, "VESA", 4);
    put16(block, 0x04, 0x0102);
    put16(block, 0x06, romOemStringOffset);
    put16(block, 0x08, layout::videoRomSegment);
    // 0Ah capabilities: none (a fixed 6-bit DAC)
    put16(block, 0x0E, romModeListOffset);
    put16(block, 0x10, layout::videoRomSegment);
    put16(block, 0x12, uint16_t(card.memoryBytes / 0x10000)); // in 64 KB units
    regs.ax = succeeded;
}

uint8_t imagePages(const DisplayMode& mode) {
    const uint32_t planes = mode.model == MemoryModel::Planar ? 4 : 1;
    const uint32_t pageBytes = std::max<uint32_t>(mode.bytes() * planes, 1);
    const uint32_t pages = pcState().video.memoryBytes / pageBytes;
    return uint8_t(std::clamp<uint32_t>(pages, 1, 256) - 1); // pages beyond the first
}

void fillModeInformation(const DisplayMode& mode, uint8_t* block) {
    const Card& card = pcState().video;
    std::memset(block, 0, blockBytes);
    // Bits: 0 supported, 1 extended information, 2 BIOS output, 3 colour, 4 graphics.
    put16(block, 0x00, mode.graphics() ? 0x1F : 0x0F);
    block[0x02] = 0x07; // window A: exists, readable, writeable
    block[0x03] = 0x00; // no window B
    put16(block, 0x04, uint16_t(card.granularityBytes / 1024));
    put16(block, 0x06, uint16_t(card.windowBytes / 1024));
    put16(block, 0x08, layout::videoWindowSegment);
    put16(block, 0x0A, 0);
    put16(block, 0x0C, romWindowFunctionOffset);
    put16(block, 0x0E, layout::videoRomSegment);
    put16(block, 0x10, mode.pitch);
    put16(block, 0x12, mode.width);
    put16(block, 0x14, mode.height);
    block[0x16] = mode.characterWidth;
    block[0x17] = mode.characterHeight;
    block[0x18] = mode.planes;
    block[0x19] = mode.bitsPerPixel;
    block[0x1A] = 1; // banks (of interleaved CGA-style memory)
    block[0x1B] = uint8_t(mode.model);
    block[0x1C] = 0; // bank size
    block[0x1D] = imagePages(mode);
    block[0x1E] = 1; // reserved, 1 in VBE 1.2
    if (mode.model == MemoryModel::DirectColour) {
        const bool sixteen = mode.bitsPerPixel == 16;
        const uint8_t fields[] = {
            5,
            uint8_t(sixteen ? 11 : 10), // red mask size, position
            uint8_t(sixteen ? 6 : 5),
            5, // green
            5,
            0, // blue
            uint8_t(sixteen ? 0 : 1),
            uint8_t(sixteen ? 0 : 15), // reserved bits
        };
        std::memcpy(block + 0x1F, fields, sizeof fields);
    }
}

void modeInformation(pc::Regs& regs) {
    auto* block = static_cast<uint8_t*>(regs.buffer);
    for (const DisplayMode& mode : listedModes()) {
        if (mode.number == regs.cx && block) {
            fillModeInformation(mode, block);
            regs.ax = succeeded;
            return;
        }
    }
    regs.ax = failed;
}

void setVesaMode(pc::Regs& regs) {
    constexpr uint16_t keepMemory = 0x8000;
    constexpr uint16_t linearFrameBuffer = 0x4000; // not on a VBE 1.2 card
    DisplayMode mode;
    if ((regs.bx & linearFrameBuffer) || !findMode(regs.bx & 0x3FFF, mode)) {
        regs.ax = failed;
        return;
    }
    setMode(mode, !(regs.bx & keepMemory));
    regs.ax = succeeded;
}

void windowControl(pc::Regs& regs) {
    Card& card = pcState().video;
    const int window = regs.bl();
    if (regs.bh() == 0x00 && setWindowPosition(window, regs.dx)) {
        regs.ax = succeeded;
    } else if (regs.bh() == 0x01 && (window == 0 || window == 1)) {
        regs.dx = card.windowPosition[size_t(window)];
        regs.ax = succeeded;
    } else {
        regs.ax = failed;
    }
}

} // namespace

void vesaBios(pc::Regs& regs) {
    if (!pcState().video.present) {
        return;
    }
    const pc::Regs before = regs;
    switch (regs.al()) {
    case 0x00:
        controllerInformation(regs);
        break;
    case 0x01:
        modeInformation(regs);
        break;
    case 0x02:
        setVesaMode(regs);
        break;
    case 0x03:
        regs.bx = pcState().video.mode.number;
        regs.ax = succeeded;
        break;
    case 0x05:
        windowControl(regs);
        break;
    default:
        break; // not a function of this BIOS: AL does not come back as 4Fh
    }
    traceVesaCall(before, regs);
}

} // namespace machine::video
