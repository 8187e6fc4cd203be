// A command may call a tool; it may not reach up for the start-up's settings.
#include "edit/tool.h"
#include "app/start.h"
