// The stack of screen areas saved in expanded memory, one 16 KB page frame window
// at a time.
#pragma once

#include <cstdint>

struct EmsStackEntry {
    int16_t x, y, width, rows, firstPage, pageCount;
};

struct EmsStack {
    uint16_t handle;
    int16_t pagesAllocated;
    int16_t pagesFree;
    int16_t nextPage;
    int16_t count;
    EmsStackEntry entries[32];
};

extern EmsStack emsStack;

int16_t setUpEms(); // 1 when expanded memory is ready
void releaseEms();
// Variant A: back-ends' own depth, aligned to even x and width, one extra row.
void emsSaveAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height);
void emsRestoreAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height);
// Variant B: the generic layer's 4 bytes per pixel, no alignment.
void emsSaveAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height);
void emsRestoreAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height);
