#include "edit/mesh_shading.h"

#include "gfx/dither.h"
#include "gfx/graphics_driver.h"
#include "gfx/true_colour_rows.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

uint8_t* meshRowTriplets = nullptr;
uint8_t* meshRowIndices = nullptr;

namespace {

int meshRowPixels = 0;

// Levels 252 for red and green and 248 for blue: a span never steps above them.
constexpr int redGreenCap = 16128;
constexpr int blueCap = 7936;

// Edge accumulators carry 10 fraction bits.
constexpr int fractionBits = 10;

struct EdgeValues {
    int32_t x, red, green, blue;
};

EdgeValues startOf(const MeshVertex& vertex) {
    return EdgeValues{int32_t(vertex.x) << fractionBits, int32_t(vertex.red) << fractionBits,
                      int32_t(vertex.green) << fractionBits, int32_t(vertex.blue) << fractionBits};
}

// Per-row change along an edge of `rows` rows; none for a flat edge.
EdgeValues stepOf(const MeshVertex& from, const MeshVertex& to, int32_t rows) {
    if (rows == 0) {
        return EdgeValues{0, 0, 0, 0};
    }
    const int32_t one = 1 << fractionBits;
    return EdgeValues{(to.x - from.x) * one / rows, (to.red - from.red) * one / rows,
                      (to.green - from.green) * one / rows, (to.blue - from.blue) * one / rows};
}

void advance(EdgeValues& edge, const EdgeValues& step) {
    edge.x += step.x;
    edge.red += step.red;
    edge.green += step.green;
    edge.blue += step.blue;
}

void shadeRow(const EdgeValues& longEdge, const EdgeValues& shortEdge, int16_t y) {
    const int32_t xa = longEdge.x >> fractionBits, xb = shortEdge.x >> fractionBits;
    const int32_t ra = longEdge.red >> fractionBits, rb = shortEdge.red >> fractionBits;
    const int32_t ga = longEdge.green >> fractionBits, gb = shortEdge.green >> fractionBits;
    const int32_t ba = longEdge.blue >> fractionBits, bb = shortEdge.blue >> fractionBits;
    const int32_t columns = std::abs(xa - xb);
    int32_t stepRed = 0, stepGreen = 0, stepBlue = 0;
    if (columns != 0) {
        stepRed = (rb - ra) / columns;
        stepGreen = (gb - ga) / columns;
        stepBlue = (bb - ba) / columns;
    }
    shadeSpan(int16_t(xa), int16_t(xb), y, int16_t(ra), int16_t(ga), int16_t(ba), int16_t(stepRed),
              int16_t(stepGreen), int16_t(stepBlue));
}

int stepClamped(int value, int step, int cap) {
    value += step;
    return value < 0 ? 0 : (value > cap ? cap : value);
}

// One colour of a span after its first step: a running sum that moves one way.
struct Channel {
    int sum, step;
    int cap, shift;

    // Pins a sum that has left 0 ... cap to the bound it passed, where it stays; then
    // the number of pixels, at most `remaining`, whose sums need no clamp.
    int pixelsInRange(int remaining) {
        if (sum < 0 || sum > cap) {
            sum = std::clamp(sum, 0, cap);
            step = 0;
        }
        if (step > 0) {
            return std::min(remaining, (cap - sum) / step + 1);
        }
        if (step < 0) {
            return std::min(remaining, sum / -step + 1);
        }
        return remaining;
    }
};

void writeRow(int16_t left, int16_t y, int16_t width) {
    if (trueColourDisplay()) {
        trueColourRows(left, y, width, 1, meshRowTriplets);
        return;
    }
    dither_rgb332(left, y, width, 1, meshRowTriplets, meshRowIndices);
    graphicsDriver->writeBlock(left, y, width, 1, meshRowIndices);
}

} // namespace

bool allocateMeshRows() {
    releaseMeshRows();
    const int pixels = screenMaxX + 1;
    if (pixels <= 0) {
        return false;
    }
    meshRowTriplets = new (std::nothrow) uint8_t[size_t(pixels) * 3];
    meshRowIndices = new (std::nothrow) uint8_t[size_t(pixels)];
    if (meshRowTriplets == nullptr || meshRowIndices == nullptr) {
        releaseMeshRows();
        return false;
    }
    meshRowPixels = pixels;
    return true;
}

