// The two row hooks through which the TGA reader hands decoded rows on; the
// derived-state reset puts them back to their defaults.
#pragma once

#include <cstdint>

// Both loaders take the header's x origin, y origin, width, height, pixel depth and
// image descriptor, and return 0 or the placement's non-zero answer.
using TargaLoader = int16_t (*)(int16_t xOrigin, int16_t yOrigin, int16_t width, int16_t height,
                                int16_t pixelDepth, int16_t descriptor);

// Uncompressed image types 1-3 and run-length types 9-11.
extern TargaLoader rawTargaLoader;
extern TargaLoader runLengthTargaLoader;

void resetTargaRowHooks();
