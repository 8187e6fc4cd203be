// Reaches into the PC past its one header.
#include "machine/machine.h"
