// The readers' and writers' self-closing file lives with the configuration file's code
// below them.
#pragma once

#include "gfx/open_file.h"
