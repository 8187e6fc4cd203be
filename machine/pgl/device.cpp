// The board's DOS character device. Its IOCTL requests (the request code in the first
// byte of the buffer, answered in place):
//   4402h 03h  board record, 36 bytes: 0 record length, 6 board type
//   4402h 04h  address record, 20 bytes: 4 window segment, 6 host-port base
//   4402h 18h  w mode number, then a 48-byte mode record: width, height, bits per pixel,
//              refresh rate in Hz; past the last mode every byte after the code is FFh,
//              so the number and each word of the record read negative
//   4403h 18h  FFh: the interface, answered in the second byte (0 host-port queues,
//              1 shared memory)
//   4403h 19h  w FFFFh: the command queue's size N (host-port queues only)

#include "machine/pc_state.h"

#include <cstring>

namespace machine::pgl {

namespace {

constexpr uint16_t deviceInformation = 0x4080; // a device that takes control data
constexpr uint8_t outputReady = 0xFF;

void putWord(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

bool readControl(uint8_t* data, uint16_t count) {
    const Board& pgl = board();
    switch (data[0]) {
    case requestBoardRecord:
        if (count < 1 + boardRecordBytes) {
            return false;
        }
        std::memset(data + 1, 0, boardRecordBytes);
        putWord(data + 1, boardRecordBytes);
        putWord(data + 1 + 6, uint16_t(pgl.type));
        return true;
    case requestAddressRecord:
        if (count < 1 + addressRecordBytes) {
            return false;
        }
        std::memset(data + 1, 0, addressRecordBytes);
        putWord(data + 1, addressRecordBytes);
        putWord(data + 1 + 4, windowSegment);
        putWord(data + 1 + 6, hostPortBase);
        return true;
    case requestMode: {
        if (count < 3 + modeRecordBytes) {
            return false;
        }
        const uint16_t number = uint16_t(data[1] | data[2] << 8);
        if (number >= pgl.modes.size()) {
            std::memset(data + 1, 0xFF, 2 + modeRecordBytes);
            return true;
        }
        const Mode& mode = pgl.modes[number];
        uint8_t* record = data + 3;
        std::memset(record, 0, modeRecordBytes);
        putWord(record, mode.width);
        putWord(record + 2, mode.height);
        putWord(record + 4, mode.bitsPerPixel);
        putWord(record + 6, mode.refreshRate);
        putWord(record + 8, mode.pages);
        return true;
    }
    default:
        return false;
    }
}

bool writeControl(uint8_t* data, uint16_t count) {
    const Board& pgl = board();
    switch (data[0]) {
    case requestMode:
        if (count < 2 || data[1] != 0xFF) {
            return false;
        }
        data[1] = pgl.sharedMemory ? 1 : 0;
        return true;
    case requestQueueSize:
        if (count < 3 || pgl.sharedMemory) {
            return false;
        }
        putWord(data + 1, queueBytes);
        return true;
    default:
        return false;
    }
}

} // namespace

void installDevice() {
    dos::CharacterDevice device;
    device.name = board().deviceName;
    device.information = deviceInformation;
    device.outputStatus = [] { return outputReady; };
    device.readControl = readControl;
    device.writeControl = writeControl;
    dos::addCharacterDevice(std::move(device));
}

} // namespace machine::pgl
