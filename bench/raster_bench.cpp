// The board rasterizer on a 1024 x 768 frame buffer of 8-bit pixels: a seed fill of the
// whole screen against memset of the same 768 KB (goal: within 4 x), and stretched copies
// onto the whole screen, from a quarter-size picture and from a full-size one, against
// memcpy of the same 768 KB (goal: within 3 x). The source picture sits in board memory
// below the screen, as a board keeps off-screen pictures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/raster/raster.h"

namespace {

namespace raster = machine::raster;

constexpr int screenWidth = 1024, screenHeight = 768;
constexpr size_t screenBytes = size_t(screenWidth) * screenHeight;

// The screen, with as many rows again below it for the source pictures.
struct Board {
    Board() : memory(screenBytes * 2) {
        surface = raster::Surface{memory.data(), screenWidth, screenHeight * 2, screenWidth, 1};
        uint32_t seed = 1;
        for (size_t i = screenBytes; i < memory.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            memory[i] = uint8_t(seed >> 16);
        }
    }
    raster::DrawState state(uint32_t colour) const {
        raster::DrawState drawState;
        drawState.colour = colour;
        drawState.clip = raster::Rect{0, 0, screenWidth, screenHeight};
        return drawState;
    }
    std::vector<uint8_t> memory;
    raster::Surface surface;
};

void RasterFillBaselineMemset(benchmark::State& state) {
    Board board;
    int colour = 0;
    for (auto _ : state) {
        std::memset(board.memory.data(), ++colour & 0xFF, screenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterFillBaselineMemset);

// Every round fills the one-coloured screen with the next colour, from its centre.
void RasterSeedFillScreen(benchmark::State& state) {
    Board board;
    uint32_t colour = 0;
    for (auto _ : state) {
        raster::seedFill(board.surface, board.state(++colour & 0xFF), screenWidth / 2,
                         screenHeight / 2);
        benchmark::ClobberMemory();
    }
    if (board.memory[0] != (colour & 0xFF) || board.memory[screenBytes - 1] != (colour & 0xFF)) {
        state.SkipWithError("the fill did not cover the screen");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterSeedFillScreen);

void RasterCopyBaselineMemcpy(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        std::memcpy(board.memory.data(), board.memory.data() + screenBytes, screenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterCopyBaselineMemcpy);

// Argument: the source's width; its height keeps the screen's shape.
void RasterStretchOntoScreen(benchmark::State& state) {
    Board board;
    const int sourceWidth = int(state.range(0));
    const raster::Rect source{0, screenHeight, sourceWidth, sourceWidth * 3 / 4};
    const raster::Rect screen{0, 0, screenWidth, screenHeight};
    for (auto _ : state) {
        raster::stretchRect(board.surface, board.state(0), source, screen);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterStretchOntoScreen)->Arg(512)->Arg(1024);

} // namespace
