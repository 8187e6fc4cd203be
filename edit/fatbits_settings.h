// The fatbits editor's program-wide settings: the enlargement, the grid and the brush.
#pragma once

#include <cstdint>

// The colour painted into the cell at (column, row) of the editor's source square.
using BrushColourRoutine = int16_t (*)(int16_t column, int16_t row);

struct FatbitsSettings {
    int16_t fatbitSize;   // edge of one enlarged cell in screen pixels: 2 to 64
    int16_t cellsPerSide; // 256 / fatbitSize
    int16_t gridOn;
    int16_t antialiasOn;
    BrushColourRoutine brushColour;
};

extern FatbitsSettings fatbitsSettings;

// Start values, set when the menus are built; also those of the real-time magnifier.
void prepareFatbitsEditor();
// The start values alone, the magnifier's left to it.
void resetFatbitsSettings();
// The brush of the switched-off filter: the drawing colour for every cell.
int16_t drawColourBrush(int16_t column, int16_t row);

// The new fatbitSize, which a TIGA magnifier follows.
void setFatbitSize(int16_t size);
