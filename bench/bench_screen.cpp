#include "bench_screen.h"

#include "support/screen_startup.h"

#include <stdexcept>

void startBenchScreen(const machine::Config& config) {
    if (startVesaScreen(config, VesaMode1024x768x8) != 0) {
        throw std::runtime_error("the VESA screen did not start");
    }
}

void startBenchScreenForReaders(const machine::Config& config) {
    startBenchScreen(config);
    prepareForReaders();
}
