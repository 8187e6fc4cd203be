// A tool reads the mouse below it; the menus above it are not its to call.
#include "interaction/mouse.h"
#include "ui/commands.h"
