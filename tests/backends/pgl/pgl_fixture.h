// A PGL device of the tests' own on a PC without a display: a DOS character device
// that answers the driver's records and requests, a recording transport that writes
// down every packet the back-end sends (and answers the queries, palette reads and
// block reads from a small board model), and a host port over a word memory. With
// them the back-end's byte stream is compared byte for byte without the emulated board.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/config_file.h"
#include "backends/pgl/pgl_backend.h"
#include "backends/pgl/pgl_state.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"
#include "machine/pc_state.h"
#include "support/captured_stdout.h"
#include "support/pgl_query_replies.h"
#include "support/screen_startup.h"

namespace pgltest {

struct DeviceMode {
    int16_t width, height, bitsPerPixel, refresh;
};

// The DOS side: the device "cgb" (or another name), its board and address records, the
// mode list of a type 17 board, the interface mode of type 14 and the queue size.
class FakeDevice {
  public:
    static constexpr uint16_t handle = 7;
    std::string name = "cgb";
    int16_t boardType = 2;
    uint16_t windowSegment = 0xD000;
    uint16_t hostPortBase = 0x210;
    uint8_t interfaceMode = 0; // type 14: 0 = host-port queues
    uint16_t queueSize = 4096;
    std::vector<DeviceMode> modes = {{640, 480, 8, 60},  {800, 600, 8, 72}, {1024, 768, 8, 70},
                                     {1024, 384, 8, 60}, {640, 480, 4, 60}, {512, 480, 32, 60}};
    std::vector<std::string> openedNames;
    bool open = false;

    void install() {
        current() = this;
        dosHandler() = machine::pcState().interrupts[0x21];
        machine::pcState().interrupts[0x21] = serve;
    }

    static FakeDevice*& current() {
        static FakeDevice* device = nullptr;
        return device;
    }

  private:
    static machine::InterruptHandler& dosHandler() {
        static machine::InterruptHandler handler = nullptr;
        return handler;
    }

    static std::string trimmed(const char* text) {
        std::string result;
        for (const char* c = text; *c != '\0' && *c != ' '; ++c) {
            result += char(std::tolower(static_cast<unsigned char>(*c)));
        }
        return result;
    }

    static void put(uint8_t* bytes, int offset, uint16_t value) {
        bytes[offset] = uint8_t(value);
        bytes[offset + 1] = uint8_t(value >> 8);
    }

    static void serve(pc::Regs& regs) {
        FakeDevice& device = *current();
        auto* buffer = static_cast<uint8_t*>(regs.buffer);
        regs.carry = false;
        switch (regs.ax >> 8) {
        case 0x3D: {
            const std::string asked = static_cast<const char*>(regs.buffer);
            device.openedNames.push_back(asked);
            if (trimmed(asked.c_str()) != device.name) {
                regs.carry = true;
                regs.ax = 2;
                return;
            }
            device.open = true;
            regs.ax = handle;
            return;
        }
        case 0x3E:
            device.open = false;
            return;
        case 0x44:
            break;
        default:
            dosHandler()(regs);
            return;
        }
        switch (regs.ax) {
        case 0x4400:
            regs.dx = 0x4080;
            return;
        case 0x4407:
            regs.setAl(0xFF);
            return;
        case 0x4402:
            if (buffer[0] == pgl::requestBoardRecord && regs.cx >= 37) {
                put(buffer, 1 + 6, uint16_t(device.boardType));
            } else if (buffer[0] == pgl::requestAddressRecord && regs.cx >= 21) {
                put(buffer, 1 + 4, device.windowSegment);
                put(buffer, 1 + 6, device.hostPortBase);
            } else if (buffer[0] == pgl::requestMode && regs.cx >= 51) {
                const uint16_t number = uint16_t(buffer[1] | buffer[2] << 8);
                if (number < device.modes.size()) {
                    const DeviceMode& mode = device.modes[number];
                    put(buffer, 3, uint16_t(mode.width));
                    put(buffer, 5, uint16_t(mode.height));
                    put(buffer, 7, uint16_t(mode.bitsPerPixel));
                    put(buffer, 9, uint16_t(mode.refresh));
                } else {
                    put(buffer, 1, 0xFFFF);
                }
            } else {
                return;
            }
            buffer[0] = pgl::requestAccepted;
            regs.ax = regs.cx;
            return;
        case 0x4403:
            if (buffer[0] == pgl::requestMode && regs.cx >= 2) {
                buffer[1] = device.interfaceMode;
            } else if (buffer[0] == pgl::requestQueueSize && regs.cx >= 3) {
                put(buffer, 1, device.queueSize);
            } else {
                return;
            }
            buffer[0] = pgl::requestAccepted;
            regs.ax = regs.cx;
            return;
        default:
            regs.carry = true;
            regs.ax = 1;
        }
    }
};

// The transport's write and read operations, writing every call down as hexadecimal
// bytes ("wait" for the empty packet that waits for the board) and answering the
// packets that ask for a reply.
class RecordingTransport {
  public:
    std::vector<std::string> writes;
    std::deque<uint8_t> replies;
    int16_t screenWidth = 640, screenHeight = 480;
    uint8_t screenBits = 8, screenPages = 1;
    uint8_t palette[256][3];
    int pendingData = 0; // writes that are the data of the last packet