void releaseMeshRows() {
    delete[] meshRowTriplets;
    delete[] meshRowIndices;
    meshRowTriplets = nullptr;
    meshRowIndices = nullptr;
    meshRowPixels = 0;
}

void shadeTriangle(MeshVertex a, MeshVertex b, MeshVertex c) {
    // Rows in order, equal rows never exchanged.
    if (b.y < a.y) {
        std::swap(a, b);
    }
    if (c.y < a.y) {
        std::swap(a, c);
    }
    if (c.y < b.y) {
        std::swap(b, c);
    }
    const int32_t upperRows = b.y - a.y, allRows = c.y - a.y, lowerRows = c.y - b.y;
    const EdgeValues longStep = stepOf(a, c, allRows);
    const EdgeValues upperStep = stepOf(a, b, upperRows);
    const EdgeValues lowerStep = stepOf(b, c, lowerRows);

    EdgeValues longEdge = startOf(a);
    EdgeValues shortEdge = startOf(a);
    int16_t y = a.y;
    for (int32_t row = 0; row < upperRows; ++row, ++y) {
        shadeRow(longEdge, shortEdge, y);
        advance(longEdge, longStep);
        advance(shortEdge, upperStep);
    }
    shortEdge = startOf(b);
    for (int32_t row = 0; row < lowerRows; ++row, ++y) {
        shadeRow(longEdge, shortEdge, y);
        advance(longEdge, longStep);
        advance(shortEdge, lowerStep);
    }
}

void shadeSpan(int16_t xa, int16_t xb, int16_t y, int16_t red, int16_t green, int16_t blue,
               int16_t stepRed, int16_t stepGreen, int16_t stepBlue) {
    const int left = std::min(xa, xb), right = std::max(xa, xb);
    const int shownLeft = std::max(left, 0), shownRight = std::min(right, meshRowPixels - 1);
    if (meshRowTriplets == nullptr || shownLeft > shownRight) {
        return;
    }
    const bool forwards = xa < xb;
    const int shown = shownRight - shownLeft + 1;
    // Distance from column xa of the first column written; columns beyond the row
    // buffers only move the colour on.
    const int skipped = forwards ? shownLeft - xa : xa - shownRight;
    uint8_t* pixel = meshRowTriplets + (forwards ? 0 : 3 * (shown - 1));
    const int advanceBytes = forwards ? 3 : -3;
    int i = 0;
    if (skipped == 0) {
        // The first pixel takes the colour as given, before any clamp.
        pixel[0] = uint8_t(blue >> 5);
        pixel[1] = uint8_t(green >> 6);
        pixel[2] = uint8_t(red >> 6);
        pixel += advanceBytes;
        i = 1;
    }
    // After its first step a colour lies within 0 and its cap, and from there clamping
    // each sum gives what clamping every step gives: the sums only run on in one
    // direction, and a sum pinned to a bound stays there.
    const int stepsBefore = std::max(skipped - 1, 0);
    Channel channels[3] = {
        {stepClamped(blue, stepBlue, blueCap) + stepsBefore * stepBlue, stepBlue, blueCap, 5},
        {stepClamped(green, stepGreen, redGreenCap) + stepsBefore * stepGreen, stepGreen,
         redGreenCap, 6},
        {stepClamped(red, stepRed, redGreenCap) + stepsBefore * stepRed, stepRed, redGreenCap, 6},
    };
    while (i < shown) {
        int run = shown - i;
        for (Channel& channel : channels) {
            run = std::min(run, channel.pixelsInRange(shown - i));
        }
        const int shiftBlue = channels[0].shift, shiftGreen = channels[1].shift,
                  shiftRed = channels[2].shift;
        int sumBlue = channels[0].sum, sumGreen = channels[1].sum, sumRed = channels[2].sum;
        const int stepB = channels[0].step, stepG = channels[1].step, stepR = channels[2].step;
        for (int end = i + run; i < end; ++i, pixel += advanceBytes) {
            pixel[0] = uint8_t(sumBlue >> shiftBlue);
            pixel[1] = uint8_t(sumGreen >> shiftGreen);
            pixel[2] = uint8_t(sumRed >> shiftRed);
            sumBlue += stepB;
            sumGreen += stepG;
            sumRed += stepR;
        }
        channels[0].sum = sumBlue;
        channels[1].sum = sumGreen;
        channels[2].sum = sumRed;
    }
    writeRow(int16_t(shownLeft), y, int16_t(shown));
}
