// A back-end uses its own folder and the generic layer, never another back-end.
#include "backends/vesa/vesa_state.h"
#include "gfx/driver.h"
#include "backends/tiga/tiga_state.h"