    RecordingTransport() {
        for (int i = 0; i < 256; ++i) {
            palette[i][0] = uint8_t(i);
            palette[i][1] = uint8_t(255 - i);
            palette[i][2] = uint8_t(i ^ 0x5A);
        }
    }

    void install() {
        current() = this;
        saved()[0] = pgl::protocols[0];
        saved()[1] = pgl::protocols[1];
        for (pgl::Protocol& protocol : pgl::protocols) {
            protocol = pgl::Protocol{write, read, nullptr, nullptr};
        }
    }
    static void uninstall() {
        pgl::protocols[0] = saved()[0];
        pgl::protocols[1] = saved()[1];
    }

    static std::string hex(const uint8_t* bytes, size_t count) {
        std::string text;
        char part[4];
        for (size_t i = 0; i < count; ++i) {
            std::snprintf(part, sizeof part, i == 0 ? "%02X" : " %02X", bytes[i]);
            text += part;
        }
        return text;
    }

    // The writes made while `action` ran.
    template <typename Action> std::vector<std::string> during(Action action) {
        const size_t first = writes.size();
        action();
        return {writes.begin() + long(first), writes.end()};
    }

  private:
    static RecordingTransport*& current() {
        static RecordingTransport* transport = nullptr;
        return transport;
    }
    static pgl::Protocol* saved() {
        static pgl::Protocol protocols[2];
        return protocols;
    }

    void answer(const uint8_t* packet, uint16_t length) {
        if (pendingData > 0) {
            --pendingData;
            return;
        }
        switch (packet[0]) {
        case 0x51:
            if (length == 2 && packet[1] == pgl::queryScreen) {
                for (uint8_t byte :
                     {uint8_t(screenWidth), uint8_t(screenWidth >> 8), uint8_t(screenHeight),
                      uint8_t(screenHeight >> 8), screenBits, screenPages}) {
                    replies.push_back(byte);
                }
            } else if (length == 2 && packet[1] >= 1 && packet[1] <= 40) {
                for (int i = 0; i < pglQueryReplyLength(packet[1]); ++i) {
                    replies.push_back(uint8_t(0xA0 + i));
                }
            }
            break;
        case 0x53:
            for (uint8_t component : palette[packet[1]]) {
                replies.push_back(component);
            }
            break;
        case 0xDA: {
            const int x0 = int16_t(packet[1] | packet[2] << 8);
            const int y0 = int16_t(packet[3] | packet[4] << 8);
            const int x1 = int16_t(packet[5] | packet[6] << 8);
            for (int x = x0; x <= x1; ++x) {
                replies.push_back(uint8_t(x + y0));
            }
            break;
        }
        case 0xDB:
        case 0x57:
            pendingData = 1;
            break;
        case 0x88:
            pendingData = packet[1] > 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }

    static void write(pgl::PacketDescriptor& descriptor) {
        RecordingTransport& self = *current();
        if (descriptor.length > 0) {
            self.writes.push_back(hex(descriptor.data, descriptor.length));
            self.answer(descriptor.data, descriptor.length);
        }
        if ((descriptor.flags & pgl::flagWaitUntilConsumed) != 0) {
            self.writes.push_back("wait");
        }
    }

    // Hands out at most two bytes a call, so that replies arrive in pieces.
    static void read(pgl::PacketDescriptor& descriptor) {
        RecordingTransport& self = *current();
        uint16_t copied = 0;
        while (copied < descriptor.length && copied < 2 && !self.replies.empty()) {
            descriptor.data[copied++] = self.replies.front();
            self.replies.pop_front();
        }
        descriptor.length = copied;
    }
};

// The host port of a board processor over a memory of 16-bit words: address
// registers in bits, the data register moving on one word per access, the control
// register; every access written down.
class FakeHostPort {
  public:
    uint16_t low = 0, high = 0, control = 0;
    std::unordered_map<uint32_t, uint16_t> words; // by word number (bit address / 16)
    std::vector<std::string> accesses;            // "W 210 1234", "R 214 00FF"

