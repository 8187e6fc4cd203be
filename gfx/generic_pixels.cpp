// The generic layer's attributes, single pixels, lines and rectangles.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

enum : int16_t { rasterOpStore = 0, rasterOpInvert = 6, rasterOpExclusiveOr = 10 };

bool onScreen(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x <= screenMaxX && y <= screenMaxY;
}

bool inViewport(int32_t x, int32_t y) {
    const DisplayInfo& view = *displayInfo;
    return x >= view.viewX && x < int32_t(view.viewX) + view.viewWidth && y >= view.viewY &&
           y < int32_t(view.viewY) + view.viewHeight;
}

void writePixel(int16_t x, int16_t y, uint32_t pixel) {
    uint8_t bytes[genericPixelBytes];
    storeGenericPixel(bytes, pixel);
    writeSpan(bytes, genericBitAddress(x, y), genericPixelBytes);
}

// One row of the rectangle fill, grown to the widest row asked for.
std::vector<uint8_t> rowBuffer;

uint8_t* rowSpace(int32_t pixels) {
    const size_t bytes = size_t(pixels) * genericPixelBytes;
    if (rowBuffer.size() < bytes) {
        rowBuffer.resize(bytes);
    }
    return rowBuffer.data();
}

} // namespace

void genericSetColour(int16_t index) {
    const PaletteEntry& entry = currentPalette.entries[index & 0xFF];
    genericState.colour = genericPixelOf(entry.red, entry.green, entry.blue);
}

void genericSetRasterOp(int16_t code) {
    genericState.rasterOp = code;
}

void genericSetViewport(int16_t x, int16_t y, int16_t width, int16_t height) {
    displayInfo->viewX = x;
    displayInfo->viewY = y;
    displayInfo->viewWidth = width;
    displayInfo->viewHeight = height;
}

uint32_t genericReadPixel(int16_t x, int16_t y) {
    uint8_t bytes[genericPixelBytes];
    readSpan(genericBitAddress(x, y), bytes, genericPixelBytes);
    return loadGenericPixel(bytes);
}

// The screen bounds the viewport too: a pixel past the line's end would land on the
// next line of the frame buffer.
void genericPlotPixel(int16_t x, int16_t y) {
    if (!inViewport(x, y) || !onScreen(x, y)) {
        return;
    }
    switch (genericState.rasterOp) {
    case rasterOpStore:
        writePixel(x, y, genericState.colour);
        break;
    case rasterOpInvert:
        writePixel(x, y, ~genericReadPixel(x, y));
        break;
    case rasterOpExclusiveOr:
        writePixel(x, y, genericReadPixel(x, y) ^ genericState.colour);
        break;
    default:
        writePixel(x, y, genericReadPixel(x, y));
        break;
    }
}

// The tie rule depends on the direction in y, so that a line from a to b covers the
// same pixels as the line from b to a.
void genericDrawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const int32_t dx = std::abs(int32_t(x1) - x0), dy = std::abs(int32_t(y1) - y0);
    const int32_t stepX = x1 >= x0 ? 1 : -1, stepY = y1 >= y0 ? 1 : -1;
    const bool majorX = dx >= dy;
    const int32_t minor = std::min(dx, dy), major = std::max(dx, dy);
    const bool upwards = y1 < y0;
    int32_t error = 2 * minor - major;
    int32_t x = x0, y = y0;
    for (int32_t count = 0; count <= major; ++count) {
        genericPlotPixel(int16_t(x), int16_t(y));
        const bool diagonal = upwards ? error >= 0 : error > 0;
        if (diagonal) {
            x += stepX;
            y += stepY;
            error += 2 * minor - 2 * major;
        } else {
            if (majorX) {
                x += stepX;
            } else {
                y += stepY;
            }
            error += 2 * minor;
        }
    }
}

void genericFrameRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    const int16_t right = int16_t(x + width - 1), bottom = int16_t(y + height - 1);
    genericDrawLine(x, y, right, y);
    genericDrawLine(right, y, right, bottom);
    genericDrawLine(right, bottom, x, bottom);
    genericDrawLine(x, bottom, x, y);
}

// Clipped to the screen, not to the viewport. Only storing and inverting are drawn.
void genericFillRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    int32_t left = x, top = y;
    int32_t right = int32_t(x) + width - 1, bottom = int32_t(y) + height - 1;
    if (right < 0 || bottom < 0 || left > screenMaxX || top > screenMaxY) {
        return;
    }
    left = std::max<int32_t>(left, 0);
    top = std::max<int32_t>(top, 0);
    right = std::min<int32_t>(right, screenMaxX);
    bottom = std::min<int32_t>(bottom, screenMaxY);
    const int32_t pixels = right - left + 1;
    if (pixels <= 0 || bottom < top) {
        return;
    }
    const uint32_t bytes = uint32_t(pixels) * genericPixelBytes;
    uint8_t* row = rowSpace(pixels);
    if (genericState.rasterOp == rasterOpStore) {
        for (int32_t column = 0; column < pixels; ++column) {
            storeGenericPixel(row + column * genericPixelBytes, genericState.colour);
        }
        for (int32_t line = top; line <= bottom; ++line) {
            writeSpan(row, genericBitAddress(int16_t(left), int16_t(line)), bytes);
        }
    } else if (genericState.rasterOp == rasterOpInvert) {
        for (int32_t line = top; line <= bottom; ++line) {
            const uint32_t address = genericBitAddress(int16_t(left), int16_t(line));
            readSpan(address, row, bytes);
            for (uint32_t byte = 0; byte < bytes; ++byte) {
                row[byte] = uint8_t(~row[byte]);
            }
            writeSpan(row, address, bytes);
        }
    }
}

// The whole screen in the current colour and raster operation; the argument is not
// used.
void genericClearScreen(int16_t) {
    genericFillRect(0, 0, int16_t(screenMaxX + 1), int16_t(screenMaxY + 1));
}
