// Building the PC, powering it off, the attached host, idle points and the end of a
// run. One PC per process: boot replaces whatever ran before.

#include "machine/pc_state.h"
#include "machine/trace.h"

#include <algorithm>
#include <memory>

namespace machine {

namespace {

std::unique_ptr<Pc> runningPc;
Host* attachedHost = nullptr;

Config checkedConfig(Config config) {
    config.vramKb = std::clamp(config.vramKb, 64, 16384);
    // The window lies in the A000h segment, so 64 KB at most.
    config.windowKb = std::clamp(config.windowKb, 1, 64);
    config.granularityKb = std::clamp(config.granularityKb, 1, config.windowKb);
    config.emsKb = std::clamp(config.emsKb, 0, 32768); // LIM EMS 4.0 addresses 32 MB
    if (!usableTigaInterrupt(config.tigaInterrupt)) {
        config.tigaInterrupt = 0x7F;
    }
    return config;
}

void installBiosDefaults() {
    // Every vector nobody serves points at an IRET in the BIOS segment.
    const uint8_t interruptReturn = 0xCF;
    writeConventional(layout::biosSegment, layout::biosReturnOffset, &interruptReturn, 1);
    for (int vector = 0; vector < 256; ++vector) {
        setInterruptVector(vector, layout::biosSegment, layout::biosReturnOffset);
    }
}

} // namespace

Pc& pcState() {
    if (!runningPc) {
        boot(Config{});
    }
    return *runningPc;
}

void boot(const Config& config) {
    runningPc = std::make_unique<Pc>();
    attachedHost = nullptr;
    forgetGraphicsFrame();
    Pc& pc = *runningPc;
    pc.config = checkedConfig(config);

    trace::open(pc.config.tracePath);
    installBiosDefaults();
    video::bootCard(pc.config);
    mouse::bootMouse(pc.config.mouse);
    ems::bootEms(pc.config.emsKb);
    dos::bootDos(pc.config);
    tiga::bootBoard(pc.config);
    pgl::bootBoard(pc.config);
    followStandardOutput();
}

void powerOff() {
    if (runningPc) {
        keepGraphicsFrame();
    }
    leaveStandardOutput();
    runningPc.reset();
    attachedHost = nullptr;
    trace::close();
}

void attachHost(Host* host) {
    attachedHost = host;
}

Host* currentHost() {
    return attachedHost;
}

bool pcRunning() {
    return runningPc != nullptr;
}

} // namespace machine

namespace pc {

void idle() {
    machine::deliverPendingInput();
    machine::pgl::runFirmware();
    if (machine::Host* host = machine::currentHost()) {
        host->idle();
    }
}

void terminate(int status) {
    throw machine::ProgramExit{status};
}

} // namespace pc
