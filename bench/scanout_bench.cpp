// The boards' scanouts: what a host pays each time it compares the screen while the
// program waits (the page does so every few hundred milliseconds), for a 640 x 480 screen
// of 8-bit pixels through the palette, against memcpy of the frame's RGB bytes (goal:
// within 16 x, a palette lookup for every three bytes written).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/pc_state.h"

namespace {

constexpr int screenWidth = 640, screenHeight = 480;
constexpr size_t frameBytes = size_t(screenWidth) * screenHeight * 3;

uint8_t noise(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
}

// The screen's pixels and the palette filled with noise, so that every pixel's colour
// depends on both.
void fillScreen(const machine::raster::Surface& surface, uint8_t* palette, size_t paletteBytes) {
    uint32_t seed = 1;
    for (size_t i = 0; i < paletteBytes; ++i) {
        palette[i] = noise(seed);
    }
    for (int y = 0; y < screenHeight; ++y) {
        uint8_t* row = surface.pixels + size_t(y) * size_t(surface.pitchBytes);
        for (int x = 0; x < screenWidth; ++x) {
            row[x] = noise(seed);
        }
    }
}

// Whether every pixel of the frame is its screen byte's palette entry, worked out here
// and not by the scanout.
bool frameFollowsPalette(const machine::Frame& frame, const machine::raster::Surface& surface,
                         const uint8_t* palette, size_t entryBytes) {
    if (frame.width != screenWidth || frame.height != screenHeight ||
        frame.rgb.size() != frameBytes) {
        return false;
    }
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const uint8_t index = surface.pixels[size_t(y) * size_t(surface.pitchBytes) + x];
            const uint8_t* expected = palette + index * entryBytes;
            const uint8_t* shown = frame.rgb.data() + (size_t(y) * screenWidth + x) * 3;
            if (std::memcmp(shown, expected, 3) != 0) {
                return false;
            }
        }
    }
    return true;
}

void ScanoutBaselineMemcpy(benchmark::State& state) {
    std::vector<uint8_t> source(frameBytes, 7), destination(frameBytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), frameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(frameBytes));
}
BENCHMARK(ScanoutBaselineMemcpy);

template <typename Start>
void timeScanout(benchmark::State& state, machine::DisplayKind display, Start start) {
    machine::Config config;
    config.display = display;
    machine::boot(config);
    const auto [surface, palette, paletteBytes, entryBytes] = start();
    fillScreen(surface, palette, paletteBytes);
    machine::Frame frame;
    for (auto _ : state) {
        if (!machine::scanout(frame)) {
            state.SkipWithError("the board showed no graphics screen");
            break;
        }
        benchmark::DoNotOptimize(frame.rgb.data());
        benchmark::ClobberMemory();
    }
    if (!frameFollowsPalette(frame, surface, palette, entryBytes)) {
        state.SkipWithError("the frame is not the screen through the palette");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(frameBytes));
    machine::powerOff();
}

struct StartedScreen {
    machine::raster::Surface surface;
    uint8_t* palette;
    size_t paletteBytes;
    size_t entryBytes;
};

void ScanoutTiga(benchmark::State& state) {
    timeScanout(state, machine::DisplayKind::Tiga, [] {
        machine::tiga::Board& board = machine::tiga::board();
        board.graphicsMode = true;
        return StartedScreen{machine::tiga::screenSurface(), board.palette.data(),
                             board.palette.size(), 4};
    });
}
BENCHMARK(ScanoutTiga);

void ScanoutPgl(benchmark::State& state) {
    timeScanout(state, machine::DisplayKind::Pgl, [] {
        machine::pgl::Board& board = machine::pgl::board();
        board.graphicsMode = true;
        return StartedScreen{machine::pgl::screenSurface(), board.palette.data(),
                             board.palette.size(), 3};
    });
}
BENCHMARK(ScanoutPgl);

} // namespace
