// What every reader's fuzz target shares: a PC with an 8-bit VESA screen, booted
// once, and a drive F: whose one file is the fuzz input.
#pragma once

#include "machine/machine.h"

#include <cstddef>
#include <cstdint>

// Writes the input as F:\INPUT.<extension> (booting the PC on the first call) and
// returns the DOS name to hand to a reader.
const char* fuzzInputFile(const uint8_t* data, size_t size, const char* extension);

// Runs a reader; the documented fatal exits (machine::ProgramExit) are not findings.
template <typename Reader> void runReader(Reader reader) {
    try {
        reader();
    } catch (const machine::ProgramExit&) {
    }
}
