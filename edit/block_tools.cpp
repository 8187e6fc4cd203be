#include "edit/block_tools.h"

#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "interaction/tracking.h"

#include <algorithm>

namespace {

struct TargetBox {
    int16_t x, y, width, height;
};

using StretchRoutine = void (*)(const TargetBox& target);

void stretchMarkedBox(int16_t x, int16_t y, int16_t width, int16_t height) {
    const Rect16& source = markedBox.box;
    graphicsDriver->stretchRect(source.x, source.y, source.width, source.height, x, y, width,
                                height);
}

void stretchOnce(const TargetBox& target) {
    stretchMarkedBox(target.x, target.y, target.width, target.height);
}

// The picture grows from a strip four pixels wide at the box's centre, four rows a
// frame and then four columns a frame; where the last frame lands follows from the
// steps and may lie a few pixels off the dragged box.
void stretchInFrames(const TargetBox& target) {
    int x = target.x + target.width / 2, y = target.y + target.height / 2;
    int frameWidth = 4, frameHeight = 4;
    while (frameHeight <= target.height + 4) {
        stretchMarkedBox(int16_t(x), int16_t(y), 4,
                         int16_t(std::min<int>(frameHeight, target.height)));
        frameHeight += 4;
        y -= 2;
    }
    frameHeight = std::min<int>(frameHeight, target.height);
    while (frameWidth <= target.width + 4) {
        stretchMarkedBox(int16_t(x), int16_t(y), int16_t(std::min<int>(frameWidth, target.width)),
                         int16_t(frameHeight));
        frameWidth += 4;
        x -= 2;
    }
}

// The box is dragged from the click in the interface's colours; the copy goes with the
// user's transparency, and the driver's own comes back even when the drag was cancelled.
int16_t zoomInto(int16_t x0, int16_t y0, StretchRoutine stretch) {
    graphicsDriver->hidePointer();
    setInterfaceDrawingState();
    TargetBox target{x0, y0, 0, 0};
    const int16_t cancelled = getBox(&target.x, &target.y, &target.width, &target.height, true);
    applyDrawingState();
    const int16_t driverTransparency = graphicsDriver->getTransparency();
    graphicsDriver->setTransparency(blockTransparency.transparency);
    if (!cancelled) {
        stretch(target);
    }
    graphicsDriver->setTransparency(driverTransparency);
    graphicsDriver->showPointer();
    return 1;
}

} // namespace

// The outline hangs centred on the pointer while it is dragged.
int16_t blockMoveTool(int16_t, int16_t) {
    graphicsDriver->hidePointer();
    const int16_t savedPlacement = placementByTool;
    placementByTool = 1;
    const Rect16 source = markedBox.box;
    int16_t x = 0, y = 0;
    if (dragBox(source.width, source.height, &x, &y) == 0) {
        graphicsDriver->copyRect(source.x, source.y, source.width, source.height, x,
                                 int16_t(y + source.height - 1));
    }
    graphicsDriver->showPointer();
    placementByTool = savedPlacement;
    return 1;
}

int16_t zoomTool(int16_t x, int16_t y) {
    return zoomInto(x, y, stretchOnce);
}

int16_t zoomOutTool(int16_t x, int16_t y) {
    return zoomInto(x, y, stretchInFrames);
}
