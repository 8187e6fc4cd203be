// What the files of the rasterizer share: the drawable area of a call, pixel access, and
// rows of pixels put through a raster operation. Private to machine/raster/.
#pragma once

#include "machine/raster/raster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace machine::raster {

// The pixels a call may touch: the clip rectangle cut to the surface, right and bottom
// exclusive. Empty for a surface the library cannot draw on.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool contains(int64_t x, int64_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// A pixel size other than 1, 2 or 4, or a pitch shorter than a row, would send the
// arithmetic below outside the frame buffer: such a surface is drawn on not at all.
bool drawable(const Surface& surface);
Area surfaceArea(const Surface& surface);
Area drawArea(const Surface& surface, const DrawState& state);

inline uint8_t* pixelAddress(const Surface& surface, int x, int y) {
    return surface.pixels + size_t(y) * size_t(surface.pitchBytes) +
           size_t(x) * size_t(surface.bytesPerPixel);
}

inline uint32_t pixelMask(int bytesPerPixel) {
    return bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * bytesPerPixel)) - 1;
}

inline uint32_t loadPixel(const uint8_t* address, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return *address;
    case 2: {
        uint16_t value;
        std::memcpy(&value, address, 2);
        return value;
    }
    default: {
        uint32_t value;
        std::memcpy(&value, address, 4);
        return value;
    }
    }
}

inline void storePixel(uint8_t* address, uint32_t value, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        *address = uint8_t(value);
        break;
    case 2: {
        const uint16_t narrow = uint16_t(value);
        std::memcpy(address, &narrow, 2);
        break;
    }
    default:
        std::memcpy(address, &value, 4);
        break;
    }
}

// count pixels of one colour through the operation onto a row (raster_ops.cpp). No
// transparency here: a caller with a transparent colour 0 draws nothing at all.
void fillRow(RasterOp op, uint32_t colour, uint8_t* destination, int count, int bytesPerPixel);
// count source pixels through the operation onto a row that does not overlap them,
// skipping source pixels of value 0 when transparent (raster_ops.cpp).
void combineRow(RasterOp op, bool transparent, const uint8_t* source, uint8_t* destination,
                int count, int bytesPerPixel);

// The drawing colour on pixels x0..x1 of row y, both included, cut to the area (pixels.cpp).
// Coordinates are wide so that a rectangle's far edge cannot wrap.
void paintSpan(Surface& surface, const DrawState& state, const Area& area, int64_t x0, int64_t x1,
               int64_t y);

// seedFill with the stack of waiting spans held to stackLimit entries (seed_fill.cpp); the
// tests make it small to reach the overflow into the waiting bitmap.
void seedFillWithStackLimit(Surface& surface, const DrawState& state, int x, int y,
                            size_t stackLimit);

// Searches along a row (row_search.cpp). findPixel gives the first x in first..end-1 whose
// pixel equals, or differs from, value, else end; findDifferentBackward the last x in
// begin..last whose pixel differs from value, else begin - 1.
enum class PixelMatch { Equal, Different };
int findPixel(const uint8_t* row, int first, int end, uint32_t value, int bytesPerPixel,
              PixelMatch match);
int findDifferentBackward(const uint8_t* row, int last, int begin, uint32_t value,
                          int bytesPerPixel);

// Replaces the run of 1-byte pixels of value that starts at first (before end) by colour
// as it finds it; gives where the run ends (row_search.cpp).
int replaceRun(uint8_t* row, int first, int end, uint8_t value, uint8_t colour);

// True when drawing the colour changes nothing, whatever the board holds.
bool drawsNothing(const DrawState& state, int bytesPerPixel);

} // namespace machine::raster
