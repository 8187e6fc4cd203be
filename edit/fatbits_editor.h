// The fatbits editor: a square of the screen shown enlarged in a window, whose cells the
// user paints with the brush and paints back, pixel by pixel of the real screen.
#pragma once

#include <cstdint>

// The open editor's buffers, cellsPerSide x cellsPerSide entries each, indexed by
// row x cellsPerSide + column; empty while the editor is closed. Pixels are kept as
// the screen's block operations carry them, pixelBytes bytes each.
struct FatbitsBuffers {
    uint8_t* cellPixels;    // the source square as last read from the screen
    uint8_t* initialPixels; // the source square as it was when it was chosen
    uint8_t* cellToggled;   // 1 byte per cell: painted and not painted back
    int16_t pixelBytes;
};

extern FatbitsBuffers fatbitsBuffers;

// The window; the cells fill its left 256 x 256 pixels.
constexpr int16_t fatbitsWindowWidth = 257;
constexpr int16_t fatbitsWindowHeight = 256;

// "edit fat bits": runs the editor until a right click.
void runFatbitsEditor();
// The editor closed: the buffers of an editor a run left open are freed.
void resetFatbitsEditor();
