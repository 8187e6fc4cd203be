// Gouraud-shaded triangles in integer arithmetic: vertex colours interpolated down the
// edges and along each row, written as rows of true-colour pixels (dithered to
// RRRGGGBB bytes on 8-bit screens).
#pragma once

#include <cstdint>

// Red and green carry 6 fraction bits (level x 64), blue 5 (level x 32).
struct MeshVertex {
    int16_t x;
    int16_t y;
    int16_t red;
    int16_t green;
    int16_t blue;
};

// One screen row each: blue, green, red triplets, and their RRRGGGBB bytes.
extern uint8_t* meshRowTriplets;
extern uint8_t* meshRowIndices;

// Room for screenMaxX + 1 pixels in both; false (and nothing held) when memory is short.
bool allocateMeshRows();
void releaseMeshRows();

// Rows from the top vertex down to the row above the bottom vertex, each from the
// edge joining top and bottom to the other side.
void shadeTriangle(MeshVertex a, MeshVertex b, MeshVertex c);

// Columns xa to xb of row y, either way round; column xa gets the given colour and the
// steps are added per pixel towards xb. Only the columns the row buffers cover (those of
// the screen) are written; the colours of the others are stepped over.
void shadeSpan(int16_t xa, int16_t xb, int16_t y, int16_t red, int16_t green, int16_t blue,
               int16_t stepRed, int16_t stepGreen, int16_t stepBlue);
