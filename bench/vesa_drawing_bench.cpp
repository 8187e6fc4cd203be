// The VESA back-end drawing into the emulated card at 1024 x 768 with 256 colours:
// whole-screen fills and block transfers, many short lines, a screen of text. The
// baselines are memset and memcpy of the same 768 KB in host memory: a fill or a
// block transfer of the whole screen should cost about what they do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench_screen.h"
#include "gfx/graphics_driver.h"
#include "machine/machine.h"

namespace {

constexpr int screenWidth = 1024, screenHeight = 768;

// One PC per benchmark, started as the program starts the VESA back-end.
struct VesaSession {
    explicit VesaSession(bool hiColor = true) {
        machine::Config config;
        config.hiColor = hiColor;
        startBenchScreen(config);
    }
    ~VesaSession() { machine::powerOff(); }
};

std::vector<uint8_t> readScreen() {
    std::vector<uint8_t> pixels(size_t(screenWidth) * screenHeight);
    graphicsDriver->readBlock(0, 0, screenWidth, screenHeight, pixels.data());
    return pixels;
}

bool screenIsAll(uint8_t index) {
    const std::vector<uint8_t> pixels = readScreen();
    return std::all_of(pixels.begin(), pixels.end(),
                       [index](uint8_t pixel) { return pixel == index; });
}

// A picture whose columns all differ from their neighbours, so that a shift shows.
std::vector<uint8_t> stripes() {
    std::vector<uint8_t> pixels(size_t(screenWidth) * screenHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7);
    return pixels;
}

// After the timed fills, one a round from the blank screen: every pixel in the last
// colour, or in all of them combined by exclusive-or; then one more fill, untimed, for the
// case where they combine to the blank screen's 0.
void checkFills(benchmark::State& state, bool exclusiveOr) {
    uint8_t expected = 0;
    int16_t colour = 0;
    for (benchmark::IterationCount round = 0; round < state.iterations(); ++round) {
        colour = nextFillColour(colour);
        expected = exclusiveOr ? uint8_t(expected ^ colour) : uint8_t(colour);
    }
    bool filled = screenIsAll(expected);
    graphicsDriver->setColour(0xA5);
    graphicsDriver->fillRect(0, 0, screenWidth, screenHeight);
    filled = filled && screenIsAll(exclusiveOr ? uint8_t(expected ^ 0xA5) : 0xA5);
    if (!filled) {
        state.SkipWithError("the screen is not filled");
    }
}

void MemsetBaseline(benchmark::State& state) {
    std::vector<uint8_t> screen(size_t(screenWidth) * screenHeight);
    int colour = 0;
    for (auto _ : state) {
        std::memset(screen.data(), colour++ & 0xFF, screen.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screen.size()));
}
BENCHMARK(MemsetBaseline);

void MemcpyBaseline(benchmark::State& state) {
    std::vector<uint8_t> source(size_t(screenWidth) * screenHeight, 7);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(source.size()));
}
BENCHMARK(MemcpyBaseline);

// Argument: the raster operation. 0 takes the planar fill on Tseng boards, 10 the
// byte fill that reads every pixel back.
void FullScreenFill(benchmark::State& state) {
    VesaSession session;
    graphicsDriver->setRasterOp(int16_t(state.range(0)));
    int16_t colour = 0;
    for (auto _ : state) {
        colour = nextFillColour(colour);
        graphicsDriver->setColour(colour);
        graphicsDriver->fillRect(0, 0, screenWidth, screenHeight);
    }
    checkFills(state, state.range(0) == 10);
    state.SetItemsProcessed(state.iterations() * screenWidth * screenHeight);
}
BENCHMARK(FullScreenFill)->Arg(0)->Arg(10);

void FullScreenFillWithoutTseng(benchmark::State& state) {
    VesaSession session(false);
    int16_t colour = 0;
    for (auto _ : state) {
        colour = nextFillColour(colour);
        graphicsDriver->setColour(colour);
        graphicsDriver->fillRect(0, 0, screenWidth, screenHeight);
    }
    checkFills(state, false);
    state.SetItemsProcessed(state.iterations() * screenWidth * screenHeight);
}
BENCHMARK(FullScreenFillWithoutTseng);

