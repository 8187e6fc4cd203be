// Marking a polygon on the screen, click by click or by a freehand stroke: the outline
// becomes the marked polygon and its crossing lists the span table's.
#pragma once

#include <cstdint>

struct MenuItem;

int16_t markLinePolygonItem(MenuItem* item);
int16_t markSketchPolygonItem(MenuItem* item);
