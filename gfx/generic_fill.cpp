// The generic layer's fill of the driver table, and its return to the state before a start.
#include "gfx/generic_layer.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"

// Puts the hooks back to ones that write nothing and read black, marks the pointer off without
// drawing it, and frees every saved area; the driver table itself is left as it is.
void resetGenericLayer() {
    resetGenericState();
    forgetGenericPointer();
    genericDiscardSavedAreas();
}

void fillGenericDriver() {
    GraphicsDriver& table = tableToFill();
    table.drawLine = genericDrawLine;
    table.frameRect = genericFrameRect;
    // Slots the layer does not draw get routines that do nothing, so a caller always finds
    // something to call.
    table.frameCircle = [](int16_t, int16_t, int16_t) {};
    table.frameEllipse = [](int16_t, int16_t, int16_t, int16_t) {};
    table.selectOutline = [] {};
    table.plotPixel = genericPlotPixel;
    table.stretchRect = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {
    };
    table.drawText = genericDrawText;
    table.copyRect = genericCopyRect;
    table.writeBlock = genericWriteBlock;
    table.readBlock = genericReadBlock;
    table.clearScreen = genericClearScreen;
    table.fillRect = genericFillRect;
    table.fillCircle = [](int16_t, int16_t, int16_t) {};
    table.fillEllipse = [](int16_t, int16_t, int16_t, int16_t) {};
    table.selectFilled = [] {};
    table.floodFill = genericSeedFill;
    table.setColour = genericSetColour;
    table.setBackColour = [](int16_t) {};
    table.setRasterOp = genericSetRasterOp;
    table.setFillMode = [](int16_t) {};
    table.setTransparency = [](int16_t) {};
    table.setAuxAttribute = [](int16_t) {};
    table.setViewport = genericSetViewport;
    table.textWidth = genericTextWidth;
    table.pointerOn = genericPointerOn;
    table.movePointer = genericMovePointer;
    table.hidePointer = genericHidePointer;
    table.showPointer = genericShowPointer;
    table.pointerOff = genericPointerOff;
    table.setPointerColour = [](int16_t) {};
    table.setPaletteEntry = [](int16_t, int16_t, int16_t, int16_t) {};
    table.setPaletteRange = [](int16_t, int16_t, const uint8_t*) {};
    table.getPaletteEntry = [](int16_t, uint8_t*) {};
    table.getPaletteRange = [](int16_t, int16_t, uint8_t*) {};
    table.waitIdle = [] {};
    table.saveArea = genericSaveArea;
    table.restoreArea = genericRestoreArea;
    // This runs after slots 45 and 46 hold the host-memory pair, so start-up's installer may
    // replace them; Generic says areas are copied as 32-bit frame-buffer pixels.
    if (savedAreaInstaller != nullptr) {
        savedAreaInstaller(table, SavedAreaLayout::Generic);
    }
    // There are no fonts to load or select, so each of these answers 0.
    table.loadFont = [](const char*) -> int16_t { return 0; };
    table.selectFont = [](int16_t) -> int16_t { return 0; };
    table.reserved = []() -> int16_t { return 0; };

    // Block writes clip to the viewport; the pointer and area restore switch to Screen only around
    // their own writes.
    genericState.blockClip = BlockClip::Viewport;
    // The cell matches the layer's 8 x 12 font; this is skipped when no device has been recorded
    // yet.
    if (displayInfo != nullptr) {
        displayInfo->cellHeight = 12;
        displayInfo->cellWidth = 8;
    }
    uniformDefaultPalette();
}
