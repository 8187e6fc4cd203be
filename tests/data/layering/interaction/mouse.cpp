// Mouse input draws through the driver table, and knows nothing of the tools.
#include "gfx/driver.h"
#include "edit/tool.h"
