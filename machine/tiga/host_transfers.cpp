// Copies between host memory and board memory (entries 17 and 18). The board address
// must fall on a byte; bytes beyond the board's memory are not there, so writes to
// them vanish and reads give 0. The Elite's register word at 05180000h answers in
// that empty space on an Elite board, its first byte the low one.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::tiga {

namespace {

constexpr uint32_t eliteRegisterByte = eliteRegisterAddress / 8;

// The board's byte at `byteAddress`, or nullptr where no memory answers.
uint8_t* boardByte(uint64_t byteAddress) {
    Board& tiga = board();
    if (byteAddress < tiga.memory.size()) {
        return tiga.memory.data() + byteAddress;
    }
    return nullptr;
}

bool eliteByte(uint64_t byteAddress, int& which) {
    if (!board().elite || byteAddress < eliteRegisterByte || byteAddress > eliteRegisterByte + 1) {
        return false;
    }
    which = int(byteAddress - eliteRegisterByte);
    return true;
}

} // namespace

void hostToBoard(const uint8_t* host, uint32_t address, uint32_t bytes) {
    if (address % 8 != 0) {
        return;
    }
    Board& tiga = board();
    if (uint64_t(address / 8) + bytes <= tiga.memory.size()) {
        std::memcpy(tiga.memory.data() + address / 8, host, bytes);
        return;
    }
    for (uint32_t index = 0; index < bytes; ++index) {
        const uint64_t byteAddress = uint64_t(address / 8) + index;
        int which = 0;
        if (uint8_t* target = boardByte(byteAddress)) {
            *target = host[index];
        } else if (eliteByte(byteAddress, which)) {
            const int shift = which * 8;
            tiga.eliteRegister =
                uint16_t((tiga.eliteRegister & ~(0xFF << shift)) | host[index] << shift);
        }
    }
}

void boardToHost(uint32_t address, uint8_t* host, uint32_t bytes) {
    if (address % 8 != 0) {
        return;
    }
    const Board& tiga = board();
    if (uint64_t(address / 8) + bytes <= tiga.memory.size()) {
        std::memcpy(host, tiga.memory.data() + address / 8, bytes);
        return;
    }
    for (uint32_t index = 0; index < bytes; ++index) {
        const uint64_t byteAddress = uint64_t(address / 8) + index;
        int which = 0;
        if (const uint8_t* source = boardByte(byteAddress)) {
            host[index] = *source;
        } else if (eliteByte(byteAddress, which)) {
            host[index] = uint8_t(tiga.eliteRegister >> (which * 8));
        } else {
            host[index] = 0;
        }
    }
}

} // namespace machine::tiga
