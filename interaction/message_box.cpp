/*
 * Shows lines of text, each centred, in a framed box around the pointer, waits for a click and
 * then puts the screen back as it was.
 */
#include "interaction/message_box.h"
#include "gfx/drawing_state.h"

#include "gfx/graphics_driver.h"
#include "interaction/box_placement.h"
#include "interaction/frame.h"
#include "interaction/mouse.h"
#include "interaction/saved_area.h"

#include <cstring>

int16_t messageBox(const char* const* lines) {
    const int16_t lineHeight = int16_t(displayInfo->cellHeight + displayInfo->cellHeight / 2);
    int count = 0;
    const char* longest = lines[0];
    for (; lines[count] != nullptr; ++count) {
        if (std::strlen(lines[count]) > std::strlen(longest)) {
            longest = lines[count];
        }
    }
    // An empty list leaves longest null, so the width is just the two cell margins.
    const int16_t width =
        int16_t(graphicsDriver->textWidth(longest ? longest : "") + 2 * displayInfo->cellWidth);
    // Lines are a cell and a half apart, and one extra line gives half a line of margin above and
    // below: 3 lines with 16-pixel cells make 4 × 24 = 96 pixels.
    const int16_t height = int16_t((count + 1) * lineHeight);
    int16_t x = int16_t(mouseState.mouseX - width / 2);
    int16_t y = int16_t(mouseState.mouseY - height / 2);
    fitBoxOnScreen(x, y, width, height);

    graphicsDriver->hidePointer();
    saveAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    setInterfaceDrawingState();
    drawFrame(x, y, width, height, FrameBody::MessageBox);
    for (int i = 0; i < count; ++i) {
        const int16_t left = int16_t(x + width / 2 - graphicsDriver->textWidth(lines[i]) / 2);
        graphicsDriver->drawText(left, int16_t(y + lineHeight / 2 + i * lineHeight), -1, lines[i]);
    }
    while ((readMouse().buttons & 3) == 0) {
    }
    // Waiting for the release too keeps the click from reaching whatever runs after the box.
    waitButtonsUp();
    applyDrawingState();
    restoreAreaUnder(x, y, int16_t(width + 4), int16_t(height + 4));
    graphicsDriver->showPointer();
    return 1;
}
