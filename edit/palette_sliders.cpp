/*
 * Draws sliders and maps the pointer to a value, both through the same proportion. The value times
 * (width - 1) over maximum gives the bar length, and the pointer's offset times maximum over
 * (width - 1) gives the value back. drawSlider stores barLength as it draws, and
 * setSliderFromPointer redraws after each change.
 */
#include "edit/palette_sliders.h"

#include "gfx/graphics_driver.h"
#include "gfx/palette.h"

#include <cstdio>

void drawSlider(Slider& slider, int16_t originX, int16_t originY) {
    const int16_t x = int16_t(originX + slider.x), y = int16_t(originY + slider.y);
    graphicsDriver->hidePointer();
    graphicsDriver->setColour(interfaceColours.black);
    graphicsDriver->fillRect(x, y, slider.width, slider.height);
    // For example, a value of 128 on a 150-wide slider with maximum 255 gives 149 x 128 / 255 = 74
    // columns.
    slider.barLength = int16_t(int32_t(slider.width - 1) * slider.value / slider.maximum);
    // An empty bar still shows one column of the slider's colour.
    const int16_t shownLength = slider.barLength < 1 ? int16_t(1) : slider.barLength;
    graphicsDriver->setColour(slider.colour);
    graphicsDriver->fillRect(x, y, shownLength, slider.height);

    char number[8];
    std::snprintf(number, sizeof number, "%d", slider.value);
    const int16_t textY = int16_t(y + slider.height / 4);
    graphicsDriver->setColour(interfaceColours.white);
    graphicsDriver->drawText(int16_t(x + slider.width / 2 - graphicsDriver->textWidth(number) / 2),
                             textY, -1, number);
    graphicsDriver->frameRect(x, y, slider.width, slider.height);
    graphicsDriver->setColour(slider.colour);
    graphicsDriver->drawText(int16_t(x - 15), textY, -1, slider.label);
    graphicsDriver->showPointer();
}

// The last column and row of the rectangle are its far edges: the value there is the
// maximum, one column further would pass it.
bool sliderHit(const Slider& slider, int16_t originX, int16_t originY, int16_t pointerX,
               int16_t pointerY) {
    const int left = originX + slider.x, top = originY + slider.y;
    return pointerX >= left && pointerX <= left + slider.width - 1 && pointerY >= top &&
           pointerY <= top + slider.height - 1;
}

void setSliderFromPointer(Slider& slider, int16_t originX, int16_t originY, int16_t pointerX) {
    const int32_t along = pointerX - (originX + slider.x);
    // At the last column (along 149 on a 150-wide bar) this is exactly maximum; the clamp only
    // catches pointers left of the bar.
    const int32_t value = int32_t(slider.maximum) * along / (slider.width - 1);
    slider.value = int16_t(value < 0 ? 0 : value);
    drawSlider(slider, originX, originY);
}
