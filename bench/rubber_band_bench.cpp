// One step of a rubber band at 1024 x 768 with 256 colours: the band, a diagonal line
// across the whole screen in exclusive-or, removed and drawn again a row lower (two line
// calls through the driver table, as the tracking does when the pointer moves). The goal is a step
// well under a millisecond, so that the band keeps up with a mouse that reports 1000 times a
// second: the counter "budget" is the step's share of that millisecond. The baseline is a memset of
// as many bytes as the step touches: two lines of 1024 pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_screen.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"

namespace {

constexpr int16_t screenWidth = 1024, screenHeight = 768;
constexpr int pixelsPerStep = 2 * screenWidth;

// CPU seconds per step over one millisecond: a plain ratio, which the library prints
// with the unit of an inverted rate ("0.05s" is 5 % of the budget).
benchmark::Counter shareOfAMillisecond(const benchmark::State& state) {
    return benchmark::Counter(double(state.iterations()) * 1e-3,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The band's far end after `step` steps: it follows the pointer down the right edge, a row
// a step, so that the screen after the last step shows which band that step drew. Every
// band is 1024 pixels long.
int16_t bandEnd(benchmark::IterationCount step) {
    return int16_t(screenHeight - 1 - step % 257);
}

// Whether the band, exclusive-or 255 on the blank screen, covers the pixel.
bool onScreen(int16_t x, int16_t y) {
    uint8_t pixel = 0;
    graphicsDriver->readBlock(x, y, 1, 1, &pixel);
    return pixel == 255;
}

void RubberBandBaseline(benchmark::State& state) {
    std::vector<uint8_t> bytes(pixelsPerStep);
    int colour = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), colour++ & 0xFF, bytes.size());
        benchmark::ClobberMemory();
    }
    state.counters["budget"] = shareOfAMillisecond(state);
}
BENCHMARK(RubberBandBaseline);

void RubberBandStep(benchmark::State& state) {
    machine::Config config;
    startBenchScreen(config);
    graphicsDriver->setColour(255);
    graphicsDriver->setRasterOp(10);
    const uint64_t blank = screenChecksum();
    graphicsDriver->drawLine(0, 0, screenWidth - 1, bandEnd(0));
    benchmark::IterationCount step = 0;
    for (auto _ : state) {
        graphicsDriver->drawLine(0, 0, screenWidth - 1, bandEnd(step));
        ++step;
        graphicsDriver->drawLine(0, 0, screenWidth - 1, bandEnd(step));
    }
    // Only the last step's band is on the screen: it reaches its corner, and removed, it
    // leaves the screen blank.
    const int16_t last = bandEnd(state.iterations());
    const bool drawn = onScreen(0, 0) && onScreen(screenWidth - 1, last);
    graphicsDriver->drawLine(0, 0, screenWidth - 1, last);
    if (!drawn || screenChecksum() != blank) {
        state.SkipWithError("the band did not follow");
    }
    state.counters["budget"] = shareOfAMillisecond(state);
    machine::powerOff();
}
BENCHMARK(RubberBandStep);

} // namespace