    void install(uint16_t base = 0x210) {
        current() = this;
        machine::PortHandlers handlers;
        handlers.readWord = readWord;
        handlers.writeWord = writeWord;
        machine::mapPorts(base, uint16_t(base + 7), handlers);
        this->base = base;
    }

    uint32_t address() const { return uint32_t(high) << 16 | low; }
    uint16_t word(uint32_t bitAddress) const {
        const auto found = words.find(bitAddress >> 4);
        return found == words.end() ? 0 : found->second;
    }
    void setWord(uint32_t bitAddress, uint16_t value) { words[bitAddress >> 4] = value; }
    // A byte of the 8-bit frame buffer: 1024 bytes a row, the even x in a word's low half.
    uint8_t pixel(int x, int y) const {
        const uint16_t value = word(uint32_t(y * 8192 + x * 8));
        return (x & 1) != 0 ? uint8_t(value >> 8) : uint8_t(value);
    }
    void setPixel(int x, int y, uint8_t value) {
        const uint32_t bitAddress = uint32_t(y * 8192 + x * 8);
        const uint16_t old = word(bitAddress);
        setWord(bitAddress, (x & 1) != 0 ? uint16_t((old & 0x00FF) | value << 8)
                                         : uint16_t((old & 0xFF00) | value));
    }

  private:
    uint16_t base = 0x210;

    static FakeHostPort*& current() {
        static FakeHostPort* port = nullptr;
        return port;
    }
    void note(char kind, uint16_t port, uint16_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%c %03X %04X", kind, port, value);
        accesses.emplace_back(text);
    }
    static uint16_t readWord(uint16_t port) {
        FakeHostPort& self = *current();
        uint16_t value = 0;
        switch (port - self.base) {
        case 0:
            value = self.low;
            break;
        case 2:
            value = self.high;
            break;
        case 4: {
            value = self.word(self.address());
            const uint32_t next = self.address() + 16;
            self.low = uint16_t(next);
            self.high = uint16_t(next >> 16);
            break;
        }
        case 6:
            value = self.control;
            break;
        default:
            value = 0xFFFF;
        }
        self.note('R', port, value);
        return value;
    }
    static void writeWord(uint16_t port, uint16_t value) {
        FakeHostPort& self = *current();
        self.note('W', port, value);
        switch (port - self.base) {
        case 0:
            self.low = value;
            break;
        case 2:
            self.high = value;
            break;
        case 4: {
            self.setWord(self.address(), value);
            const uint32_t next = self.address() + 16;
            self.low = uint16_t(next);
            self.high = uint16_t(next >> 16);
            break;
        }
        case 6:
            self.control = value;
            break;
        default:
            break;
        }
    }
};

// A PC without a display, the fake device on DOS, the recording transport in place of
// both protocols; `start` fills the table and initialises the back-end.
class PglBackendTest : public ::testing::Test {
  protected:
    FakeDevice device;
    RecordingTransport recorder;
    machine::Config config;
    int16_t initResult = 0;
    std::string initText;

    void SetUp() override {
        config.display = machine::DisplayKind::None;
        machine::boot(config);
        clearProgramState();
        device = FakeDevice{};
        recorder = RecordingTransport{};
        device.install();
        recorder.install();
        savedAreaInstaller = expandedMemoryAreas;
        driverTable = GraphicsDriver{};
        displayInfoStorage = DisplayInfo{};
        modeCount = 0;
        currentMode = 0;
        currentModeEntry = &modeTable[0];
        screenMaxX = screenMaxY = 0;
        recordDevice(DevicePgl, 2);
    }

    void TearDown() override {
        pgl::closeDevice();
        RecordingTransport::uninstall();
        machine::powerOff();
    }

    // The device and the screen that query 32 reports, by board type as the boards do.
    void start(int16_t boardType) {
        device.boardType = boardType;
        if (boardType == 2 || boardType == 6 || boardType == 17) {
            recorder.screenWidth = 640;
            recorder.screenHeight = 480;
        } else {
            recorder.screenWidth = 1024;
            recorder.screenHeight = 768;
        }
        recorder.screenPages = boardType == 17 ? 2 : 1;
        fillPglDriver();
        initText = printedBy([this] { initResult = graphicsDriver->init(displayInfo); });
    }

    template <typename Action> std::vector<std::string> packets(Action action) {
        return recorder.during(action);
    }
};

} // namespace pgltest
