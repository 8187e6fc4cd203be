// The VGA sequencer at ports 3C4h (index) and 3C5h (data). Of its registers only two
// change what the card does here: 02h, the map mask (planes a planar store reaches),
// and 04h, the memory mode (bit 3: chain-4 addressing, a packed byte per pixel).

#include "machine/pc_state.h"

namespace machine::video {

namespace {

constexpr uint8_t mapMaskRegister = 0x02;
constexpr uint8_t memoryModeRegister = 0x04;
constexpr uint8_t chainFourBit = 0x08;

uint8_t readSequencer(uint16_t port) {
    const Card& card = pcState().video;
    if (port == 0x3C4) {
        return card.sequencerIndex;
    }
    return card.sequencer[card.sequencerIndex & 7];
}

void writeSequencer(uint16_t port, uint8_t value) {
    Card& card = pcState().video;
    if (port == 0x3C4) {
        card.sequencerIndex = value;
        return;
    }
    card.sequencer[card.sequencerIndex & 7] = value;
}

} // namespace

void resetSequencer() {
    Card& card = pcState().video;
    card.sequencerIndex = 0;
    card.sequencer = {};
    card.sequencer[0x00] = 0x03; // reset: both halves running
    card.sequencer[0x01] = 0x01; // clocking mode: 8-dot characters
    card.sequencer[mapMaskRegister] = 0x0F;
    card.sequencer[memoryModeRegister] = 0x0E; // chain-4, sequential, 256 KB
}

void mapSequencerPorts() {
    PortHandlers handlers;
    handlers.read = readSequencer;
    handlers.write = writeSequencer;
    mapPorts(0x3C4, 0x3C5, handlers);
}

bool chainFour() {
    return (pcState().video.sequencer[memoryModeRegister] & chainFourBit) != 0;
}

uint8_t mapMask() {
    return pcState().video.sequencer[mapMaskRegister] & 0x0F;
}

} // namespace machine::video
