// A map header that gathers the parts of its folder.
#include "gfx/part.h"