void FullScreenBlockWrite(benchmark::State& state) {
    VesaSession session;
    const std::vector<uint8_t> pixels = stripes();
    for (auto _ : state)
        graphicsDriver->writeBlock(0, 0, screenWidth, screenHeight, pixels.data());
    if (readScreen() != pixels)
        state.SkipWithError("the block is not on the screen");
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}
BENCHMARK(FullScreenBlockWrite);

void FullScreenBlockRead(benchmark::State& state) {
    VesaSession session;
    const std::vector<uint8_t> screen = stripes();
    graphicsDriver->writeBlock(0, 0, screenWidth, screenHeight, screen.data());
    std::vector<uint8_t> pixels(size_t(screenWidth) * screenHeight);
    for (auto _ : state) {
        graphicsDriver->readBlock(0, 0, screenWidth, screenHeight, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    if (pixels != screen)
        state.SkipWithError("the block read is not the screen");
    state.SetBytesProcessed(state.iterations() * int64_t(pixels.size()));
}
BENCHMARK(FullScreenBlockRead);

// The whole screen moved one pixel to the right: every row read and written back.
void FullScreenRectangleCopy(benchmark::State& state) {
    VesaSession session;
    const std::vector<uint8_t> before = stripes();
    graphicsDriver->writeBlock(0, 0, screenWidth, screenHeight, before.data());
    for (auto _ : state)
        graphicsDriver->copyRect(0, 0, screenWidth - 1, screenHeight, 1, screenHeight - 1);
    // Column 0 is never overwritten: after n moves, column x holds column x - n, or 0.
    std::vector<uint8_t> expected(before.size());
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const int from = int(std::max<benchmark::IterationCount>(x - state.iterations(), 0));
            expected[size_t(y) * screenWidth + size_t(x)] =
                before[size_t(y) * screenWidth + size_t(from)];
        }
    }
    if (readScreen() != expected)
        state.SkipWithError("the screen did not move");
    state.SetBytesProcessed(state.iterations() * int64_t(screenWidth - 1) * screenHeight);
}
BENCHMARK(FullScreenRectangleCopy);

// 10 000 lines of up to 16 pixels in every direction, spread over the screen.
void TenThousandShortLines(benchmark::State& state) {
    VesaSession session;
    struct Line {
        int16_t x0, y0, x1, y1;
    };
    std::vector<Line> lines;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 10000; ++i) {
        const int x = next(screenWidth - 32) + 16, y = next(screenHeight - 32) + 16;
        lines.push_back(
            {int16_t(x), int16_t(y), int16_t(x + next(33) - 16), int16_t(y + next(33) - 16)});
    }
    auto draw = [&lines] {
        for (const Line& line : lines)
            graphicsDriver->drawLine(line.x0, line.y0, line.x1, line.y1);
    };
    const uint64_t expected = expectedScreen(state, draw);
    for (auto _ : state)
        draw();
    checkScreen(state, expected);
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}
BENCHMARK(TenThousandShortLines);

// 64 lines of 128 characters in the 8 x 12 font fill the screen.
void ScreenOfText(benchmark::State& state) {
    VesaSession session;
    graphicsDriver->selectFont(0);
    char line[129];
    for (int i = 0; i < 128; ++i)
        line[i] = char(33 + i % 94);
    line[128] = '\0';
    auto draw = [&line] {
        for (int row = 0; row < screenHeight / 12; ++row)
            graphicsDriver->drawText(0, int16_t(row * 12), 0, line);
    };
    const uint64_t expected = expectedScreen(state, draw);
    for (auto _ : state)
        draw();
    checkScreen(state, expected);
    state.SetItemsProcessed(state.iterations() * 128 * 64);
}
BENCHMARK(ScreenOfText);

} // namespace
