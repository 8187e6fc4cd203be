// A TIGA communication driver of the tests' own, served at a software interrupt of a
// PC without a display: it writes down every request as the word stream a far call
// pushes, and answers from a small board model (configuration records, a font record,
// an allocator, the Elite register, the palette), so that the back-end's requests can
// be checked word for word without the emulated board.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "backends/tiga/tiga_backend.h"
#include "backends/tiga/tiga_state.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/pc_state.h"
#include "support/captured_stdout.h"

namespace tigatest {

// One display mode as the board model reports it in its configuration record.
struct BoardMode {
    int16_t width, height, pixelSize;
    int32_t pitch; // bits
    int16_t modeValue, paletteEntries, pages;
};

// 640 x 480 and 1024 x 768 at 8 bits, 640 x 480 at 16, and the true-colour mode that
// the board reports as 24 bits.
inline const std::vector<BoardMode> standardModes = {
    {640, 480, 8, 640 * 8, 0x11, 256, 2},
    {1024, 768, 8, 1024 * 8, 0x12, 256, 1},
    {640, 480, 16, 640 * 16, 0x13, 256, 1},
    {512, 480, 24, 512 * 24, 0x14, 256, 1},
};
// Indices into standardModes, in its order.
enum : int16_t { row640x480 = 0, row1024x768 = 1, row640x480x16 = 2, row512x480x32 = 3 };

// One far call as the driver receives it.
struct Call {
    // The index of the routine called, one of entryCount table entries.
    int entry = 0;
    // Words as pushed; a far pointer takes one place, as `nullptr` words beside it.
    std::vector<uint16_t> words;
    std::vector<void*> pointers; // per word: the pointer that starts there, or nullptr
    std::string text;            // entry and words as "E: W W W", pointers as "*"
    std::vector<uint8_t> data;   // the bytes of a typed request's data argument (kind 1)
};

// Each request is recorded in calls before it is answered, so a test can check it even when the
// answer is a refusal.
class FakeTigaDriver {
  public:
    // The table of far pointers at tableSegment points to routines at routineSegment, offset 4 x
    // entry. The vendor string lies at vendorSegment:0.
    static constexpr uint16_t tableSegment = 0x0180;
    static constexpr uint16_t routineSegment = 0x01A0;
    static constexpr uint16_t vendorSegment = 0x01C0;
    static constexpr int entryCount = 80;
    static constexpr uint32_t boardMemoryStart = 0x00400000; // bits, above the frame buffer

    // Board model.
    std::vector<BoardMode> modes = standardModes;
    // The index into modes that entry 29 selects; mode() falls back to row 0 when it is out of
    // range.
    int configuration = 0;
    std::string vendor = "Test Graphics";
    // These are returned as they stand: the video mode by entry 28, the set-mode result by 27, the
    // install result by 35 and the module result by 37.
    int16_t videoMode = 3;
    uint16_t setVideoModeResult = 1;
    int16_t installResult = 0;
    int16_t moduleResult = 0x0120;
    uint16_t serviceValue = 0x0055;
    // Entries 17 and 18 write and read this value when they address eliteRegisterAddress with 2
    // bytes.
    uint16_t eliteRegister = 0xA5A5;
    bool refuseMemory = false;
    // A bit address. Each allocation moves it on by (bytes + 1) x 8: 100 bytes from 400000h leaves
    // it at 400328h.
    uint32_t nextAddress = boardMemoryStart;
    uint32_t memoryLimitBytes = 1 << 20;
    std::vector<uint32_t> allocations;                    // sizes asked for
    std::map<uint32_t, std::vector<uint8_t>> boardWrites; // entry 17 by address
    int16_t fontHeight = 12, fontWidth = 8, fontMaximumWidth = 8;
    int16_t installedFont = 3;
    bool refuseFontSelection = false;
    // Per entry: red, green, blue and a fourth byte.
    uint8_t palette[256][4];

    std::vector<Call> calls;

    // Entry i starts as i, 255 - i, i xor 55h and EEh, so entry 5 reads 5, 250, 50h, EEh.
    FakeTigaDriver() {
        for (int i = 0; i < 256; ++i) {
            palette[i][0] = uint8_t(i);
            palette[i][1] = uint8_t(255 - i);
            palette[i][2] = uint8_t(i ^ 0x55);
            palette[i][3] = 0xEE;
        }
    }

    // Serves the driver at `vector`; the PC must be booted.
    void install(int vector = 0x7F) {
        current() = this;
        machine::installInterrupt(vector, interruptHandler, routineSegment, 0xFFF0);
        for (int entry = 0; entry < entryCount; ++entry) {
            const uint16_t offset = uint16_t(4 * entry);
            const uint16_t pointer[2] = {offset, routineSegment};
            machine::writeConventional(tableSegment, offset, pointer, 4);
            machine::installFarRoutine(routineSegment, offset,
                                       [this, entry](const pc::FarArgument* arguments, int count) {
                                           return serve(entry, arguments, count);
                                       });
        }
        writeVendor();
    }

