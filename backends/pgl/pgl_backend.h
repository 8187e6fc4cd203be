// The PGL back-end: command packets for a board with its own processor and firmware,
// sent through the board's DOS device driver. The back-end's own files are mapped in
// pgl_state.h.
#pragma once

// Stores the back-end's routines into the graphics driver table.
void fillPglDriver();
// The back-end's own records, its transport and packet descriptor, as they are before
// the first start.
void resetPglBackend();
