// The HiColor DAC of Tseng cards. 10F1h tells its type (BL = 1: 15-bit colour), and
// 10F0h sets BIOS mode 2Eh or 30h with the DAC taking two bytes per pixel: the same
// screen in 32768 colours, with twice the bytes per scan line.

#include "machine/pc_state.h"

namespace machine::video {

namespace {

constexpr uint16_t done = 0x0010;

void setHiColorMode(pc::Regs& regs) {
    DisplayMode mode;
    if ((regs.bl() != 0x2E && regs.bl() != 0x30) || !findMode(regs.bl(), mode)) {
        return;
    }
    mode.bitsPerPixel = 15;
    mode.pitch = uint16_t(mode.width * 2);
    mode.model = MemoryModel::DirectColour;
    if (!modeFits(mode)) {
        return;
    }
    setMode(mode, true);
    regs.ax = done;
}

} // namespace

void hiColorDac(pc::Regs& regs) {
    if (!pcState().video.hiColor) {
        return;
    }
    const pc::Regs before = regs;
    if (regs.al() == 0xF1) {
        regs.ax = done;
        regs.setBl(1);
    } else if (regs.al() == 0xF0) {
        setHiColorMode(regs);
    }
    traceHiColorCall(before, regs);
}

} // namespace machine::video
