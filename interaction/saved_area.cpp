/*
 * Brackets the driver's save and restore of the area under interface boxes with flags: one marks
 * the save as the interface's, the other is set while the area is restored.
 */
#include "interaction/saved_area.h"

#include "ems/ems_stack.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/image_origin.h"

void saveAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height) {
    emsStack.interfaceSave = true;
    graphicsDriver->saveArea(x, y, width, height);
    emsStack.interfaceSave = false;
}

void restoreAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height) {
    blockTransparency.restoringUnder = 1;
    // The origin stays at the screen's corner after the restore.
    setImageOrigin(0, 0);
    graphicsDriver->restoreArea(x, y, width, height);
    blockTransparency.restoringUnder = 0;
}
