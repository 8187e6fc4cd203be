// The sliders of the palette editor: a bar filled in proportion to the value, the
// value printed over it, a letter to its left. Positions are relative to the dialog.
#pragma once

#include <cstdint>

struct Slider {
    const char* label;
    int16_t x, y;
    int16_t width, height;
    int16_t value;     // 0 ... maximum
    int16_t colour;    // palette index of the bar and the label
    int16_t barLength; // as last drawn
    int16_t maximum;
};

// The dialog's corner is (originX, originY).
void drawSlider(Slider& slider, int16_t originX, int16_t originY);
// Both edges of the rectangle count as inside.
bool sliderHit(const Slider& slider, int16_t originX, int16_t originY, int16_t pointerX,
               int16_t pointerY);
// Takes the value from where the pointer stands along the bar and redraws the slider.
void setSliderFromPointer(Slider& slider, int16_t originX, int16_t originY, int16_t pointerX);
