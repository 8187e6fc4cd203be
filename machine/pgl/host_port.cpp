// The host port: four 16-bit registers through which the PC reads and writes the
// board processor's memory.
//   210h  address, low half  (a bit address)
//   212h  address, high half
//   214h  data: the word at the address; with the control bits below a read or a write
//         moves the address on by one word (16 address units)
//   216h  control: 0800h increment after writes, 1000h after reads; the board powers
//         up with both set, so a board that uses no host-port queue can still move
//         blocks
// Byte accesses reach the halves of a register; the data register's high byte moves
// the address on. Word strings over plain memory (the frame buffer, the queues) go as
// one block copy.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::pgl {

namespace {

bool incrementsOn(uint16_t bit) {
    return (board().control & bit) != 0;
}

void advance(uint16_t bit) {
    if (incrementsOn(bit)) {
        board().address += wordAddressUnits;
    }
}

uint16_t readRegister(uint16_t port) {
    Board& pgl = board();
    switch (port) {
    case hostAddressLow:
        return uint16_t(pgl.address);
    case hostAddressHigh:
        return uint16_t(pgl.address >> 16);
    case hostData: {
        const uint16_t value = readProcessorWord(pgl.address);
        advance(controlIncrementOnRead);
        return value;
    }
    case hostControl:
        return pgl.control;
    default:
        return 0xFFFF;
    }
}

void writeRegister(uint16_t port, uint16_t value) {
    Board& pgl = board();
    switch (port) {
    case hostAddressLow:
        pgl.address = (pgl.address & 0xFFFF0000u) | value;
        break;
    case hostAddressHigh:
        pgl.address = (pgl.address & 0x0000FFFFu) | uint32_t(value) << 16;
        break;
    case hostData:
        writeProcessorWord(pgl.address, value);
        advance(controlIncrementOnWrite);
        break;
    case hostControl:
        pgl.control = value;
        break;
    default:
        break;
    }
}

uint8_t readByte(uint16_t port) {
    const uint16_t base = uint16_t(port & ~1u);
    if (base == hostData) {
        const uint16_t value = readProcessorWord(board().address);
        if (port & 1) {
            advance(controlIncrementOnRead);
            return uint8_t(value >> 8);
        }
        return uint8_t(value);
    }
    const uint16_t value = readRegister(base);
    return uint8_t(port & 1 ? value >> 8 : value);
}

void writeByte(uint16_t port, uint8_t value) {
    Board& pgl = board();
    const uint16_t base = uint16_t(port & ~1u);
    if (base == hostData) {
        const uint16_t word = readProcessorWord(pgl.address);
        writeProcessorWord(pgl.address, port & 1 ? uint16_t((word & 0x00FF) | value << 8)
                                                 : uint16_t((word & 0xFF00) | value));
        if (port & 1) {
            advance(controlIncrementOnWrite);
        }
        return;
    }
    const uint16_t old = readRegister(base);
    writeRegister(base, port & 1 ? uint16_t((old & 0x00FF) | value << 8)
                                 : uint16_t((old & 0xFF00) | value));
}

// The memory bytes a string of `count` words from the current address reaches, when the
// whole string lies word by word in memory that does nothing but keep its words: the
// frame buffer, or the queue area below the pointer words (the command queue and the
// reply ring; the indices above them let the firmware run). Else nullptr.
uint8_t* plainRun(uint32_t count, uint16_t incrementBit) {
    Board& pgl = board();
    if (!incrementsOn(incrementBit) || pgl.address % wordAddressUnits != 0) {
        return nullptr;
    }
    const uint64_t end = uint64_t(pgl.address) + uint64_t(count) * wordAddressUnits;
    if (end <= uint64_t(pgl.frameBuffer.size()) * 8) {
        return pgl.frameBuffer.data() + pgl.address / 8;
    }
    const uint32_t queueArea = queueAreaHigh << 16;
    if (pgl.address >= queueArea && end <= queueArea + uint64_t(pointerXAddress)) {
        return pgl.queueArea.data() + (pgl.address - queueArea) / 8;
    }
    return nullptr;
}

void readWords(uint16_t port, uint16_t* destination, uint32_t count) {
    if (port == hostData) {
        if (const uint8_t* run = plainRun(count, controlIncrementOnRead)) {
            std::memcpy(destination, run, size_t(count) * 2);
            board().address += count * wordAddressUnits;
            return;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        destination[i] = readRegister(port);
    }
}

void writeWords(uint16_t port, const uint16_t* source, uint32_t count) {
    if (port == hostData) {
        if (uint8_t* run = plainRun(count, controlIncrementOnWrite)) {
            std::memcpy(run, source, size_t(count) * 2);
            board().address += count * wordAddressUnits;
            return;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        writeRegister(port, source[i]);
    }
}

} // namespace

void installHostPort() {
    PortHandlers handlers;
    handlers.read = readByte;
    handlers.write = writeByte;
    handlers.readWord = [](uint16_t port) { return readRegister(uint16_t(port & ~1u)); };
    handlers.writeWord = [](uint16_t port, uint16_t value) {
        writeRegister(uint16_t(port & ~1u), value);
    };
    handlers.readWords = [](uint16_t port, uint16_t* destination, uint32_t count) {
        readWords(uint16_t(port & ~1u), destination, count);
    };
    handlers.writeWords = [](uint16_t port, const uint16_t* source, uint32_t count) {
        writeWords(uint16_t(port & ~1u), source, count);
    };
    mapPorts(hostAddressLow, uint16_t(hostControl + 1), handlers);
}

} // namespace machine::pgl
