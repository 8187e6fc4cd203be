// The handler of every item of the draw menu and of the state menu's "pick color".
#pragma once

#include <cstdint>

struct MenuItem;

// The item's value names the tool that becomes current; draws nothing. Returns 1.
int16_t selectToolItem(MenuItem* item);
