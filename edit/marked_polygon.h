// The marked polygon: the outline that "line poly" or "sketch poly" marked, relative
// to its bounding box, which "copy poly", "push poly" and "pop poly" take as source.
#pragma once

#include <cstdint>

constexpr int markedPolygonCapacity = 4096; // points, the closing copy included

struct MarkedPolygon {
    int16_t vertices[markedPolygonCapacity][2];
    int16_t vertexCount; // without the closing copy
    int16_t minX, minY, maxX, maxY;
};

extern MarkedPolygon markedPolygon;
