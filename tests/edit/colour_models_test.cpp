// The palette editor's two colour models. Expected values follow the conversions in
// single precision; several of them come out one lower or higher in double precision
// (marked), so they pin the precision as well as the formulas.
#include "edit/colour_models.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by argument lookup from inside GoogleTest: the colour types live at global scope.
bool operator==(const HsvColour& a, const HsvColour& b) {
    return a.hue == b.hue && a.saturation == b.saturation && a.value == b.value;
}
bool operator==(const RgbColour& a, const RgbColour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
std::ostream& operator<<(std::ostream& out, const HsvColour& c) {
    return out << "H " << c.hue << " S " << c.saturation << " V " << c.value;
}
std::ostream& operator<<(std::ostream& out, const RgbColour& c) {
    return out << "RGB " << c.red << ", " << c.green << ", " << c.blue;
}

namespace {

struct Conversion {
    RgbColour rgb;
    HsvColour hsv;
};

TEST(ColourModels, RgbToHsv) {
    const Conversion cases[] = {
        {{255, 255, 255}, {0, 0, 99}}, // levels over 256: white never reaches V 100
        {{255, 0, 0}, {0, 100, 99}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 255, 0}, {120, 100, 99}},
        {{0, 0, 255}, {240, 100, 99}},
        {{255, 255, 0}, {60, 100, 99}},
        {{255, 0, 255}, {300, 100, 99}}, // negative hue wraps round
        {{128, 128, 128}, {0, 0, 50}},
        {{128, 64, 0}, {30, 100, 50}},
        {{200, 100, 50}, {20, 75, 78}},
        {{17, 200, 90}, {143, 91, 78}},
        {{90, 17, 200}, {263, 91, 78}},
        {{254, 253, 255}, {270, 0, 99}}, // S shows 0, yet the hue is taken
        {{0, 50, 5}, {125, 100, 19}},    // double precision: H 126
        {{0, 100, 5}, {123, 100, 39}},   // double precision: H 122
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(rgbToHsv(c.rgb), c.hsv) << c.rgb;
    }
}

TEST(ColourModels, HsvToRgb) {
    const Conversion cases[] = {
        {{252, 252, 252}, {0, 0, 99}},
        {{255, 0, 4}, {359, 100, 100}}, // sector 5, blue truncated from 4.25
        {{255, 0, 0}, {0, 100, 100}},
        {{255, 0, 0}, {360, 100, 100}}, // 360 counts as 0
        {{0, 255, 0}, {120, 100, 100}},
        {{0, 0, 255}, {240, 100, 100}},
        {{0, 255, 255}, {180, 100, 100}},
        {{255, 250, 0}, {59, 100, 100}},
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {0, 0, 100}},
        {{127, 63, 0}, {30, 100, 50}},
        {{191, 95, 191}, {300, 50, 75}},
        {{130, 181, 206}, {200, 37, 81}},
        {{2, 2, 2}, {1, 1, 1}},
        {{244, 152, 24}, {35, 90, 96}},   // double precision: green 153
        {{133, 191, 152}, {140, 30, 75}}, // double precision: blue 153
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(hsvToRgb(c.hsv), c.rgb) << c.hsv;
    }
}

} // namespace
