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

void writeRow(int16_t left, int16_t y, int16_t width) {
    const int16_t depth = currentModeEntry->bitsPerPixel;
    if (depth == 16 || depth == 24 || depth == 32) {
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
    int r = red, g = green, b = blue;
    // Columns beyond the row buffers only move the colour on.
    for (int skipped = forwards ? shownLeft - xa : xa - shownRight; skipped > 0; --skipped) {
        r = stepClamped(r, stepRed, redGreenCap);
        g = stepClamped(g, stepGreen, redGreenCap);
        b = stepClamped(b, stepBlue, blueCap);
    }
    uint8_t* pixel = meshRowTriplets + (forwards ? 0 : 3 * (shown - 1));
    const int advanceBytes = forwards ? 3 : -3;
    for (int i = 0; i < shown; ++i, pixel += advanceBytes) {
        // The first pixel takes the colour as given, before any clamp.
        pixel[0] = uint8_t(b >> 5);
        pixel[1] = uint8_t(g >> 6);
        pixel[2] = uint8_t(r >> 6);
        r = stepClamped(r, stepRed, redGreenCap);
        g = stepClamped(g, stepGreen, redGreenCap);
        b = stepClamped(b, stepBlue, blueCap);
    }
    writeRow(int16_t(shownLeft), y, int16_t(shown));
}
