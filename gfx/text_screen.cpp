#include "gfx/text_screen.h"

#include "machine/pc.h"

#include <cstdio>

void clearTextScreen() {
    std::fflush(stdout);
    pc::Regs regs;
    regs.ax = 0x0600; // scroll up, 0 lines = blank the window
    regs.bx = 0x0700; // attribute 7, grey on black
    regs.cx = 0x0000; // row 0, column 0
    regs.dx = 0x184F; // row 24, column 79
    pc::intr(0x10, regs);
    regs = pc::Regs{};
    regs.ax = 0x0200; // set cursor position
    regs.bx = 0x0000; // display page 0
    regs.dx = 0x0000;
    pc::intr(0x10, regs);
}
