// The PGL device: the DOS character device that owns the board, opened under one of its
// names, asked by IOCTL requests for the board's records, and closed again; the wait
// between two polls of the board, and the give-up when the board stops moving; the
// packet write that both queue protocols share.
#include <cstdio>
#include <cstring>

#include "backends/pgl/pgl_state.h"
#include "machine/pc.h"

namespace pgl {

Transport transport{};
PacketDescriptor descriptor{transportClosed, 0, nullptr, 0};

Protocol protocols[protocolCount] = {
    {sharedMemoryWrite, sharedMemoryRead, sharedMemoryOpen, sharedMemoryClose},
    {hostQueueWrite, hostQueueRead, hostQueueOpen, hostQueueClose},
};

namespace {

enum : uint16_t {
    dosOpen = 0x3D02, // read and write
    dosClose = 0x3E00,
    dosDeviceInformation = 0x4400,
    dosReadControl = 0x4402,
    dosWriteControl = 0x4403,
    dosOutputStatus = 0x4407,
};
constexpr uint16_t informationDevice = 0x0080;
constexpr uint16_t informationControlData = 0x4000;
constexpr uint8_t outputReady = 0xFF;

// Until a protocol is chosen, sending and reading do nothing at all.
void refuseWrite(PacketDescriptor&) {}
void refuseRead(PacketDescriptor& descriptor) {
    descriptor.length = 0;
}

void resetOperations() {
    transport.write = refuseWrite;
    transport.read = refuseRead;
    transport.close = nullptr;
}

bool dosCall(pc::Regs& regs) {
    pc::intr(0x21, regs);
    return !regs.carry;
}

// One IOCTL control-data request; the driver answers in place and sets the first byte
// to FFh when it accepts.
bool controlRequest(uint16_t function, uint8_t* buffer, uint16_t count) {
    pc::Regs regs;
    regs.ax = function;
    regs.bx = transport.handle;
    regs.cx = count;
    regs.buffer = buffer;
    return dosCall(regs) && buffer[0] == requestAccepted;
}

uint16_t wordAt(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

bool readRecords() {
    uint8_t board[1 + boardRecordBytes] = {requestBoardRecord};
    uint8_t addresses[1 + addressRecordBytes] = {requestAddressRecord};
    if (!controlRequest(dosReadControl, board, sizeof board) ||
        !controlRequest(dosReadControl, addresses, sizeof addresses)) {
        return false;
    }
    transport.boardType = int16_t(wordAt(board + 1 + 6));
    transport.windowSegment = wordAt(addresses + 1 + 4);
    transport.hostPortBase = wordAt(addresses + 1 + 6);
    return true;
}

bool chooseProtocol(ProtocolKind& kind) {
    switch (transport.boardType) {
    case 2:
    case 6:
        kind = protocolSharedMemory;
        return true;
    case 14: {
        uint8_t request[2] = {requestMode, 0xFF};
        if (!controlRequest(dosWriteControl, request, sizeof request)) {
            return false;
        }
        kind = request[1] != 0 ? protocolSharedMemory : protocolHostQueues;
        return true;
    }
    case 15:
    case 16:
    case 17:
        kind = protocolHostQueues;
        return true;
    default:
        return false;
    }
}

bool readQueueSize() {
    uint8_t request[3] = {requestQueueSize, 0xFF, 0xFF};
    if (!controlRequest(dosWriteControl, request, sizeof request)) {
        return false;
    }
    const uint16_t size = wordAt(request + 1);
    // The write allowance relies on a power of two; a queue too small for a packet
    // could never take one.
    if (size < 16 || (size & (size - 1)) != 0) {
        return false;
    }
    transport.queueSize = size;
    return true;
}

void closeHandle() {
    pc::Regs regs;
    regs.ax = dosClose;
    regs.bx = transport.handle;
    dosCall(regs);
}

} // namespace

int16_t openDevice(const char* name) {
    if (transport.openFlag == transportOpen) {
        return transportClosed;
    }
    resetOperations();
    char field[8] = {};
    std::strncpy(field, name, sizeof field - 1);
    pc::Regs regs;
    regs.ax = dosOpen;
    regs.buffer = field;
    if (!dosCall(regs)) {
        return transportClosed;
    }
    transport.handle = regs.ax;

    bool usable = false;
    regs = pc::Regs{};
    regs.ax = dosDeviceInformation;
    regs.bx = transport.handle;
    if (dosCall(regs) && (regs.dx & informationDevice) != 0) {
        usable = true;
        if ((regs.dx & informationControlData) != 0) {
            regs = pc::Regs{};
            regs.ax = dosOutputStatus;
            regs.bx = transport.handle;
            usable = dosCall(regs) && regs.al() == outputReady;
        }
    }
    ProtocolKind kind = protocolSharedMemory;
    if (!usable || !readRecords() || !chooseProtocol(kind) ||
        (kind == protocolHostQueues && !readQueueSize())) {
        closeHandle();
        return transportClosed;
    }

    const Protocol& protocol = protocols[kind];
    transport.write = protocol.write;
    transport.read = protocol.read;
    transport.close = protocol.close;
    transport.saveDepth = 0;
    if (protocol.open != nullptr) {
        protocol.open();
    }
    transport.openFlag = transportOpen;
    descriptor = PacketDescriptor{transportOpen, 0, packetBuffer, 0};
    sendOpened();
    sendCoordinateSize();
    return transportOpen;
}

void closeDevice() {
    if (transport.openFlag != transportOpen) {
        return;
    }
    syncDevice();
    if (transport.close != nullptr) {
        transport.close();
    }
    closeHandle();
    transport.openFlag = transportClosed;
    transport.handle = 0;
    transport.boardType = 0;
    transport.windowSegment = 0;
    transport.hostPortBase = 0;
    transport.queueSize = 0;
    transport.writeAllowance = 0;
    transport.saveDepth = 0;
    descriptor.identifier = transportClosed;
    resetOperations();
}

bool readModeRecord(uint16_t number, uint8_t (&record)[modeRecordBytes]) {
    uint8_t request[3 + modeRecordBytes] = {requestMode, uint8_t(number), uint8_t(number >> 8)};
    if (!controlRequest(dosReadControl, request, sizeof request)) {
        return false;
    }
    std::memcpy(record, request + 3, modeRecordBytes);
    // The driver marks the end in the mode number's place; a record whose height is
    // negative ends the list as well, whichever word the driver chose.
    return int16_t(wordAt(request + 1)) >= 0 && int16_t(wordAt(record + 2)) >= 0;
}

void pollDelay() {
    // The loop's counter lives in memory, so that the turns are not optimised away.
    volatile int turns = 0;
    while (turns < 64) {
        turns = turns + 1;
    }
}

void pollWithoutProgress(uint32_t& stalledPolls) {
    if (++stalledPolls >= stalledPollLimit) {
        std::printf("The PGL board does not answer any more: giving up.\n");
        std::fflush(stdout);
        pc::terminate(1);
    }
    pollDelay();
    pc::idle();
}

void writePacket(PacketDescriptor& packet, void (*sendBytes)(const uint8_t* bytes, uint32_t count),
                 void (*waitUntilConsumed)()) {
    if (packet.data != nullptr) {
        sendBytes(packet.data, packet.length);
    }
    if ((packet.flags & flagWaitUntilConsumed) != 0) {
        const uint8_t end = opcodeSync;
        sendBytes(&end, 1);
        waitUntilConsumed();
    }
}

} // namespace pgl
