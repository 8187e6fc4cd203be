#include "edit/fatbits_settings.h"

#include "edit/antialias_filter.h"
#include "edit/realtime_magnifier.h"
#include "gfx/drawing_state.h"
#include "ui/menu.h"

FatbitsSettings fatbitsSettings{16, 16, 0, 0, drawColourBrush};

void prepareFatbitsEditor() {
    fatbitsSettings = FatbitsSettings{16, 16, 0, 0, drawColourBrush};
    resetMagnifierSettings();
}

int16_t drawColourBrush(int16_t, int16_t) {
    return drawingState.drawColour;
}

int16_t setFatbitSizeItem(MenuItem* item) {
    item->checked = 1;
    fatbitsSettings.fatbitSize = item->value;
    fatbitsSettings.cellsPerSide = int16_t(256 / item->value);
    if (magnifierAvailable()) {
        setMagnifierZoom(item->value);
    }
    return 1;
}

int16_t toggleFatbitsGrid(MenuItem* item) {
    flipSwitch(item, fatbitsSettings.gridOn);
    return 1;
}

int16_t toggleAntialiasFilter(MenuItem* item) {
    flipSwitch(item, fatbitsSettings.antialiasOn);
    fatbitsSettings.brushColour = fatbitsSettings.antialiasOn ? antialiasBrush : drawColourBrush;
    return 1;
}
