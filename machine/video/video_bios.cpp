// The video BIOS (INT 10h): the text services the program uses to clear its text
// screen (set mode, cursor position, scroll, current mode), and the doors to the VESA
// BIOS (AH = 4Fh) and the HiColor DAC (10F0h, 10F1h). The text screen is standard
// output: blanking the whole 80 x 25 window blanks the PC's text screen and clears the
// terminal, when it is one.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace machine::video {

namespace {

constexpr int textColumns = 80;
constexpr int textRows = 25;

void setBiosMode(pc::Regs& regs) {
    constexpr uint8_t keepMemory = 0x80;
    DisplayMode mode;
    if (pcState().video.present && findMode(regs.al() & 0x7F, mode)) {
        setMode(mode, !(regs.al() & keepMemory));
    }
}

void scrollWindow(pc::Regs& regs) {
    const bool wholeScreen = regs.ch() == 0 && regs.cl() == 0 && regs.dh() >= textRows - 1 &&
                             regs.dl() >= textColumns - 1;
    const bool blank = regs.al() == 0 || regs.al() >= textRows;
    if (!wholeScreen || !blank) {
        return;
    }
    blankTextScreen();
    std::FILE* terminal = terminalOutput();
    if (isatty(fileno(terminal))) {
        std::fputs("\033[2J\033[H", terminal);
        std::fflush(terminal);
    }
}

} // namespace

void videoBios(pc::Regs& regs) {
    Card& card = pcState().video;
    switch (regs.ah()) {
    case 0x00: // set mode
        setBiosMode(regs);
        break;
    case 0x02: // set cursor position
        card.cursorRow = uint8_t(std::min<int>(regs.dh(), textRows - 1));
        card.cursorColumn = uint8_t(std::min<int>(regs.dl(), textColumns - 1));
        placeTextCursor(card.cursorRow, card.cursorColumn);
        break;
    case 0x03: // cursor position and shape
        regs.setDh(card.cursorRow);
        regs.setDl(card.cursorColumn);
        regs.cx = 0x0607;
        break;
    case 0x06: // scroll up
    case 0x07: // scroll down
        scrollWindow(regs);
        break;
    case 0x0F: // current mode
        regs.setAl(uint8_t(card.mode.number));
        regs.setAh(textColumns);
        regs.setBh(0);
        break;
    case 0x10:
        if (regs.al() == 0xF0 || regs.al() == 0xF1) {
            hiColorDac(regs);
        }
        break;
    case 0x4F:
        vesaBios(regs);
        break;
    default:
        break;
    }
}

} // namespace machine::video
