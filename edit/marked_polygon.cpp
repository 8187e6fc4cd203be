/*
 * Defines the one marked polygon, zero-filled at start, so its vertex count is 0.
 */
#include "edit/marked_polygon.h"

MarkedPolygon markedPolygon{};
