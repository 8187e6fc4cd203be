// A reader may see the PC's header and the palette, not its peer, the area stack.
#include "machine/pc.h"
#include "gfx/palette.h"
#include "ems/stack.h"
