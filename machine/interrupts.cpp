// Software interrupts. The vector table lives at 0000:0000 as on every PC, so the
// program can read it through DOS; the services behind the vectors are the PC's own
// handlers, dispatched by vector number.

#include "machine/pc_state.h"

namespace machine {

void setInterruptVector(int vector, uint16_t segment, uint16_t offset) {
    if (vector < 0 || vector > 255) {
        return;
    }
    writeConventionalWord(0, uint16_t(vector * 4), offset);
    writeConventionalWord(0, uint16_t(vector * 4 + 2), segment);
}

void interruptVector(int vector, uint16_t& segment, uint16_t& offset) {
    if (vector < 0 || vector > 255) {
        segment = offset = 0;
        return;
    }
    const uint8_t* entry = conventionalPointer(uint32_t(vector) * 4);
    offset = uint16_t(entry[0] | entry[1] << 8);
    segment = uint16_t(entry[2] | entry[3] << 8);
}

void installInterrupt(int vector, InterruptHandler handler, uint16_t segment, uint16_t offset) {
    if (vector < 0 || vector > 255) {
        return;
    }
    pcState().interrupts[size_t(vector)] = handler;
    setInterruptVector(vector, segment, offset);
}

} // namespace machine

namespace pc {

void intr(int vector, Regs& regs) {
    if (vector < 0 || vector > 255) {
        return;
    }
    if (machine::InterruptHandler handler = machine::pcState().interrupts[size_t(vector)]) {
        handler(regs);
    }
}

} // namespace pc
