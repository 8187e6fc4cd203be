// Indexed image blocks to the screen on every depth, relative to the image origin.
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
