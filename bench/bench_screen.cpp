/*
 * Starts the 1024 x 768 8-bit VESA screen for the benchmarks and fingerprints it. screenChecksum
 * reads the whole screen back through the driver and hashes it with FNV-1a. expectedScreen takes
 * the fingerprint of one round on a blank screen before timing, and checkScreen compares against
 * it afterwards. screenMatchesOneRound instead replays one untimed round after timing and
 * compares. clearToBlank clears with raster operation 0 and then puts the previous one back.
 */
#include "bench_screen.h"

#include "gfx/graphics_driver.h"
#include "support/screen_startup.h"

#include <stdexcept>
#include <vector>

void startBenchScreen(const machine::Config& config) {
    if (startVesaScreen(config, VesaMode1024x768x8) != 0) {
        throw std::runtime_error("the VESA screen did not start");
    }
}

void startBenchScreenForReaders(const machine::Config& config) {
    startBenchScreen(config);
    prepareForReaders();
}

int16_t nextFillColour(int16_t colour) {
    // Cycles through 1 to 255 and never gives 0: 0 gives 1, 254 gives 255, and 255 gives 255 % 255
    // + 1 = 1.
    return int16_t(colour % 255 + 1);
}

uint64_t screenChecksum() {
    const int16_t width = int16_t(screenMaxX + 1), height = int16_t(screenMaxY + 1);
    // Room for the widest pixels the card has; what a narrower mode leaves stays 0.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    graphicsDriver->readBlock(0, 0, width, height, pixels.data());
    uint64_t hash = 14695981039346656037u; // FNV-1a
    for (uint8_t byte : pixels) {
        hash = (hash ^ byte) * 1099511628211u;
    }
    return hash;
}

namespace {

// The clear replaces whatever the round's raster operation would do to the pixels.
void clearToBlank() {
    const int16_t kept = graphicsDriver->getRasterOp();
    graphicsDriver->setRasterOp(0);
    graphicsDriver->clearScreen(0);
    graphicsDriver->setRasterOp(kept);
}

} // namespace

bool screenMatchesOneRound(const std::function<void()>& round) {
    // Taken first, because the clear below wipes what the timed rounds left.
    const uint64_t timed = screenChecksum();
    clearToBlank();
    const uint64_t blank = screenChecksum();
    round();
    const uint64_t once = screenChecksum();
    // The first test rejects a round that drew nothing; the second, a timed screen that differs
    // from one round.
    return once != blank && once == timed;
}

uint64_t expectedScreen(benchmark::State& state, const std::function<void()>& round) {
    clearToBlank();
    const uint64_t blank = screenChecksum();
    round();
    const uint64_t expected = screenChecksum();
    clearToBlank();
    if (expected == blank) {
        state.SkipWithError("the round drew nothing");
    }
    return expected;
}

void checkScreen(benchmark::State& state, uint64_t expected) {
    if (!state.error_occurred() && screenChecksum() != expected) {
        state.SkipWithError("the screen is not what one round draws");
    }
}
