/*
 * Puts back a saved screen area with the image origin set to 0, 0, keeping
 * editorState.restoringUnder set while the driver does it.
 */
#include "ui/saved_area.h"

#include "app/editor_state.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"

void restoreAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height) {
    editorState.restoringUnder = 1;
    setImageOrigin(0, 0);
    graphicsDriver->restoreArea(x, y, width, height);
    editorState.restoringUnder = 0;
}
