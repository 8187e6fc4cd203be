// The card as a whole: what a boot gives it, and the mode switch that its BIOS, its
// VESA BIOS and its HiColor DAC share.

#include "machine/pc_state.h"

#include <algorithm>

namespace machine::video {

void bootCard(const Config& config) {
    Card& card = pcState().video;
    card = Card{};
    card.present = config.display == DisplayKind::Vesa;
    card.hiColor = card.present && config.hiColor;
    card.memoryBytes = uint32_t(config.vramKb) * 1024;
    card.windowBytes = uint32_t(config.windowKb) * 1024;
    card.granularityBytes = uint32_t(config.granularityKb) * 1024;
    resetSequencer();

    // The text services answer on every PC; the card's own BIOS sits in its ROM.
    if (!card.present) {
        installInterrupt(0x10, videoBios, layout::biosSegment, 0xF065);
        return;
    }
    card.memory.assign(card.memoryBytes + card.windowBytes, 0);
    buildVideoRom();
    installInterrupt(0x10, videoBios, layout::videoRomSegment, romBiosEntryOffset);
    mapDacPorts();
    mapSequencerPorts();
    mapInputStatusPort();
}

void setMode(const DisplayMode& mode, bool clearMemory) {
    Card& card = pcState().video;
    if (card.mode.graphics() && !mode.graphics()) {
        keepGraphicsFrame();
    }
    card.mode = mode;
    card.windowPosition = {};
    card.cursorRow = 0;
    card.cursorColumn = 0;
    resetSequencer();
    if (clearMemory) {
        std::fill(card.memory.begin(), card.memory.end(), uint8_t(0));
    }
}

} // namespace machine::video
