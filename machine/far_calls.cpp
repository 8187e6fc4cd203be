// Far calls into resident code. A driver that lives in memory hands the program far
// references to its routines (a function table); the program calls them with the
// arguments pushed as a far C routine expects. Here each such address is served by a
// routine of the PC, found by the linear address the far reference names, so that two
// references to the same byte (1234:0010 and 1235:0000) reach the same routine.

#include "machine/pc_state.h"

namespace machine {

void installFarRoutine(uint16_t segment, uint16_t offset, FarRoutine routine) {
    pcState().farRoutines[linearAddress(segment, offset)] = std::move(routine);
}

void removeFarRoutine(uint16_t segment, uint16_t offset) {
    pcState().farRoutines.erase(linearAddress(segment, offset));
}

} // namespace machine

namespace pc {

uint32_t farCall(uint16_t segment, uint16_t offset, const FarArgument* arguments, int count) {
    auto& routines = machine::pcState().farRoutines;
    auto found = routines.find(machine::linearAddress(segment, offset));
    // A call to an address where no code is resident would crash a real PC; here it
    // returns 0, which every caller of a driver table treats as a failed request.
    if (found == routines.end() || count < 0) {
        return 0;
    }
    // Copied, so that a routine that replaces itself (a driver unloading) stays alive
    // until it returns.
    machine::FarRoutine routine = found->second;
    return routine(arguments, count);
}

} // namespace pc
