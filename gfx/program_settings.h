// What start-up decides for the whole program and the back-ends read too: whether
// to print what the layers find and do, and whether saved areas go to expanded memory
// (the routines that put them there live in ems/, above gfx/: app/ installs them
// through the driver table's saved-area installer).
#pragma once

#include <cstdint>

struct ProgramSettings {
    int16_t verbose;
    // Set by the options and start-up; a back-end sets or clears it for its own modes.
    int16_t useEms;
};
extern ProgramSettings programSettings;
