/*
 * Menu handlers that turn a chosen item into a change of drawing state, palette, switch or screen
 * mode. Most read the item's one-based value, apply it through the graphics driver or palette
 * routines, mark the item checked and return 1; push, pop and cycle pass on their routine's result
 * instead. A mode change resets the mouse range, font and palette in that order, unless the driver
 * kept the old mode.
 */
#include "ui/state_commands.h"

#include "edit/palette_editor.h"
#include "gfx/configuration_file.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "interaction/mouse.h"
#include "ui/font_change.h"
#include "ui/menu.h"
#include "ui/menu_ids.h"
#include "ui/palette_cycle.h"

int16_t uniformPalette = 0;

int16_t setRasterOpItem(MenuItem* item) {
    // Values start at 1, since an item whose value is 0 ends a menu list; value 3 gives raster op
    // 2.
    drawingState.rasterOp = int16_t(item->value - 1);
    graphicsDriver->setRasterOp(drawingState.rasterOp);
    item->checked = 1;
    return 1;
}

int16_t setFillModeItem(MenuItem* item) {
    drawingState.fillMode = int16_t(item->value - 1);
    graphicsDriver->setFillMode(drawingState.fillMode);
    item->checked = 1;
    return 1;
}

int16_t loadPaletteItem(MenuItem* item) {
    loadPredefinedPalette(item->value);
    readBackPalette();
    item->checked = 1;
    return 1;
}

int16_t pushPaletteItem(MenuItem*) {
    return pushPalette();
}
int16_t popPaletteItem(MenuItem*) {
    return popPalette();
}
int16_t cyclePaletteItem(MenuItem*) {
    return cyclePalette();
}

int16_t nearestColourItem(MenuItem*) {
    pickNearestColour();
    return 1;
}

int16_t toggleUniformPalette(MenuItem* item) {
    flipSwitch(item, uniformPalette);
    return 1;
}

int16_t toggleTransparency(MenuItem* item) {
    flipSwitch(item, blockTransparency.transparency);
    return 1;
}

int16_t toggleVerbose(MenuItem* item) {
    flipSwitch(item, programSettings.verbose);
    return 1;
}

int16_t changeModeItem(MenuItem* item) {
    const int16_t chosen = int16_t(item->value - 1);
    graphicsDriver->setMode(chosen);
    if (currentMode != chosen) {
        // The board refused the mode and the screen is the one it was: nothing follows
        // from it, and the list goes on showing the mode in use.
        for (MenuItem* listed = menuRegistry[MenuModes].items; listed && listed->value != 0;
             ++listed) {
            // Only the entry matching the mode still in use stays checked.
            listed->checked = listed->value - 1 == currentMode ? 1 : 0;
        }
        return 1;
    }
    // The back-end changes the mode alone; what follows from the new depth and size
    // is the editor's.
    reinitialiseMouseLimits(screenMaxX, screenMaxY);
    setMouseRange(0, screenMaxX, 0, screenMaxY);
    int16_t font = -1;
    if (fontFileName != nullptr) {
        font = graphicsDriver->loadFont(fontFileName);
    }
    if (getDeviceKind() == DeviceVesa) {
        // On VESA this replaces any font loaded from file: 600 rows gives font 1, 480 rows gives
        // font 0.
        font = currentModeEntry->height > 480 ? 1 : 0;
    }
    graphicsDriver->selectFont(font);
    fontChanged();
    // Only 8-bit modes keep the current palette; the others get the uniform one before it is
    // applied.
    if (currentModeEntry->bitsPerPixel != 8) {
        loadPredefinedPalette(PaletteUniform);
    }
    applyPalette();
    item->checked = 1;
    return 1;
}
