// What start-up decides for the whole program and the back-ends read too: whether
// to print what the layers find and do, and whether saved areas go to expanded memory.
// The expanded-memory routines live in ems/, above gfx/: app/ installs them here.
#pragma once

#include <cstdint>

struct ProgramSettings {
    int16_t verbose;
    // Set by the options and start-up; a back-end sets or clears it for its own modes.
    int16_t useEms;
};
extern ProgramSettings programSettings;

using AreaRoutine = void (*)(int16_t x, int16_t y, int16_t width, int16_t height);

// The generic layer's saveArea and restoreArea while useEms is set.
struct ExpandedMemoryAreas {
    AreaRoutine saveGeneric;
    AreaRoutine restoreGeneric;
};
extern ExpandedMemoryAreas expandedMemoryAreas;
