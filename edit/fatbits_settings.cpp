/*
 * Keeps the single settings record and its start values, and keeps cellsPerSide tied to fatbitSize
 * whenever the size is set.
 */
#include "edit/fatbits_settings.h"

#include "edit/realtime_magnifier.h"
#include "gfx/drawing_state.h"

FatbitsSettings fatbitsSettings{16, 16, 0, 0, drawColourBrush};

void resetFatbitsSettings() {
    fatbitsSettings = FatbitsSettings{16, 16, 0, 0, drawColourBrush};
}

void prepareFatbitsEditor() {
    resetFatbitsSettings();
    resetMagnifierSettings();
}

int16_t drawColourBrush(int16_t, int16_t) {
    return drawingState.drawColour;
}

void setFatbitSize(int16_t size) {
    fatbitsSettings.fatbitSize = size;
    // This is integer division, so size 3 gives 85 cells, which cover 255 of the 256 pixels.
    fatbitsSettings.cellsPerSide = int16_t(256 / size);
    if (magnifierAvailable()) {
        setMagnifierZoom(size);
    }
}
