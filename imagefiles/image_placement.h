// Where an image shown through the screen sink lands. The sink's maker hands it a
// placement routine, which sets the image origin for an image of width x height
// pixels (the user drags it there, or the caller has set it) and answers non-zero
// when the user cancelled.
#pragma once

#include <cstdint>

using PlaceImageRoutine = int16_t (*)(int16_t width, int16_t height);

// For callers that set the image origin themselves: the image lands there.
inline int16_t keepImageOrigin(int16_t, int16_t) {
    return 0;
}
