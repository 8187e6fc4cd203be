// Input status register 1 at 3DAh. Programs poll it for the retrace; each read flips
// the display-enable and vertical-retrace bits so that every wait loop ends.

#include "machine/pc_state.h"

namespace machine::video {

namespace {

constexpr uint8_t displayDisabled = 0x01;
constexpr uint8_t verticalRetrace = 0x08;

uint8_t readInputStatus(uint16_t) {
    Card& card = pcState().video;
    card.inputStatus ^= displayDisabled | verticalRetrace;
    return card.inputStatus;
}

} // namespace

void mapInputStatusPort() {
    PortHandlers handlers;
    handlers.read = readInputStatus;
    mapPorts(0x3DA, 0x3DA, handlers);
}

} // namespace machine::video
