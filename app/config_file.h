// Device detection and start: the back-end chosen, its table filled and wired to the
// layers above it, the configuration file's font and palette taken up.
#pragma once

#include "gfx/configuration_file.h"
#include "gfx/graphics_driver.h"

#include <cstdint>

int16_t detectDevice(); // DeviceVesa, DeviceTiga or DevicePgl
int16_t startDevice();
void shutDownDevice();
// The save and restore pair of every fill of the driver table: expanded memory when
// option e left it on, the back-end's own stack otherwise.
void expandedMemoryAreas(GraphicsDriver& table, SavedAreaLayout layout);