    // Copies the vendor text with its terminating zero. Call it again after changing vendor, since
    // install copies it only once.
    void writeVendor() {
        machine::writeConventional(vendorSegment, 0, vendor.c_str(), uint32_t(vendor.size() + 1));
    }

    // The calls' texts, from `first` on.
    std::vector<std::string> texts(size_t first = 0) const {
        std::vector<std::string> result;
        for (size_t i = first; i < calls.size(); ++i) {
            result.push_back(calls[i].text);
        }
        return result;
    }
    // The texts of the calls made while `action` ran.
    template <typename Action> std::vector<std::string> during(Action action) {
        const size_t first = calls.size();
        action();
        return texts(first);
    }
    // Calls whose text starts with `prefix`.
    std::vector<std::string> matching(const std::string& prefix) const {
        std::vector<std::string> result;
        for (const Call& call : calls) {
            if (call.text.rfind(prefix, 0) == 0) {
                result.push_back(call.text);
            }
        }
        return result;
    }

  private:
    static FakeTigaDriver*& current() {
        static FakeTigaDriver* driver = nullptr;
        return driver;
    }

    // Answers only a request with AH 1, BX 0 and carry set. It clears carry and returns 1234h in
    // BX, tableSegment in DX and 0 in AX. Any other request leaves the registers as they were.
    static void interruptHandler(pc::Regs& regs) {
        if (regs.ah() == 1 && regs.bx == 0 && regs.carry) {
            regs.carry = false;
            regs.bx = 0x1234;
            regs.dx = tableSegment;
            regs.ax = 0;
        }
    }

    // Uppercase hex without leading zeros: 00ABh gives "AB" and 0 gives "0".
    static std::string hex(uint16_t value) {
        char text[8];
        std::snprintf(text, sizeof text, "%X", value);
        return text;
    }

    static uint32_t farReference(uint16_t segment, uint16_t offset) {
        return uint32_t(segment) << 16 | offset;
    }

    const BoardMode& mode() const {
        return modes[size_t(configuration) < modes.size() ? size_t(configuration) : 0];
    }

    // Builds a 110-byte little-endian record and copies as much of it as size allows. The 32-bit
    // pitch is split into a low word at 32h and a high word at 34h. With no modes, every mode
    // field is 0.
    void fillConfiguration(uint8_t* record, uint16_t size) const {
        uint8_t bytes[110] = {};
        const BoardMode m = modes.empty() ? BoardMode{} : mode();
        auto put16 = [&](int offset, int value) {
            bytes[offset] = uint8_t(value);
            bytes[offset + 1] = uint8_t(value >> 8);
        };
        put16(0x0E, int(modes.size()));
        put16(0x32, int(m.pitch & 0xFFFF));
        put16(0x34, int(uint32_t(m.pitch) >> 16));
        put16(0x36, m.height);
        put16(0x38, m.width);
        put16(0x3E, m.pixelSize);
        put16(0x44, m.modeValue);
        put16(0x46, m.paletteEntries);
        put16(0x4C, m.pages);
        std::memcpy(record, bytes, size < sizeof bytes ? size : sizeof bytes);
    }

    // A 58-byte record holding only the widths and the height, cut to size like the configuration
    // record.
    void fillFont(uint8_t* record, uint16_t size) const {
        uint8_t bytes[58] = {};
        auto put16 = [&](int offset, int value) {
            bytes[offset] = uint8_t(value);
            bytes[offset + 1] = uint8_t(value >> 8);
        };
        put16(0x24, fontMaximumWidth);
        put16(0x2A, fontWidth);
        put16(0x2C, fontHeight);
        std::memcpy(record, bytes, size < sizeof bytes ? size : sizeof bytes);
    }

    // Every request is recorded, refused or not. A refusal, or a request over the limit, returns
    // address 0.
    uint32_t allocate(uint32_t bytes) {
        allocations.push_back(bytes);
        if (refuseMemory || bytes > memoryLimitBytes) {
            return 0;
        }
        const uint32_t address = nextAddress;
        nextAddress += (bytes + 1) * 8;
        return address;
    }

    // The low word comes first, at `at`.
    static uint32_t long32(const Call& call, size_t at) {
        return uint32_t(call.words[at]) | uint32_t(call.words[at + 1]) << 16;
    }

