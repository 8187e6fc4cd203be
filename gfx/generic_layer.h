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
// uniform palette and resets the editor's derived state. Slots 45 and 46 save areas
// in expanded memory when useEms is set, otherwise on a stack in host memory (a
// back-end with its own save and restore may put them there after the fill).
void fillGenericDriver();

// Two routines of the layer are called directly, not through the table:
//  - trueColourRows (gfx/true_colour_rows.h): blue, green, red triplets to the screen;
//  - blockOutputTrueColour (imagefiles/block_output.h): indexed rows through the
//    palette, the block output of 24- and 32-bit modes.
