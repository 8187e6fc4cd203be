// The PC header is allowed; the user interface above is not.
#include "machine/pc.h"
#include "ui/mouse.h"
