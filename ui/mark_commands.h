// The handlers behind the mark menu: marking a box or a polygon, editing the mark box,
// and pushing and popping marked areas. Saving and restoring the screen are in
// screen_save_commands.h.
#pragma once

#include <cstdint>

struct MenuItem;

int16_t markBoxItem(MenuItem* item);
int16_t editMarkBoxItem(MenuItem* item);
int16_t markLinePolygonItem(MenuItem* item);
int16_t markSketchPolygonItem(MenuItem* item);
int16_t pushBoxItem(MenuItem* item);
int16_t popBoxItem(MenuItem* item);
int16_t pushPolygonItem(MenuItem* item);
int16_t popPolygonItem(MenuItem* item);
