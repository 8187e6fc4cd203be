// The antialias brush of the fatbits editor: a cell is painted with the palette colour
// nearest to the average of the cell and its eight neighbours in the source square.
#pragma once

#include <cstdint>

// A source square of cellsPerSide x cellsPerSide screen pixels, rows top to bottom.
struct CellSource {
    const uint8_t* pixels;
    int16_t cellsPerSide;
    int16_t pixelBytes;
};

struct AverageColour {
    int16_t red, green, blue;
};

// The average of the 3 x 3 pixels around (column, row), truncated. A neighbour past
// the square's edge is replaced by the centre's own row or column.
AverageColour averageAroundCell(const CellSource& source, int16_t column, int16_t row);
// The palette index nearest to that average; the drawing colour when no entry comes
// nearer than the largest distance (possible only on 16-, 24- and 32-bit screens).
int16_t antialiasColour(const CellSource& source, int16_t column, int16_t row);
// The brush routine over the open editor's source square.
int16_t antialiasBrush(int16_t column, int16_t row);
// The brush that the editor's antialiasOn setting asks for: this one or the drawing
// colour's.
void chooseFatbitsBrush();
