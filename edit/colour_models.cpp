/*
 * Converts a colour between red, green and blue levels and hue, saturation and value using
 * single-precision floats, truncating each result back to int16_t.
 */
#include "edit/colour_models.h"

#include <algorithm>

// Single precision throughout: the levels the sliders show come from its rounding, so
// wider arithmetic would show other numbers.

HsvColour rgbToHsv(RgbColour colour) {
    // Levels are divided by 256, not 255, so that a full level stays below 1.
    const float r = float(colour.red) / 256.0f;
    const float g = float(colour.green) / 256.0f;
    const float b = float(colour.blue) / 256.0f;
    const float maximum = std::max({r, g, b});
    const float minimum = std::min({r, g, b});
    const float saturation = maximum != 0.0f ? (maximum - minimum) / maximum : 0.0f;
    float hue = 0.0f;
    if (saturation != 0.0f) {
        const float range = maximum - minimum;
        // A tie for the maximum goes to red, then green. Yellow (255, 255, 0) takes the red
        // branch, where (g - b) / range is 1, giving hue 60.
        if (r == maximum) {
            hue = (g - b) / range;
        } else if (g == maximum) {
            hue = 2.0f + (b - r) / range;
        } else {
            hue = 4.0f + (r - g) / range;
        }
        hue = 60.0f * hue;
        // Magenta (255, 0, 255) gives -60 here and ends as 300.
        if (hue < 0.0f) {
            hue += 360.0f;
        }
    }
    const float percent = 100.0f;
    return HsvColour{int16_t(hue), int16_t(percent * saturation), int16_t(percent * maximum)};
}

RgbColour hsvToRgb(HsvColour colour) {
    const float s = float(colour.saturation) / 100.0f;
    const float v = float(colour.value) / 100.0f;
    float r = v, g = v, b = v;
    if (s != 0.0f) {
        // Each 60-degree sector picks one row of the table. Hue 90 at full saturation and value
        // gives sector 1 and f 0.5, so q is 0.5 and the result is red 127, green 255, blue 0.
        const float h = float(colour.hue == 360 ? 0 : colour.hue) / 60.0f;
        const int sector = int(h);
        const float f = h - float(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        const float sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t},
                                     {p, q, v}, {t, p, v}, {v, p, q}};
        // Hue 360 is already taken as 0 above; the clamp keeps any other hue outside 0-359 on the
        // first or last row.
        const float* sectorColour = sectors[std::clamp(sector, 0, 5)];
        r = sectorColour[0], g = sectorColour[1], b = sectorColour[2];
    }
    const float full = 255.0f;
    return RgbColour{int16_t(full * r), int16_t(full * g), int16_t(full * b)};
}
