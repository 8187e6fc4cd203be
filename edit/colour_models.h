// One colour in the two models of the palette editor: red, green, blue levels 0-255 and
// hue 0-359, saturation and value 0-100. The two conversions are not exact inverses:
// white shows value 99, and value 99 gives back 252.
#pragma once

#include <cstdint>

struct RgbColour {
    int16_t red, green, blue;
};
struct HsvColour {
    int16_t hue, saturation, value;
};

HsvColour rgbToHsv(RgbColour colour);
RgbColour hsvToRgb(HsvColour colour);
