#include "ui/screen_save_commands.h"

#include "ems/ems_stack.h"
#include "gfx/graphics_driver.h"
#include "interaction/message_box.h"

int16_t screenSaved = 0;

int16_t saveScreen() {
    if (screenSaved) {
        const char* lines[] = {" Screen Already Saved! ", nullptr};
        return messageBox(lines);
    }
    // A screen the stack cannot take is not marked saved: "restore screen" would
    // otherwise put some other area over the whole screen.
    const ScreenArea screen{0, 0, int16_t(screenMaxX + 1), int16_t(screenMaxY + 1)};
    if (!areaStackTakes(&screen, 1)) {
        return 1;
    }
    screenSaved = 1;
    graphicsDriver->saveArea(screen.x, screen.y, screen.width, screen.height);
    return 1;
}

int16_t restoreScreen() {
    if (!screenSaved) {
        const char* lines[] = {" Screen Not Saved - can't restore! ", nullptr};
        return messageBox(lines);
    }
    graphicsDriver->restoreArea(0, 0, int16_t(screenMaxX + 1), int16_t(screenMaxY + 1));
    screenSaved = 0;
    return 1;
}
