/*
 * Gives the antialias brush its colour for a fatbits cell. The nine pixels around the cell in a
 * CellSource square are read through screenPixelColour, averaged per channel, and matched to a
 * palette index by nearestColour. antialiasBrush wraps the editor's shared fatbitsBuffers and
 * cellsPerSide as that square. chooseFatbitsBrush stores either it or drawColourBrush in
 * fatbitsSettings.brushColour, which is where the editor calls it.
 */
#include "edit/antialias_filter.h"

#include "edit/fatbits_editor.h"
#include "edit/fatbits_settings.h"
#include "edit/screen_pixel.h"
#include "gfx/drawing_state.h"
#include "gfx/palette.h"

namespace {
// With row 0, r = -1 falls back to 0, so an edge cell counts its own row or column again in place
// of the missing one.
int16_t inside(int16_t neighbour, int16_t centre, int16_t cellsPerSide) {
    return neighbour >= 0 && neighbour <= cellsPerSide - 1 ? neighbour : centre;
}
} // namespace

AverageColour averageAroundCell(const CellSource& source, int16_t column, int16_t row) {
    const int16_t n = source.cellsPerSide;
    int16_t sumRed = 0, sumGreen = 0, sumBlue = 0;
    for (int16_t r = int16_t(row - 1); r <= row + 1; ++r) {
        const int16_t sampleRow = inside(r, row, n);
        for (int16_t c = int16_t(column - 1); c <= column + 1; ++c) {
            const int16_t sampleColumn = inside(c, column, n);
            const uint8_t* pixel =
                source.pixels + (sampleRow * n + sampleColumn) * source.pixelBytes;
            const PixelColour colour = screenPixelColour(pixel, source.pixelBytes);
            sumRed = int16_t(sumRed + colour.red);
            sumGreen = int16_t(sumGreen + colour.green);
            sumBlue = int16_t(sumBlue + colour.blue);
        }
    }
    // The division truncates: eight red levels of 255 and one of 0 sum to 2040, which averages to
    // 226.
    return AverageColour{int16_t(sumRed / 9), int16_t(sumGreen / 9), int16_t(sumBlue / 9)};
}

int16_t antialiasColour(const CellSource& source, int16_t column, int16_t row) {
    const AverageColour average = averageAroundCell(source, column, row);
    const int16_t nearest = nearestColour(average.red, average.green, average.blue);
    // A negative index from nearestColour means no palette entry matched, so the current drawing
    // colour is painted instead.
    return nearest >= 0 ? nearest : drawingState.drawColour;
}

int16_t antialiasBrush(int16_t column, int16_t row) {
    const CellSource source{fatbitsBuffers.cellPixels, fatbitsSettings.cellsPerSide,
                            fatbitsBuffers.pixelBytes};
    return antialiasColour(source, column, row);
}

void chooseFatbitsBrush() {
    fatbitsSettings.brushColour = fatbitsSettings.antialiasOn ? antialiasBrush : drawColourBrush;
}
