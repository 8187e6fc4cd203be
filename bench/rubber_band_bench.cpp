// One step of a rubber band at 1024 x 768 with 256 colours: the band, a diagonal line
// across the whole screen in exclusive-or, removed and drawn again (two line calls
// through the driver table, as the tracking does). The goal is a step well under a
// millisecond, so that the band keeps up with a mouse that reports 1000 times a second:
// the counter "budget" is the step's share of that millisecond. The baseline is a
// memset of as many bytes as the step touches: two lines of 1024 pixels.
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
    for (auto _ : state) {
        graphicsDriver->drawLine(0, 0, screenWidth - 1, screenHeight - 1);
        graphicsDriver->drawLine(0, 0, screenWidth - 1, screenHeight - 1);
    }
    // Each step leaves the screen as it found it, so what it drew is seen in one more band,
    // untimed: drawn, it reaches from corner to corner; removed, the screen is blank again.
    bool drawn = screenChecksum() == blank;
    graphicsDriver->drawLine(0, 0, screenWidth - 1, screenHeight - 1);
    drawn = drawn && onScreen(0, 0) && onScreen(screenWidth - 1, screenHeight - 1) &&
            screenChecksum() != blank;
    graphicsDriver->drawLine(0, 0, screenWidth - 1, screenHeight - 1);
    if (!drawn || screenChecksum() != blank) {
        state.SkipWithError("the band is not drawn and removed");
    }
    state.counters["budget"] = shareOfAMillisecond(state);
    machine::powerOff();
}
BENCHMARK(RubberBandStep);

} // namespace
