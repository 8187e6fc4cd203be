// The board as a whole: what a boot gives it. A PC without the TIGA display has no
// board and no driver, so every detection fails there.

#include "machine/pc_state.h"

namespace machine::tiga {

namespace {

// The register's bits other than those the Elite's mode switch uses keep what the
// board powered up with.
constexpr uint16_t eliteRegisterAtPowerUp = 0x2103;

// The spellings the Elite's own utilities look for in the vendor name.
bool namesElite(const std::string& vendor) {
    for (const char* spelling : {"ELITE", "elite", "Elite"}) {
        if (vendor.find(spelling) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

Board& board() {
    return pcState().tiga;
}

void bootBoard(const Config& config) {
    Board& tiga = board();
    tiga = Board{};
    if (config.display != DisplayKind::Tiga) {
        return;
    }
    tiga.present = true;
    tiga.interruptNumber = config.tigaInterrupt;
    tiga.memory.assign(boardMemoryBytes, 0);
    tiga.vendor = config.tigaVendor;
    tiga.elite = namesElite(config.tigaVendor);
    tiga.eliteRegister = tiga.elite ? eliteRegisterAtPowerUp : 0;
    tiga.moduleLoadable = config.tigaModule;
    selectConfiguration(0);
    resetPalette();
    resetCursor();
    resetFonts();
    installDriver();
    pcState().board = BoardDisplay{boardInGraphicsMode, boardScanout};
}

} // namespace machine::tiga

namespace machine {

bool usableTigaInterrupt(int vector) {
    // The user interrupts and up, but not the one the EMS manager answers.
    return vector >= 0x60 && vector <= 0xFF && vector != 0x67;
}

} // namespace machine
