// The I/O port map. Ports nobody decodes read as FFh (a floating bus) and ignore
// writes. A word access to a byte device reaches port and port + 1, low byte first,
// which is how outpw(3C4h, index | data << 8) programs an indexed VGA register.

#include "machine/pc_state.h"

namespace machine {

void mapPorts(uint16_t first, uint16_t last, const PortHandlers& handlers) {
    auto& ports = pcState().ports;
    for (uint32_t port = first; port <= last; ++port) {
        ports[uint16_t(port)] = handlers;
    }
}

namespace {

const PortHandlers* handlersOf(uint16_t port) {
    auto& ports = pcState().ports;
    const auto found = ports.find(port);
    return found == ports.end() ? nullptr : &found->second;
}

} // namespace

} // namespace machine

namespace pc {

using machine::handlersOf;

uint8_t inp(uint16_t port) {
    const auto* handlers = handlersOf(port);
    return handlers && handlers->read ? handlers->read(port) : 0xFF;
}

void outp(uint16_t port, uint8_t value) {
    const auto* handlers = handlersOf(port);
    if (handlers && handlers->write) {
        handlers->write(port, value);
    }
}

uint16_t inpw(uint16_t port) {
    const auto* handlers = handlersOf(port);
    if (handlers && handlers->readWord) {
        return handlers->readWord(port);
    }
    const uint8_t low = inp(port);
    return uint16_t(low | inp(uint16_t(port + 1)) << 8);
}

void outpw(uint16_t port, uint16_t value) {
    const auto* handlers = handlersOf(port);
    if (handlers && handlers->writeWord) {
        handlers->writeWord(port, value);
        return;
    }
    outp(port, uint8_t(value));
    outp(uint16_t(port + 1), uint8_t(value >> 8));
}

void inpwString(uint16_t port, uint16_t* destination, uint32_t count) {
    const auto* handlers = handlersOf(port);
    if (handlers && handlers->readWords) {
        handlers->readWords(port, destination, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        destination[i] = inpw(port);
    }
}

void outpwString(uint16_t port, const uint16_t* source, uint32_t count) {
    const auto* handlers = handlersOf(port);
    if (handlers && handlers->writeWords) {
        handlers->writeWords(port, source, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        outpw(port, source[i]);
    }
}

} // namespace pc
