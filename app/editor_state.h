// What app/ wires between the layers at start-up: the defaults of every owner's
// settings, and the routines lower layers are handed (the expanded-memory save stack,
// the reset of what follows the mode). Until the image readers are handed their block
// output and buffer size, both are kept here too.
#pragma once

#include <cstdint>

// Writes an indexed block of width x height pixels at (origin + x, origin + y).
using BlockOutputRoutine = void (*)(int16_t x, int16_t y, int16_t width, int16_t height,
                                    const uint8_t* pixels);

struct EditorState {
    // Chosen by the mode's depth and the uniform palette switch.
    BlockOutputRoutine blockOutput;
    uint16_t imageBufferSize;
};

extern EditorState editorState;

// Installs into the lower layers the routines they are handed from above.
void wireLayers();
// The settings editing starts with: nothing marked, placement by the pointer, opaque
// blocks, the loaded palette as it is, no screen saved.
void setEditorDefaults();
