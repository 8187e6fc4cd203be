// The PC keyboard as the BIOS reports it: an ASCII code with the key's scan code
// beside it, or ASCII 0 and a scan code for the extended keys (cursor keys, F-keys).
#pragma once

namespace host {

struct KeyStroke {
    int ascii = 0;
    int scanCode = 0;
};

// Scan codes of the keys that have no printable character.
namespace scan {
inline constexpr int escape = 0x01;
inline constexpr int backspace = 0x0E;
inline constexpr int tab = 0x0F;
inline constexpr int enter = 0x1C;
inline constexpr int space = 0x39;
inline constexpr int f1 = 0x3B; // F1..F10 follow one after another
inline constexpr int f11 = 0x85;
inline constexpr int f12 = 0x86;
inline constexpr int home = 0x47;
inline constexpr int up = 0x48;
inline constexpr int pageUp = 0x49;
inline constexpr int left = 0x4B;
inline constexpr int right = 0x4D;
inline constexpr int end = 0x4F;
inline constexpr int down = 0x50;
inline constexpr int pageDown = 0x51;
inline constexpr int insert = 0x52;
inline constexpr int del = 0x53;
} // namespace scan

// The keystroke that types `character` on a US keyboard; scan code 0 for
// characters outside printable ASCII.
KeyStroke keyStrokeForCharacter(char character);

// The scan code of the key that carries this letter or digit (either case), 0 if none.
int scanCodeOfKeyCap(char character);

} // namespace host
