#include "interaction/saved_area.h"

#include "app/editor_state.h"
#include "ems/ems_stack.h"
#include "gfx/graphics_driver.h"
#include "imagefiles/block_output.h"

void saveAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height) {
    emsStack.interfaceSave = true;
    graphicsDriver->saveArea(x, y, width, height);
    emsStack.interfaceSave = false;
}

void restoreAreaUnder(int16_t x, int16_t y, int16_t width, int16_t height) {
    editorState.restoringUnder = 1;
    setImageOrigin(0, 0);
    graphicsDriver->restoreArea(x, y, width, height);
    editorState.restoringUnder = 0;
}
