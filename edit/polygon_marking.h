// Marking a polygon on the screen, click by click or by a freehand stroke: the outline
// becomes the marked polygon and its crossing lists the span table's.
#pragma once

#include <cstdint>

void markLinePolygon();
void markSketchPolygon();
