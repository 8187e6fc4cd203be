// What the PC's tests share: a fixture that powers the PC off after each test, calls
// into the BIOS, and a scratch folder on the host for the DOS tests.
#pragma once

#include "machine/machine.h"
#include "machine/pc.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace machinetest {

class PcTest : public ::testing::Test {
  protected:
    void TearDown() override { machine::powerOff(); }

    static pc::Regs call(int vector, pc::Regs regs) {
        pc::intr(vector, regs);
        return regs;
    }
    static pc::Regs vbe(uint16_t function, pc::Regs regs = {}) {
        regs.ax = uint16_t(0x4F00 | function);
        return call(0x10, regs);
    }
    static uint16_t word(const void* bytes, size_t offset) {
        const auto* b = static_cast<const uint8_t*>(bytes) + offset;
        return uint16_t(b[0] | b[1] << 8);
    }
    static void* farPointerAt(const void* bytes, size_t offset) {
        return pc::farPointer(word(bytes, offset + 2), word(bytes, offset));
    }
};

// A folder of its own under the system's temporary folder, removed afterwards.
using ScratchFolder = ::ScratchFolder;

} // namespace machinetest
