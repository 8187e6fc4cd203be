// The tools use the mouse primitives of the user interface.
#include "ui/mouse.h"
