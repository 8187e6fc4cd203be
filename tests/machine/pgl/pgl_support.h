// What the PGL board's tests share: a PC with the board, its device opened as the
// program opens it (DOS open, then IOCTLs), and both command queues driven from the
// host side as the program's transport drives them: the shared-memory window through
// pokeb/peekb, the host-port queue through the four host-port registers.
#pragma once

#include "machine/machine_fixture.h"
#include "machine/pgl/pgl_board.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace machinetest {

using Bytes = std::vector<uint8_t>;

// Packet builders, little-endian words.
inline void appendWord(Bytes& bytes, int value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(uint16_t(value) >> 8));
}
inline Bytes packet(uint8_t opcode, std::initializer_list<int> words) {
    Bytes bytes{opcode};
    for (int value : words) {
        appendWord(bytes, value);
    }
    return bytes;
}
inline Bytes packetBytes(std::initializer_list<int> bytes) {
    Bytes out;
    for (int value : bytes) {
        out.push_back(uint8_t(value));
    }
    return out;
}
inline Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class PglTest : public PcTest {
  protected:
    static constexpr uint16_t window = 0xD000;
    static constexpr uint16_t port = 0x210;

    void bootPgl(int type, machine::PglInterface interface = machine::PglInterface::Queues,
                 const char* device = "cgb", const std::string& tracePath = "") {
        machine::Config config;
        config.display = machine::DisplayKind::Pgl;
        config.pglBoard = type;
        config.pglInterface = interface;
        config.pglDevice = device;
        config.tracePath = tracePath;
        machine::boot(config);
        sharedMemory = type == 2 || type == 6 ||
                       (type == 14 && interface == machine::PglInterface::SharedMemory);
    }

    static pc::Regs dos(uint16_t ax, pc::Regs regs = {}) {
        regs.ax = ax;
        pc::intr(0x21, regs);
        return regs;
    }
    // The handle, or -1.
    static int openDevice(const char* name) {
        pc::Regs regs;
        regs.buffer = const_cast<char*>(name);
        regs = dos(0x3D02, regs);
        return regs.carry ? -1 : regs.ax;
    }
    static bool ioctl(uint16_t ax, int handle, uint8_t* data, uint16_t count) {
        pc::Regs regs;
        regs.bx = uint16_t(handle);
        regs.cx = count;
        regs.buffer = data;
        regs = dos(ax, regs);
        return !regs.carry && regs.ax == count && data[0] == 0xFF;
    }

    // Processor memory through the host port.
    static void setAddress(uint32_t address) {
        pc::outpw(port, uint16_t(address));
        pc::outpw(port + 2, uint16_t(address >> 16));
    }
    static uint16_t boardWord(uint32_t address) {
        setAddress(address);
        return pc::inpw(port + 4);
    }
    static void setBoardWord(uint32_t address, uint16_t value) {
        setAddress(address);
        pc::outpw(port + 4, value);
    }
    // A screen pixel of an 8-bit mode (row 0 at the top).
    static uint8_t pixel(int x, int y) {
        const uint32_t address = uint32_t(y) * 8192 + uint32_t(x) * 8;
        const uint16_t word = boardWord(address & ~15u);
        return uint8_t(address & 8 ? word >> 8 : word);
    }
    // A row of 8-bit pixels as characters: '.' for 0, '#' for `ink`, '?' for others.
    static std::string row(int y, int x0, int x1, uint8_t ink) {
        std::string text;
        for (int x = x0; x <= x1; ++x) {
            const uint8_t value = pixel(x, y);
            text += value == 0 ? '.' : value == ink ? '#' : '?';
        }
        return text;
    }

    // The window: batches of what the count byte leaves room for, from offset 0.
    static void sendThroughWindow(const Bytes& bytes) {
        size_t sent = 0;
        for (int polls = 0; sent < bytes.size() && polls < 100000; ++polls) {
            const size_t room = 255 - pc::peekb(window, 0x331);
            const size_t batch = std::min(room, bytes.size() - sent);
            for (size_t i = 0; i < batch; ++i) {
                pc::pokeb(window, uint16_t(i), bytes[sent + i]);
            }
            sent += batch;
            if (sent < bytes.size()) {
                pc::idle();
            }
        }
    }

    // The host-port queue: bytes merged into the queue's words at the host write index,
    // which moves on (and wraps) after each batch; a batch never passes the read index.
    static void sendThroughQueue(const Bytes& bytes, size_t largestBatch = 4096) {
        constexpr uint32_t size = machine::pgl::queueBytes;
        size_t sent = 0;
        for (int polls = 0; sent < bytes.size() && polls < 100000; ++polls) {
            const uint16_t write = boardWord(0xFFFFDFC0);
            const uint16_t read = boardWord(0xFFFFDFD0);
            const size_t free = (read - write - 1) & (size - 1);
            const size_t batch =
                std::min({free, bytes.size() - sent, size_t(size - write), largestBatch});
            if (batch == 0) {
                pc::idle();
                continue;
            }
            for (size_t i = 0; i < batch; ++i) {
                putQueueByte(write + uint32_t(i), bytes[sent + i]);
            }
            sent += batch;
            setBoardWord(0xFFFFDFC0, uint16_t((write + batch) % size));
        }
    }
    static void putQueueByte(uint32_t offset, uint8_t value) {
        const uint32_t address = 0xFFFF5C00 + offset * 8;
        const uint16_t word = boardWord(address & ~15u);
        setBoardWord(address & ~15u, address & 8 ? uint16_t((word & 0x00FF) | value << 8)
                                                 : uint16_t((word & 0xFF00) | value));
    }

    void send(const Bytes& bytes) const {
        if (sharedMemory) {
            sendThroughWindow(bytes);
        } else {
            sendThroughQueue(bytes);
        }
    }
    // Sends and lets the firmware run, as the program's wait for the board does.
    void sendAndWait(const Bytes& bytes) const {
        send(bytes);
        pc::idle();
    }

    // Reply bytes as they arrive in the active ring; polls until `count` bytes came.
    Bytes reply(size_t count) const {
        Bytes bytes;
        for (int polls = 0; bytes.size() < count && polls < 100000; ++polls) {
            if (sharedMemory) {
                const uint8_t write = pc::peekb(window, 0x302);
                uint8_t read = pc::peekb(window, 0x303);
                while (read != write && bytes.size() < count) {
                    bytes.push_back(pc::peekb(window, uint16_t(0x100 + read)));
                    read = uint8_t(read + 1);
                }
                pc::pokeb(window, 0x303, read);
            } else {
                const uint8_t write = uint8_t(boardWord(0xFFFFDF90));
                uint8_t read = uint8_t(boardWord(0xFFFFDFA0));
                while (read != write && bytes.size() < count) {
                    const uint32_t address = 0xFFFF5400 + uint32_t(read) * 8;
                    const uint16_t word = boardWord(address & ~15u);
                    bytes.push_back(uint8_t(address & 8 ? word >> 8 : word));
                    read = uint8_t(read + 1);
                }
                setBoardWord(0xFFFFDFA0, read);
            }
        }
        return bytes;
    }

    bool sharedMemory = false;
};

} // namespace machinetest
