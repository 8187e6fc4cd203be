// Shading a triangle that covers half the screen, against a plain fill of the same
// rows with the same driver in the same run: the shading adds the interpolation, the
// clamping and the dither of every pixel to what the fill writes. On 8-bit screens the
// screen is 1024 x 768; the card's largest 16-bit screen is 800 x 600.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "bench_screen.h"
#include "edit/mesh_shading.h"
#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "machine/machine.h"
#include "support/screen_startup.h"

namespace {

struct Span {
    int16_t left, width;
};

// A PC on the given mode with the mesh's row buffers, and the triangle's corners at
// three corners of the screen: (0, 0) red, (maxX, 0) green, (0, maxY) blue.
struct MeshScreen {
    MeshVertex top, right, bottom;
    std::vector<Span> spans; // the rows the triangle fills, from row 0

    explicit MeshScreen(int16_t modeRow) {
        if (startVesaScreen(machine::Config{}, modeRow) != 0 || !allocateMeshRows()) {
            throw std::runtime_error("the VESA screen did not start");
        }
        top = {0, 0, 255 * 64, 0, 0};
        right = {screenMaxX, 0, 0, 255 * 64, 0};
        bottom = {0, screenMaxY, 0, 0, 255 * 32};
        // The hypotenuse as the triangle's own edge steps find it.
        const int32_t step = (int32_t(-screenMaxX) << 10) / screenMaxY;
        for (int32_t y = 0, x = int32_t(screenMaxX) << 10; y < screenMaxY; ++y, x += step) {
            spans.push_back({0, int16_t((x >> 10) + 1)});
        }
    }
    ~MeshScreen() {
        releaseMeshRows();
        machine::powerOff();
    }
    int64_t pixels() const {
        int64_t count = 0;
        for (const Span& span : spans) {
            count += span.width;
        }
        return count;
    }
};

void shade(benchmark::State& state, int16_t modeRow) {
    MeshScreen screen(modeRow);
    // The dither's noise runs on from call to call: set back, every round draws the same
    // screen, which the check needs, at the cost of a few stores.
    auto round = [&screen] {
        resetDitherNoise();
        shadeTriangle(screen.top, screen.right, screen.bottom);
    };
    const uint64_t expected = expectedScreen(state, round);
    for (auto _ : state) {
        round();
    }
    checkScreen(state, expected);
    state.SetItemsProcessed(state.iterations() * screen.pixels());
}

// The baseline: the same rows filled in one colour, one row per call as the shading
// writes them.
void fill(benchmark::State& state, int16_t modeRow) {
    MeshScreen screen(modeRow);
    auto round = [&screen](int16_t colour) {
        graphicsDriver->setColour(colour);
        for (size_t y = 0; y < screen.spans.size(); ++y) {
            graphicsDriver->fillRect(screen.spans[y].left, int16_t(y), screen.spans[y].width, 1);
        }
    };
    // 16-bit screens take a fill's colour from the palette, where many entries may be
    // black: a black fill could not be told from the blank screen. Entry 0, the check's
    // clear, is the blank screen's black, whatever an earlier load left there. The palette
    // is put back afterwards for the benchmarks that follow.
    const Palette kept = currentPalette;
    currentPalette.entries[0] = PaletteEntry{0, 0, 0};
    for (int i = 1; i < 256; ++i) {
        currentPalette.entries[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), 128};
    }
    // The mode's own clear took entry 0 as it was then; the check's clear takes it now.
    graphicsDriver->clearScreen(0);
    int16_t colour = 0;
    for (auto _ : state) {
        colour = nextFillColour(colour);
        round(colour);
    }
    if (!screenMatchesOneRound([&] { round(colour); })) {
        state.SkipWithError("the screen is not what one fill draws");
    }
    currentPalette = kept;
    state.SetItemsProcessed(state.iterations() * screen.pixels());
}

void ShadeHalfScreen8(benchmark::State& state) {
    shade(state, VesaMode1024x768x8);
}
void FillHalfScreen8(benchmark::State& state) {
    fill(state, VesaMode1024x768x8);
}
void ShadeHalfScreen16(benchmark::State& state) {
    shade(state, VesaMode800x600x15);
}
void FillHalfScreen16(benchmark::State& state) {
    fill(state, VesaMode800x600x15);
}
BENCHMARK(FillHalfScreen8);
BENCHMARK(ShadeHalfScreen8);
BENCHMARK(FillHalfScreen16);
BENCHMARK(ShadeHalfScreen16);

} // namespace
