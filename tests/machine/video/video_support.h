// What the video tests share: set a mode, program the DAC, read a pixel of the scanout.
#pragma once

#include "machine/machine_fixture.h"

#include <array>

namespace machinetest {

inline bool setVesaMode(uint16_t mode) {
    pc::Regs regs;
    regs.ax = 0x4F02;
    regs.bx = mode;
    pc::intr(0x10, regs);
    return regs.ax == 0x004F;
}

inline bool setWindow(uint16_t position) {
    pc::Regs regs;
    regs.ax = 0x4F05;
    regs.bx = 0x0000; // set window A
    regs.dx = position;
    pc::intr(0x10, regs);
    return regs.ax == 0x004F;
}

inline void setDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::outp(0x3C8, index);
    pc::outp(0x3C9, red);
    pc::outp(0x3C9, green);
    pc::outp(0x3C9, blue);
}

using Rgb = std::array<uint8_t, 3>;

inline Rgb pixelOf(const machine::Frame& frame, int x, int y) {
    const size_t at = (size_t(y) * size_t(frame.width) + size_t(x)) * 3;
    return {frame.rgb[at], frame.rgb[at + 1], frame.rgb[at + 2]};
}

} // namespace machinetest
