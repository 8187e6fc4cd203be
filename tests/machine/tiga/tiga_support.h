// What the TIGA board's tests share: a PC with the board, its driver found as the
// program finds it (the interrupt, then far calls through the function table), and
// requests written out in the encodings the program sends.
#pragma once

#include "machine/machine_fixture.h"
#include "machine/video/video_support.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace machinetest {

// One argument of a typed request: kind, size and the value or buffer.
struct TypedArgument {
    uint16_t kind = 0;
    uint16_t size = 0;
    uint32_t value = 0;
    void* buffer = nullptr;
};
inline TypedArgument immediate16(uint16_t value) {
    return {0x00, 2, value, nullptr};
}
inline TypedArgument signed16(int16_t value) {
    return {0x02, 2, uint16_t(value), nullptr};
}
inline TypedArgument immediate32(uint32_t value) {
    return {0x00, 4, value, nullptr};
}
inline TypedArgument text(const char* value) {
    return {0x41, 0, 0, const_cast<char*>(value)};
}
inline TypedArgument hostData(const void* data, uint16_t size) {
    return {0x01, size, 0, const_cast<void*>(data)};
}
inline TypedArgument replyBuffer(void* buffer, uint16_t size) {
    return {0x81, size, 0, buffer};
}

// Entries of the function table the tests call by name.
enum Entry : int {
    PlainRequest = 1,
    HostInterface = 2,
    TypedRequest = 11,
    TypedReply = 12,
    TypedBuffers = 13,
    HostToBoard = 17,
    BoardToHost = 18,
    MoveCursor = 24,
    SetVideoMode = 27,
    GetVideoMode = 28,
    SetConfiguration = 29,
    WriteBlock = 31,
    ReadBlock = 32,
    InstallPrimitives = 35,
    LoadModule = 37,
    CursorInit = 42,
    VendorName = 67,
    PaletteReadAll = 73,
    PaletteWriteRange = 74,
    PaletteReadEntry = 75,
    PlainPalette = 76,
};

class TigaTest : public PcTest {
  protected:
    // Boots a PC with the TIGA display, opens the host interface and enters TIGA
    // graphics in configuration 0 (640 × 480 × 8), as the program's start does.
    void bootTiga(machine::Config config = {}, bool enterGraphics = true) {
        config.display = machine::DisplayKind::Tiga;
        machine::boot(config);
        pc::Regs regs;
        regs.ax = 0x0100;
        regs.carry = true;
        // An interrupt the driver cannot take leaves it at 7Fh.
        pc::intr(machine::usableTigaInterrupt(config.tigaInterrupt) ? config.tigaInterrupt : 0x7F,
                 regs);
        ASSERT_FALSE(regs.carry);
        ASSERT_EQ(regs.bx, 0x1234);
        tableSegment = regs.dx;
        tableOffset = regs.ax;
        ASSERT_EQ(call(HostInterface, {pc::farWord(1)}), 0u);
        if (enterGraphics) {
            ASSERT_EQ(call(SetVideoMode, {pc::farWord(0xFFFF), pc::farWord(0x8003)}), 1u);
        }
    }

    uint32_t call(int entry, std::vector<pc::FarArgument> arguments) const {
        const uint16_t at = uint16_t(tableOffset + entry * 4);
        auto* pointer = static_cast<const uint8_t*>(pc::farPointer(tableSegment, at));
        const uint16_t offset = uint16_t(pointer[0] | pointer[1] << 8);
        const uint16_t segment = uint16_t(pointer[2] | pointer[3] << 8);
        return pc::farCall(segment, offset, arguments.data(), int(arguments.size()));
    }

    // Function code, n, n words (32-bit values as two words, low first).
    void plain(uint16_t code, std::initializer_list<int> words, int entry = PlainRequest) const {
        std::vector<pc::FarArgument> arguments{pc::farWord(code),
                                               pc::farWord(uint16_t(words.size()))};
        for (int word : words) {
            arguments.push_back(pc::farWord(uint16_t(word)));
        }
        call(entry, arguments);
    }
    // A 32-bit argument of a plain request, as two words.
    static int low(uint32_t value) { return int(value & 0xFFFF); }
    static int high(uint32_t value) { return int(value >> 16); }

    uint32_t typed(int entry, uint16_t code, std::initializer_list<TypedArgument> list) const {
        std::vector<pc::FarArgument> arguments{pc::farWord(code),
                                               pc::farWord(uint16_t(list.size()))};
        for (const TypedArgument& argument : list) {
            arguments.push_back(pc::farWord(argument.kind));
            arguments.push_back(pc::farWord(argument.size));
            if (argument.kind == 0x00 || argument.kind == 0x02) {
                arguments.push_back(argument.size == 4 ? pc::farLong(argument.value)
                                                       : pc::farWord(uint16_t(argument.value)));
            } else {
                arguments.push_back(pc::farBuffer(argument.buffer));
            }
        }
        return call(entry, arguments);
    }

    uint32_t allocate(uint32_t bytes) const {
        return typed(TypedReply, 0x7E0F, {immediate32(bytes)});
    }

    std::vector<uint8_t> boardBytes(uint32_t address, uint16_t count) const {
        std::vector<uint8_t> bytes(count, 0xEE);
        call(BoardToHost, {pc::farLong(address), pc::farBuffer(bytes.data()), pc::farWord(count),
                           pc::farWord(0)});
        return bytes;
    }
    void putBoardBytes(uint32_t address, const std::vector<uint8_t>& bytes) const {
        call(HostToBoard, {pc::farBuffer(const_cast<uint8_t*>(bytes.data())), pc::farLong(address),
                           pc::farWord(uint16_t(bytes.size())), pc::farWord(0)});
    }

    // Pixel (x, y) of the screen of 640 × 480 × 8 (or another 8-bit width).
    uint8_t pixel(int x, int y, int width = 640) const {
        return boardBytes(uint32_t((y * width + x) * 8), 1)[0];
    }
    // A row of 8-bit pixels as characters: '.' for 0, '#' for `ink`, '?' for anything else.
    std::string row(int y, int x0, int x1, uint8_t ink, int width = 640) const {
        const auto bytes = boardBytes(uint32_t((y * width + x0) * 8), uint16_t(x1 - x0 + 1));
        std::string text;
        for (uint8_t value : bytes) {
            text += value == 0 ? '.' : value == ink ? '#' : '?';
        }
        return text;
    }

    void setColour(uint32_t colour) const { plain(0x3E27, {low(colour), high(colour)}); }
    void setBackground(uint32_t colour) const { plain(0x3E25, {low(colour), high(colour)}); }
    void setRasterOp(int op) const { plain(0x3E2B, {op}); }
    void setClip(int width, int height, int x, int y) const {
        plain(0x3E2D, {width, height, x, y});
    }
    void fillRect(int width, int height, int left, int top) const {
        plain(0x3C17, {width, height, left, top});
    }
    void setTransparency(bool on) const { typed(TypedRequest, on ? 0x7E18 : 0x7E17, {}); }
    bool selectConfiguration(int index) const {
        return call(SetConfiguration, {pc::farWord(uint16_t(index)), pc::farWord(1)}) != 0;
    }

    uint16_t tableSegment = 0;
    uint16_t tableOffset = 0;
};

} // namespace machinetest
