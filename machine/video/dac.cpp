// The DAC: 256 entries of three 6-bit components. 3C8h sets the write index, 3C7h the
// read index, and 3C9h moves one component at a time in the order R, G, B, stepping
// to the next entry after B. 3C6h is the pixel mask.

#include "machine/pc_state.h"

namespace machine::video {

namespace {

uint8_t readDac(uint16_t port) {
    Card& card = pcState().video;
    switch (port) {
    case 0x3C6:
        return card.pelMask;
    case 0x3C7:
        return card.dacLastAccessRead ? 0x03 : 0x00; // DAC state
    case 0x3C8:
        return card.dacWriteIndex;
    default: {
        const uint8_t value = card.dac[size_t(card.dacReadIndex) * 3 + card.dacReadComponent];
        if (++card.dacReadComponent == 3) {
            card.dacReadComponent = 0;
            ++card.dacReadIndex;
        }
        return value;
    }
    }
}

void writeDac(uint16_t port, uint8_t value) {
    Card& card = pcState().video;
    switch (port) {
    case 0x3C6:
        card.pelMask = value;
        break;
    case 0x3C7:
        card.dacReadIndex = value;
        card.dacReadComponent = 0;
        card.dacLastAccessRead = true;
        break;
    case 0x3C8:
        card.dacWriteIndex = value;
        card.dacWriteComponent = 0;
        card.dacLastAccessRead = false;
        break;
    default:
        card.dac[size_t(card.dacWriteIndex) * 3 + card.dacWriteComponent] = value & 0x3F;
        if (++card.dacWriteComponent == 3) {
            card.dacWriteComponent = 0;
            ++card.dacWriteIndex;
        }
        break;
    }
}

} // namespace

void mapDacPorts() {
    PortHandlers handlers;
    handlers.read = readDac;
    handlers.write = writeDac;
    mapPorts(0x3C6, 0x3C9, handlers);
}

std::array<uint8_t, 3> dacColour(uint8_t index) {
    const Card& card = pcState().video;
    std::array<uint8_t, 3> colour{};
    for (size_t component = 0; component < 3; ++component) {
        const uint8_t c = card.dac[size_t(index) * 3 + component];
        colour[component] = uint8_t(c << 2 | c >> 4); // 6 bits stretched over 0..255
    }
    return colour;
}

} // namespace machine::video
