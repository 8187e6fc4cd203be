// The generic layer: drawing in software into a frame buffer of 32-bit pixels that
// lives in the board's memory and is reached only through two transfer hooks. The
// TIGA and PGL back-ends use it for their 24- and 32-bit modes: they call the fill,
// then install their hooks.
//
// Frame buffer: pixel (x, y) starts at bit address y * 16384 + x * 32, computed in
// 32 bits from sign-extended x and y (2048 bytes, 512 pixels per line). A pixel is
// 4 bytes: green, red, blue, 0. Byte counts are multiples of 4.
#pragma once

#include <cstdint>

constexpr int32_t genericLineBits = 16384;
constexpr int32_t genericPixelBits = 32;
constexpr int genericPixelBytes = 4;

inline uint32_t genericBitAddress(int16_t x, int16_t y) {
    return uint32_t(int32_t(y) * genericLineBits + int32_t(x) * genericPixelBits);
}

// Copy byteCount bytes from host memory to display memory at the bit address.
using WriteSpanHook = void (*)(const void* source, uint32_t bitAddress, uint32_t byteCount);
// Copy byteCount bytes from display memory at the bit address to host memory.
using ReadSpanHook = void (*)(uint32_t bitAddress, void* destination, uint32_t byteCount);

// Installed by the back-end right after fillGenericDriver(). A hook must survive any
// address: the layer does not clip block reads, and a mode narrower or wider than 512
// pixels still uses the 2048-byte line.
extern WriteSpanHook writeSpan;
extern ReadSpanHook readSpan;

// generic_fill.cpp: writes slots 4-20, 22-28 and 33-49 of the driver table, leaves
// 0-3, 21 and 29-32 to the back-end; then sets the 8 x 12 cell, loads and applies the
// uniform palette. Slots 45 and 46 save areas
// on a stack in host memory unless start-up's installer puts others there (a back-end
// with its own save and restore may put them there after the fill).
void fillGenericDriver();
// The layer as it is before the first start: no hooks, no pointer, no saved areas. The
// frame buffer an earlier run drew into belongs to a board that is gone.
void resetGenericLayer();

// Two routines of the layer are called directly, not through the table:
//  - trueColourRows (gfx/true_colour_rows.h): blue, green, red triplets to the screen;
//  - blockOutputTrueColour (imagefiles/block_output.h): indexed rows through the
//    palette, the block output of 24- and 32-bit modes.

// ---- Inside the layer: its state and the routines the fill installs, by file. ----

// A pixel as a 32-bit value: the four bytes green, red, blue, 0 from the lowest bits
// up. Comparisons, inversion and exclusive-or work on the whole value.
inline uint32_t loadGenericPixel(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}
inline void storeGenericPixel(uint8_t* bytes, uint32_t pixel) {
    bytes[0] = uint8_t(pixel);
    bytes[1] = uint8_t(pixel >> 8);
    bytes[2] = uint8_t(pixel >> 16);
    bytes[3] = uint8_t(pixel >> 24);
}
inline uint32_t genericPixelOf(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(green) | uint32_t(red) << 8 | uint32_t(blue) << 16;
}

enum class BlockClip { Viewport, Screen };

struct GenericState {
    uint32_t colour;     // current drawing colour as a pixel
    int16_t rasterOp;    // 0 stores, 6 inverts, 10 exclusive-ors; others leave pixels alone
    BlockClip blockClip; // the pointer writes its blocks past the viewport
};
extern GenericState genericState;

// generic_state.cpp: the hooks and the state above as they are before the first fill.
void resetGenericState();

// generic_pixels.cpp: attributes, single pixels, lines, rectangles.
void genericSetColour(int16_t index);
void genericSetRasterOp(int16_t code);
void genericSetViewport(int16_t x, int16_t y, int16_t width, int16_t height);
uint32_t genericReadPixel(int16_t x, int16_t y); // no clipping: callers stay on the screen
void genericPlotPixel(int16_t x, int16_t y);
void genericDrawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void genericFrameRect(int16_t x, int16_t y, int16_t width, int16_t height);
void genericFillRect(int16_t x, int16_t y, int16_t width, int16_t height);
void genericClearScreen(int16_t colour);

// generic_blocks.cpp: rows of pixels in and out, and screen-to-screen copies.
void genericWriteBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels);
void genericReadBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels);
void genericCopyRect(int16_t sourceX, int16_t sourceY, int16_t width, int16_t height,
                     int16_t targetX, int16_t targetBottom);

// generic_text.cpp: text in the layer's 8 x 12 font (generic_font.cpp).
int16_t genericDrawText(int16_t x, int16_t y, int16_t count, const char* text);
int32_t genericTextWidth(const char* text);
// 12 bytes a glyph, one per row from the top, bit 0 the leftmost pixel; 256 glyphs.
const uint8_t* genericFontGlyph(uint8_t code);

// generic_pointer.cpp: the 5 x 5 pointer with its save-under buffer.
void genericPointerOn(int16_t x, int16_t y);
void genericMovePointer(int16_t x, int16_t y);
void genericHidePointer();
void genericShowPointer();
void genericPointerOff();
// Off and shown, without drawing: the screen it was drawn on is gone.
void forgetGenericPointer();

// generic_seed_fill.cpp: the area fill.
void genericSeedFill(int16_t x, int16_t y);

// generic_saved_areas.cpp: the save stack in host memory when no expanded memory is used.
void genericSaveArea(int16_t x, int16_t y, int16_t width, int16_t height);
void genericRestoreArea(int16_t x, int16_t y, int16_t width, int16_t height);
void genericDiscardSavedAreas();
