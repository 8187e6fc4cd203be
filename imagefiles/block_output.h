// Indexed image blocks to the screen on every depth, placed at the image origin. The
// routine for a block is chosen from the mode in use when the block is written.
#pragma once

#include "gfx/image_origin.h"

#include <cstdint>

void blockOutputIndexed8(int16_t x, int16_t y, int16_t width, int16_t height,
                         const uint8_t* pixels);
void blockOutputUniform8(int16_t x, int16_t y, int16_t width, int16_t height,
                         const uint8_t* pixels);
void blockOutputIndexed16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels);
void blockOutputUniform16(int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t* pixels);
void blockOutputTrueColour(int16_t x, int16_t y, int16_t width, int16_t height,
                           const uint8_t* pixels);

// Writes an indexed block of width x height pixels at (origin + x, origin + y).
using BlockOutputRoutine = void (*)(int16_t x, int16_t y, int16_t width, int16_t height,
                                    const uint8_t* pixels);

// How indices become colours: through the DAC, or dithered from their palette
// colours onto the uniform palette.
enum class PaletteUse { Indexed, Uniform };

// The routine for a depth: 16 bits, 24 or 32 bits, or one index per byte for the rest.
BlockOutputRoutine blockOutputFor(int bitsPerPixel, PaletteUse use);
// Through the routine for the current mode's depth; nothing on another depth.
void blockOutput(int16_t x, int16_t y, int16_t width, int16_t height, const uint8_t* pixels,
                 PaletteUse use);
