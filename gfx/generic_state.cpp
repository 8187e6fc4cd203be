// The generic layer's state: the hooks it draws through, which the back-ends install, and
// the attributes that the layer's own routines set and draw by.
#include "gfx/generic_layer.h"

#include <cstring>

namespace {

// Until a back-end installs its hooks there is no display memory: nothing is written,
// and reads give black.
void noWrite(const void*, uint32_t, uint32_t) {}
void readNothing(uint32_t, void* destination, uint32_t byteCount) {
    std::memset(destination, 0, byteCount);
}

} // namespace

WriteSpanHook writeSpan = noWrite;
ReadSpanHook readSpan = readNothing;

GenericState genericState{0, 0, BlockClip::Viewport};

void resetGenericState() {
    writeSpan = noWrite;
    readSpan = readNothing;
    genericState = GenericState{0, 0, BlockClip::Viewport};
}
