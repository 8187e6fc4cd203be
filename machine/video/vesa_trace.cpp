// The display trace of the card's BIOS: one line per VESA BIOS call and per call of the
// HiColor DAC, with the registers the call reads and those its answer sets. Buffers
// the program hands over (ES:DI) are not named: their host address changes from run
// to run, and a trace must not.

#include "machine/pc_state.h"
#include "machine/trace.h"

#include <cstdio>
#include <string>

namespace machine::video {

namespace {

std::string hex16(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(value));
    return text;
}

std::string hex8(uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", unsigned(value));
    return text;
}

std::string windowControlName(uint8_t subfunction) {
    switch (subfunction) {
    case 0x00:
        return "set window";
    case 0x01:
        return "get window";
    default:
        return "window control";
    }
}

} // namespace

void traceVesaCall(const pc::Regs& before, const pc::Regs& after) {
    if (!trace::active()) {
        return;
    }
    std::string text = "vesa 4F" + hex8(before.al()) + " ";
    std::string answer = " -> ax=" + hex16(after.ax);
    switch (before.al()) {
    case 0x00:
        text += "controller information";
        break;
    case 0x01:
        text += "mode information cx=" + hex16(before.cx);
        break;
    case 0x02:
        text += "set mode bx=" + hex16(before.bx);
        break;
    case 0x03:
        text += "current mode";
        answer += " bx=" + hex16(after.bx);
        break;
    case 0x05:
        text += windowControlName(before.bh()) + " bx=" + hex16(before.bx);
        if (before.bh() == 0x00) {
            text += " dx=" + hex16(before.dx);
        } else {
            answer += " dx=" + hex16(after.dx);
        }
        break;
    default:
        text += "not served";
        break;
    }
    trace::line(text + answer);
}

void traceHiColorCall(const pc::Regs& before, const pc::Regs& after) {
    if (!trace::active()) {
        return;
    }
    if (before.al() == 0xF0) {
        trace::line("vesa 10F0 hicolor mode bl=" + hex8(before.bl()) + " -> ax=" + hex16(after.ax));
    } else {
        trace::line("vesa 10F1 dac type -> ax=" + hex16(after.ax) + " bl=" + hex8(after.bl()));
    }
}

} // namespace machine::video
