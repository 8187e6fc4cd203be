// The display record that a back-end's initialisation fills, as one array in the order
// of its fields: a test compares it whole, and a difference names the field's place.
#pragma once

#include "gfx/graphics_driver.h"

#include <array>
#include <cstdint>

inline std::array<int16_t, 12> displayInfoFields(const DisplayInfo& info) {
    return {info.initRasterOp, info.initFillMode,   info.initTransparency, info.initAuxAttribute,
            info.initColour,   info.initBackColour, info.cellHeight,       info.cellWidth,
            info.viewX,        info.viewY,          info.viewWidth,        info.viewHeight};
}