    // A typed request: code, count, then kind, size, value per argument.
    struct TypedArgument {
        uint16_t kind, size;
        uint32_t value;
        void* pointer;
    };
    // Word 0 is the request code and word 1 the argument count. A 4-byte immediate takes two words
    // and a smaller one takes one. A pointer takes two places and is found on the first. The loop
    // stops early if the words run out.
    static std::vector<TypedArgument> typedArguments(const Call& call) {
        std::vector<TypedArgument> result;
        size_t at = 2;
        for (int i = 0; i < call.words[1] && at + 2 < call.words.size(); ++i) {
            TypedArgument argument{call.words[at], call.words[at + 1], 0, nullptr};
            at += 2;
            const bool immediate = argument.kind == 0 || argument.kind == 2;
            if (immediate && argument.size == 4) {
                argument.value = long32(call, at);
                at += 2;
            } else if (immediate) {
                argument.value = call.words[at];
                at += 1;
            } else {
                argument.pointer = call.pointers[at];
                at += 2;
            }
            result.push_back(argument);
        }
        return result;
    }

    // A word adds one place, a long its low then its high word, and a pointer two zero words
    // marked "*". A word 5 then a long 12345h gives "N: 5 2345 1".
    uint32_t serve(int entry, const pc::FarArgument* arguments, int count) {
        Call call;
        call.entry = entry;
        call.text = std::to_string(entry) + ":";
        for (int i = 0; i < count; ++i) {
            const pc::FarArgument& argument = arguments[i];
            switch (argument.kind) {
            case pc::FarArgument::Kind::Word:
                call.words.push_back(uint16_t(argument.value));
                call.pointers.push_back(nullptr);
                call.text += " " + hex(uint16_t(argument.value));
                break;
            case pc::FarArgument::Kind::Long:
                call.words.push_back(uint16_t(argument.value));
                call.words.push_back(uint16_t(argument.value >> 16));
                call.pointers.push_back(nullptr);
                call.pointers.push_back(nullptr);
                call.text +=
                    " " + hex(uint16_t(argument.value)) + " " + hex(uint16_t(argument.value >> 16));
                break;
            case pc::FarArgument::Kind::Pointer:
                call.words.push_back(0);
                call.words.push_back(0);
                call.pointers.push_back(argument.pointer);
                call.pointers.push_back(nullptr);
                call.text += " *";
                break;
            }
        }
        // These entries carry typed requests. A kind 1 pointer copies size bytes into data, the
        // last one winning. Each kind 41h string replaces the first "*" still in the text.
        const bool typed =
            entry == 11 || entry == 12 || entry == 13 || entry == 73 || entry == 74 || entry == 75;
        if (typed) {
            // Strings show as text, in place of their pointer.
            for (const TypedArgument& argument : typedArguments(call)) {
                if (argument.kind == 0x01 && argument.pointer != nullptr) {
                    const auto* bytes = static_cast<const uint8_t*>(argument.pointer);
                    call.data.assign(bytes, bytes + argument.size);
                }
                if (argument.kind == 0x41 && argument.pointer != nullptr) {
                    const size_t star = call.text.find('*');
                    if (star != std::string::npos) {
                        call.text.replace(
                            star, 1, "'" + std::string(static_cast<char*>(argument.pointer)) + "'");
                    }
                }
            }
        }
        // Entry 37 appends the string its first pointer names.
        if (entry == 37 && !call.pointers.empty() && call.pointers[0] != nullptr) {
            call.text += " '" + std::string(static_cast<char*>(call.pointers[0])) + "'";
        }
        calls.push_back(call);
        return typed ? answerTyped(call) : answerPlain(call);
    }

    uint32_t answerPlain(const Call& call) {
        switch (call.entry) {
        case 2:
            return 0;
        // Word 0 holds the source pointer, words 2 and 3 the board address, and word 4 the byte
        // count. Two bytes at the Elite address set the register; any other write is kept by its
        // address.
        case 17: {
            const auto* source = static_cast<const uint8_t*>(call.pointers[0]);
            const uint32_t address = long32(call, 2);
            const uint16_t bytes = call.words[4];
            if (address == tiga::eliteRegisterAddress && bytes == 2) {
                std::memcpy(&eliteRegister, source, 2);
            } else {
                boardWrites[address].assign(source, source + bytes);
            }
            return 0;
        }
        // Only a 2-byte read of the Elite register fills the destination; any other read leaves it
        // untouched.
        case 18: {
            const uint32_t address = long32(call, 0);
            auto* destination = static_cast<uint8_t*>(call.pointers[2]);
            if (address == tiga::eliteRegisterAddress && call.words[4] == 2) {
                std::memcpy(destination, &eliteRegister, 2);
            }
            return 0;
        }
        case 27:
            return setVideoModeResult;
        case 28:
            return uint16_t(videoMode);
        case 29:
            // A configuration the board does not have is refused; the board keeps its own.
            if (call.words[0] >= modes.size()) {
                return 0;
            }
            configuration = call.words[0];
            return 1;
        case 35:
            return uint16_t(installResult);
        case 37:
            return uint16_t(moduleResult);
        case 67:
            // Returns 01C00000h, the vendor string's segment in the high word.
            return farReference(vendorSegment, 0);
        case 76: // 3E29h: index (32 bits), red, green, blue, 0
            // Only the low byte of the 32-bit index picks the entry.
            if (call.words.size() >= 7 && call.words[0] == tiga::codePaletteEntry) {
                for (int component = 0; component < 3; ++component) {
                    palette[call.words[2] & 0xFF][component] = uint8_t(call.words[4 + component]);
                }
            }
            return 0;
        default:
            return 0;
        }
    }

