// The stack of screen areas saved in expanded memory, one 16 KB page frame window
// at a time.
#pragma once

#include <cstdint>
#include <vector>

struct EmsStackEntry {
    int16_t x, y, width, rows, firstPage, pageCount;
};

// An interface's area that the pages could not take, kept in conventional memory. It sits
// on the stack above the entries that were there when it was saved.
struct AreaInMemory {
    int16_t entriesBelow;
    std::vector<uint8_t> pixels; // rows of the aligned width, as a page holds them
};

struct EmsStack {
    uint16_t handle;
    int16_t pagesAllocated;
    int16_t pagesFree;
    int16_t nextPage;
    int16_t count;
    EmsStackEntry entries[32];
    // Menus, message boxes and dialogs must get the screen under them back whatever the
    // user has pushed: while this is set, a save the pages cannot hold goes to memory.
    bool interfaceSave;
    std::vector<AreaInMemory> inMemory;
};

struct ScreenArea {
    int16_t x, y, width, height;
};

extern EmsStack emsStack;

int16_t setUpEms(); // 1 when expanded memory is ready
void releaseEms();
// Nothing allocated and nothing saved: the handle an earlier run held belongs to an
// expanded-memory manager that is gone, and the areas it kept in memory are freed.
void resetEmsStack();
// Variant A: back-ends' own depth, aligned to even x and width, one extra row.
void emsSaveAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height);
void emsRestoreAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height);
// Variant B: the generic layer's 4 bytes per pixel, no alignment.
void emsSaveAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height);
void emsRestoreAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height);

// Whether the stack behind the driver's saveArea takes all these areas of the user's own
// pushes; when it does not, says why once. Stacks other than these pages keep what they
// are given.
bool areaStackTakes(const ScreenArea* areas, int count);
