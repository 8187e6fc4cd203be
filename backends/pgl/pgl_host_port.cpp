// The host port of the board processor: address registers, data register with
// auto-increment, control register, at the base P that the driver reports. Saving the
// registers nests, so that a routine that saves them may call another that does too.
#include "backends/pgl/pgl_state.h"
#include "machine/pc.h"

namespace pgl {

namespace {

uint16_t port(uint16_t offset) {
    return uint16_t(transport.hostPortBase + offset);
}

} // namespace

void saveHostPort() {
    if (transport.saveDepth++ > 0) {
        return;
    }
    transport.savedAddressLow = pc::inpw(port(portAddressLow));
    transport.savedAddressHigh = pc::inpw(port(portAddressHigh));
    transport.savedControl = pc::inpw(port(portControl));
}

void restoreHostPort() {
    if (transport.saveDepth <= 0 || --transport.saveDepth > 0) {
        return;
    }
    pc::outpw(port(portControl), transport.savedControl);
    // The order in which the processor takes the two halves follows its control word.
    if ((transport.savedControl & controlHighHalfFirst) != 0) {
        pc::outpw(port(portAddressHigh), transport.savedAddressHigh);
        pc::outpw(port(portAddressLow), transport.savedAddressLow);
    } else {
        pc::outpw(port(portAddressLow), transport.savedAddressLow);
        pc::outpw(port(portAddressHigh), transport.savedAddressHigh);
    }
}

void setBoardAddress(uint16_t low, uint16_t high) {
    pc::outpw(port(portAddressLow), low);
    pc::outpw(port(portAddressHigh), high);
}

uint16_t readBoardWord(uint16_t low, uint16_t high) {
    setBoardAddress(low, high);
    return pc::inpw(port(portData));
}

void writeBoardWord(uint16_t low, uint16_t value, uint16_t high) {
    setBoardAddress(low, high);
    pc::outpw(port(portData), value);
}

} // namespace pgl
