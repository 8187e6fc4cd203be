// The board rasterizer on a 1024 x 768 frame buffer of 8-bit pixels: a seed fill of the
// whole screen against memset of the same 768 KB (goal: within 4 x), and stretched copies
// onto the whole screen, from a quarter-size picture and from a full-size one, against
// memcpy of the same 768 KB (goal: within 3 x). The source picture sits in board memory
// below the screen, as a board keeps off-screen pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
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

bool screenIsAll(const Board& board, uint8_t value) {
    return std::all_of(board.memory.begin(), board.memory.begin() + long(screenBytes),
                       [value](uint8_t pixel) { return pixel == value; });
}

// Every round fills the one-coloured screen from its centre, with the next colour (argument
// 0, operation "s") or by XOR with a colour (argument 10, the path that keeps a bitmap of
// visited pixels).
void RasterSeedFillScreen(benchmark::State& state) {
    Board board;
    const auto op = raster::RasterOp(state.range(0));
    auto round = [&board, op](uint32_t colour) {
        raster::DrawState drawState = board.state(op == raster::RasterOp::Source ? colour : 0x5A);
        drawState.op = op;
        raster::seedFill(board.surface, drawState, screenWidth / 2, screenHeight / 2);
    };
    // The colours leave out 0, the blank screen's, so that a fill that did nothing shows.
    uint32_t colour = 0;
    for (auto _ : state) {
        colour = colour % 255 + 1;
        round(colour);
        benchmark::ClobberMemory();
    }
    // The last colour (from the count of rounds, not from the loop's own variable), or 5Ah
    // laid over the blank screen as many times as there were rounds; then one more round,
    // untimed, for the XOR rounds that bring back the blank screen.
    const bool source = op == raster::RasterOp::Source;
    const uint8_t expected = source ? uint8_t((state.iterations() - 1) % 255 + 1)
                             : state.iterations() % 2 != 0 ? uint8_t(0x5A)
                                                           : uint8_t(0);
    bool filled = screenIsAll(board, expected);
    round(0);
    filled = filled && screenIsAll(board, source ? 0 : uint8_t(expected ^ 0x5A));
    if (!filled) {
        state.SkipWithError("the fill did not cover the screen");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterSeedFillScreen)->Arg(0)->Arg(10);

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
    // Nearest pixel: screen column x takes source column (2 x + 1) * source width / 2048,
    // rows alike.
    bool stretched = true;
    for (int y = 0; stretched && y < screenHeight; ++y) {
        const int sourceY = source.y + (2 * y + 1) * source.height / (2 * screenHeight);
        for (int x = 0; x < screenWidth; ++x) {
            const int sourceX = (2 * x + 1) * source.width / (2 * screenWidth);
            if (board.memory[size_t(y) * screenWidth + size_t(x)] !=
                board.memory[size_t(sourceY) * screenWidth + size_t(sourceX)]) {
                stretched = false;
                break;
            }
        }
    }
    if (!stretched) {
        state.SkipWithError("the screen does not hold the stretched picture");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(screenBytes));
}
BENCHMARK(RasterStretchOntoScreen)->Arg(512)->Arg(1024);

} // namespace
