// Polygon scan conversion: the per-row crossing lists of the most recent polygon, the
// conversion that builds them (and fills the polygon when asked), and the walk over
// their spans that the polygon tools share.
#pragma once

#include <cstdint>

struct CrossingNode {
    int16_t x;
    CrossingNode* next;
    CrossingNode* previous;
};

constexpr int spanTableRows = 1024;

struct SpanTable {
    CrossingNode* rowHead[spanTableRows];
    int16_t firstRow; // 32767 when empty
    int16_t lastRow;  // -1 when empty
};

extern SpanTable spanTable;

// `vertices` holds count + 1 points (x, y), the last one a copy of the first. With
// `draw` not 0 the polygon is filled with drawLine in the driver's current state.
void convertPolygon(int16_t count, const int16_t* vertices, int16_t draw);

// Calls `span` for every pair of crossings, row by row from firstRow to lastRow; a row
// whose last crossing has no partner prints "error\n" and the rest of it is skipped.
using SpanRoutine = void (*)(int16_t xa, int16_t xb, int16_t y, void* context);
void walkSpans(SpanRoutine span, void* context);
// An empty table, its node chunks freed: a conversion cut off halfway leaves rows that
// no later conversion would clear.
void resetSpanTable();
