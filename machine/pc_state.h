// The emulated PC's own shared state, private to machine/. One PC per process:
// machine::boot builds it anew, and every device keeps its state in here so that a
// boot leaves nothing behind from the previous run.
//
// Map of the machine (files that hold each part):
//   memory.cpp       real-mode memory, farPointer, the decoder behind pokeb/peekb/fillFar
//   interrupts.cpp   the interrupt vector table and software-interrupt dispatch
//   far_calls.cpp    resident routines that the program reaches by far calls
//   ports.cpp        the I/O port map
//   input_queue.cpp  the host's input queue and its delivery at idle points
//   machine.cpp      boot, power off, the attached host, idle points, the end of a run
//   display.cpp      the picture of the active display, and the last graphics picture
//   text_screen.cpp  the 80 x 25 text screen and its teletype
//   standard_output.cpp  the program's stdout, followed onto the text screen
//   video/           the super-VGA card, its BIOS and VESA BIOS, scanout (video/video_card.h)
//   mouse/           the mouse driver (mouse/mouse_driver.h)
//   keyboard/        the keyboard buffer (keyboard/keyboard.h)
//   ems/             the expanded memory manager (ems/ems_manager.h)
//   dos/             DOS: drives, names, find first/next, environment (dos/dos.h)
//   tiga/            the TIGA board and its communication driver (tiga/tiga_board.h)
//   pgl/             the PGL board, its device, window, host port and firmware (pgl/pgl_board.h)
//   raster/          the boards' drawing library (raster/raster.h)
#pragma once

#include "machine/dos/dos.h"
#include "machine/ems/ems_manager.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse/mouse_driver.h"
#include "machine/pc.h"
#include "machine/pgl/pgl_board.h"
#include "machine/tiga/tiga_board.h"
#include "machine/video/video_card.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

namespace machine {

// Real-mode address space: 1 MB plus the 64 KB that FFFF:FFFF can reach.
constexpr uint32_t conventionalMemorySize = 0x110000;

// Where the PC keeps its own structures in conventional memory (segments).
namespace layout {
constexpr uint16_t biosSegment = 0xF000;
constexpr uint16_t biosReturnOffset = 0xFF53; // an IRET for vectors nobody serves
constexpr uint16_t dosKernelSegment = 0x0070;
constexpr uint16_t emsDriverSegment = 0x0100;
constexpr uint16_t mouseDriverSegment = 0x0140;
constexpr uint16_t tigaDriverSegment = 0x0180; // up to the environment
constexpr uint16_t environmentSegment = 0x0200;
constexpr uint32_t environmentBytes = 0x2000; // up to the PSP
constexpr uint16_t pspSegment = 0x0400;
constexpr uint16_t videoWindowSegment = 0xA000;
constexpr uint16_t videoRomSegment = 0xC000;
constexpr uint16_t emsPageFrameSegment = 0xE000;
} // namespace layout

// interrupts.cpp
using InterruptHandler = void (*)(pc::Regs& regs);
// Serves `vector` with `handler` and points the vector table entry at segment:offset.
void installInterrupt(int vector, InterruptHandler handler, uint16_t segment, uint16_t offset);
void setInterruptVector(int vector, uint16_t segment, uint16_t offset);
void interruptVector(int vector, uint16_t& segment, uint16_t& offset);

// far_calls.cpp. A resident routine (an entry of a driver's function table) that
// pc::farCall reaches at segment:offset; it answers DX:AX.
using FarRoutine = std::function<uint32_t(const pc::FarArgument* arguments, int count)>;
void installFarRoutine(uint16_t segment, uint16_t offset, FarRoutine routine);
void removeFarRoutine(uint16_t segment, uint16_t offset);

// ports.cpp. A device answers byte accesses; word accesses go to port and port + 1
// unless the device answers words itself (a 16-bit register); word strings go word by
// word unless the device moves them itself (a block transfer).
struct PortHandlers {
    uint8_t (*read)(uint16_t port) = nullptr;
    void (*write)(uint16_t port, uint8_t value) = nullptr;
    uint16_t (*readWord)(uint16_t port) = nullptr;
    void (*writeWord)(uint16_t port, uint16_t value) = nullptr;
    void (*readWords)(uint16_t port, uint16_t* destination, uint32_t count) = nullptr;
    void (*writeWords)(uint16_t port, const uint16_t* source, uint32_t count) = nullptr;
};
void mapPorts(uint16_t first, uint16_t last, const PortHandlers& handlers);

// memory.cpp
uint8_t* conventionalPointer(uint32_t linearAddress);
void writeConventional(uint16_t segment, uint16_t offset, const void* bytes, uint32_t count);
void writeConventionalWord(uint16_t segment, uint16_t offset, uint16_t value);
inline uint32_t linearAddress(uint16_t segment, uint16_t offset) {
    return uint32_t(segment) * 16 + offset;
}

// input_queue.cpp
struct InputEvent {
    enum class Kind { MouseMotion, MouseButton, Key } kind = Kind::Key;
    int first = 0;  // count x, button, ascii
    int second = 0; // count y, down, scan code
};
void deliverPendingInput();

// machine.cpp
Host* currentHost();
bool pcRunning();

// display.cpp. The board of a TIGA or PGL display shows its picture through these.
struct BoardDisplay {
    bool (*inGraphicsMode)() = nullptr;
    bool (*scanout)(Frame& frame) = nullptr;
};
// Keeps the picture on screen now for lastGraphicsFrame (before it goes away).
void keepGraphicsFrame();
void forgetGraphicsFrame();

// text_screen.cpp
void writeTextScreen(const char* characters, std::size_t count);
void blankTextScreen();
void placeTextCursor(int row, int column);

// standard_output.cpp. While the PC follows stdout, what the program prints reaches
// the process's standard output and the text screen; the PC's own terminal control
// goes to terminalOutput(), past the text screen.
void followStandardOutput();
void leaveStandardOutput();
std::FILE* terminalOutput();

struct Pc {
    Config config;
    std::vector<uint8_t> memory = std::vector<uint8_t>(conventionalMemorySize, 0);
    std::array<InterruptHandler, 256> interrupts{};
    std::unordered_map<uint32_t, FarRoutine> farRoutines; // by linear address
    std::unordered_map<uint16_t, PortHandlers> ports;
    std::deque<InputEvent> input;
    bool deliveringInput = false;
    BoardDisplay board;
    TextScreen text;

    video::Card video;
    mouse::Driver mouse;
    keyboard::Buffer keyboard;
    ems::Manager ems;
    dos::Dos dos;
    tiga::Board tiga;
    pgl::Board pgl;
};

// The running PC; a PC with the default configuration when nothing was booted yet.
Pc& pcState();

} // namespace machine
