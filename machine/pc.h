// The program's whole view of the PC it runs on: software interrupts, far memory,
// I/O ports, the keyboard, idle points and the end of the run. Nothing else of
// machine/ is visible to the program.
#pragma once

#include <cstdint>
#include <cstdio>

namespace pc {

// Register file of a software-interrupt call. Buffers that the program hands to a
// service (ES:DI of a VBE call, DS:DX of a DOS call) travel as host pointers in
// `buffer`; a code address handed to a driver (ES:DX of the mouse event routine)
// travels in `routine`.
struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
    uint16_t es = 0, ds = 0;
    bool carry = false;
    void* buffer = nullptr;
    void (*routine)(const Regs&) = nullptr;

    uint8_t ah() const { return uint8_t(ax >> 8); }
    uint8_t al() const { return uint8_t(ax); }
    uint8_t bh() const { return uint8_t(bx >> 8); }
    uint8_t bl() const { return uint8_t(bx); }
    uint8_t ch() const { return uint8_t(cx >> 8); }
    uint8_t cl() const { return uint8_t(cx); }
    uint8_t dh() const { return uint8_t(dx >> 8); }
    uint8_t dl() const { return uint8_t(dx); }
    void setAh(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void setAl(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void setBh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void setBl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void setCh(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void setCl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void setDh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
    void setDl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
};

// Software interrupt `vector` with the given registers; results come back in them.
void intr(int vector, Regs& regs);

// Host memory behind a real-mode segment:offset. In the video window (A000h) the
// pointer shows the bank selected at the time of the call: fetch it again after
// every bank switch.
void* farPointer(uint16_t segment, uint16_t offset);

// One argument of a far call into resident code (an entry of a driver's function
// table), pushed as a far C routine expects it: a word; a 32-bit value, which takes
// two words, low word first; or a far pointer to a buffer of the program, which takes
// the place of two words and travels as a host pointer.
struct FarArgument {
    enum class Kind : uint8_t { Word, Long, Pointer };
    Kind kind = Kind::Word;
    uint32_t value = 0;
    void* pointer = nullptr;
};
inline FarArgument farWord(uint16_t value) {
    return {FarArgument::Kind::Word, value, nullptr};
}
inline FarArgument farLong(uint32_t value) {
    return {FarArgument::Kind::Long, value, nullptr};
}
inline FarArgument farBuffer(void* buffer) {
    return {FarArgument::Kind::Pointer, 0, buffer};
}

// Calls the routine at segment:offset with `count` arguments, first argument first;
// returns DX:AX as the routine left them.
uint32_t farCall(uint16_t segment, uint16_t offset, const FarArgument* arguments, int count);

// Byte stores through the memory decoder. Unlike writes through farPointer, these
// honour the VGA sequencer (chain-4 off, map mask) inside the video window.
void pokeb(uint16_t segment, uint16_t offset, uint8_t value);
uint8_t peekb(uint16_t segment, uint16_t offset);
void fillFar(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count);

// I/O ports.
uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);
uint16_t inpw(uint16_t port);
void outpw(uint16_t port, uint16_t value);
void inpwString(uint16_t port, uint16_t* destination, uint32_t count);
void outpwString(uint16_t port, const uint16_t* source, uint32_t count);

// Keyboard: a key waiting? read one (ASCII; an extended key reads as 0, then its
// scan code). Both are idle points.
bool keyWaiting();
int readKey();

// An idle point: interrupts (mouse events, keys) are delivered here, the window is
// presented and the script advances. Every busy-wait of the program passes one.
void idle();

// Ends the run with this exit status; never returns.
[[noreturn]] void terminate(int status);

// C stdio on a file named by a DOS path (drive letter, backslashes, 8.3 names).
// nullptr when the path cannot be resolved or opened. A mode "wx" (C11) creates a file
// that does not exist yet, and opens nothing else.
std::FILE* dosOpen(const char* dosPath, const char* mode);

// As the C library's remove and rename, on files named by DOS paths: 0, or -1 when a
// path cannot be resolved or the file cannot be removed or renamed. Both names of a
// rename are on one drive; a file that has the new name already is replaced in one
// step (a reader finds the old file or the new one, never neither) unless it is a
// folder or a device.
int dosRemove(const char* dosPath);
int dosRename(const char* fromPath, const char* toPath);

} // namespace pc