    // Dispatches on the request code in word 0. replyBuffer gives the pointer of argument index,
    // or null past the end.
    uint32_t answerTyped(const Call& call) {
        const std::vector<TypedArgument> arguments = typedArguments(call);
        auto replyBuffer = [&](size_t index) -> uint8_t* {
            return index < arguments.size() ? static_cast<uint8_t*>(arguments[index].pointer)
                                            : nullptr;
        };
        switch (call.words[0]) {
        case tiga::codeConfiguration:
            fillConfiguration(replyBuffer(0), arguments[0].size);
            return 0;
        case tiga::codeFontInformation:
            fillFont(replyBuffer(1), arguments[1].size);
            return 0;
        case tiga::codeAllocate:
            return allocate(arguments[0].value);
        case tiga::codeServiceValue:
            std::memcpy(replyBuffer(1), &serviceValue, 2);
            return 0;
        case tiga::codeInstallFont:
            return uint16_t(installedFont);
        case tiga::codeSelectFont:
            return refuseFontSelection ? 0 : 1;
        case tiga::codeTextWidth:
            // The width is 8 pixels per character of the string in argument 0.
            return uint32_t(8 * std::strlen(static_cast<char*>(arguments[0].pointer)));
        case tiga::codeReadPaletteEntry: {
            const uint32_t index = arguments[0].value & 0xFF;
            for (int component = 0; component < 4; ++component) {
                *replyBuffer(size_t(1 + component)) = palette[index][component];
            }
            return 0;
        }
        // Takes count entries from first, 3 colour bytes from each 4-byte data entry. It stops at
        // entry 255 or at the end of the data.
        case tiga::codeWritePalette: {
            const uint32_t count = arguments[0].value, first = arguments[1].value;
            for (uint32_t i = 0; i < count && first + i < 256 && 4 * i + 3 < call.data.size();
                 ++i) {
                std::memcpy(palette[first + i], &call.data[4 * i], 3);
            }
            return 0;
        }
        case tiga::codeReadPalette: {
            // At most the entries asked for, and never more than the buffer holds.
            const size_t bytes = std::min<size_t>(arguments[1].size, 4 * arguments[0].value);
            std::memcpy(replyBuffer(1), palette, std::min<size_t>(bytes, sizeof palette));
            return 0;
        }
        default:
            return 0;
        }
    }
};

// A PC without a display, the fake driver at its interrupt, the back-end found,
// filled and (by `start`) initialised, with the configuration file left alone.
class TigaBackendTest : public ::testing::Test {
  protected:
    FakeTigaDriver driver;
    machine::Config config;

    void SetUp() override { config.display = machine::DisplayKind::None; }
    void TearDown() override { machine::powerOff(); }

    // Boots, installs the driver and opens the interface.
    void boot(int vector = 0x7F) {
        machine::boot(config);
        driver.install(vector);
        driverTable = GraphicsDriver{};
        displayInfoStorage = DisplayInfo{};
        modeCount = 0;
        currentMode = 0;
        currentModeEntry = &modeTable[0];
        recordDevice(DeviceTiga, 2);
        savedAreaInstaller = expandedMemoryAreas;
        tiga::tigaState = tiga::TigaState{};
        ASSERT_TRUE(tigaPresent());
    }

    // Boots and initialises; returns what initialisation printed.
    std::string start() {
        boot();
        if (HasFatalFailure()) {
            return {};
        }
        fillTigaDriver();
        return printedBy([this] { initResult = graphicsDriver->init(displayInfo); });
    }

    const std::vector<Call>& calls() const { return driver.calls; }

    // What `action` printed; checks belong after it, where their messages are seen.

    // The calls made while `action` ran.
    template <typename Action> std::vector<std::string> requests(Action action) {
        return driver.during(action);
    }

    // Stays 0 until start stores init's result.
    int16_t initResult = 0;
};

} // namespace tigatest
