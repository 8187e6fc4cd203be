// What app/ wires between the layers at start-up: the defaults of every owner's
// settings, and the routines lower layers are handed (the expanded-memory save stack).
#pragma once

// Installs into the lower layers the routines they are handed from above.
void wireLayers();
// Every owner's record back to what it holds when the process starts, then the layers
// wired: a run of the program never sees what an earlier run in the same process left.
void setStartValues();
// The settings editing starts with: nothing marked, placement by the pointer, opaque
// blocks, the loaded palette as it is, no screen saved.
void setEditorDefaults();
