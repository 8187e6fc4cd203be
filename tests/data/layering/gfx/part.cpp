// A part that uses the gathered record: not a circle. The back-ends sit above.
#include "gfx/map.h"
#include "backends/vesa/vesa_state.h"
