// What every reader's fuzz target shares: one PC per fuzzing process with an 8-bit
// VESA screen and a drive F: whose one file is the input. Before each input the PC is
// put back as far as a reader can change it, so that an input does the same whether it
// runs after others or alone, and each input may hand only so many pixels to the
// screen, so that no input keeps the fuzzer for long.
#pragma once

#include "machine/machine.h"

#include <cstddef>
#include <cstdint>

// Thrown from the driver table when an input has drawn all the pixels it may.
struct DrawingBoundReached {};

// Writes the input as F:\INPUT.<extension>, puts back what an earlier input may have
// changed, and returns the DOS name to hand to a reader.
const char* startFuzzInput(const uint8_t* data, size_t size, const char* extension);

// Runs a reader on the input. Its documented fatal exits (machine::ProgramExit) are
// not findings, nor is an input stopped at the drawing bound.
template <typename Reader>
void readFuzzInput(const uint8_t* data, size_t size, const char* extension, Reader reader) {
    const char* name = startFuzzInput(data, size, extension);
    try {
        reader(name);
    } catch (const machine::ProgramExit&) {
    } catch (const DrawingBoundReached&) {
    }
}
