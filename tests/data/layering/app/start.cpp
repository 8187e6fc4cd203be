// The top layer may use every layer below it, but not the PC past its one header.
#include "ui/commands.h"
#include "gfx/palette.h"
#include "machine/machine.h"
