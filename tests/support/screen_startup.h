// The program's VESA screen on a freshly booted PC, brought up as the program's own
// start-up does it, from program settings cleared as at the process's start: the one
// start of the screen that tests, benchmarks and fuzz targets share.
#pragma once

#include "imagefiles/image_placement.h"
#include "imagefiles/image_sink.h"
#include "machine/machine.h"

#include <cstdint>

// Every owner's record back to its start value and the routines app/ hands the lower
// layers installed, as every run of the program starts.
void clearProgramState();

// Rows of the default card's mode table, in the order its VESA BIOS lists them.
enum : int16_t {
    VesaMode640x480x8 = 0,
    VesaMode640x400x8 = 1,
    VesaMode800x600x8 = 2,
    VesaMode1024x768x8 = 3,
    VesaMode640x480x15 = 4,
    VesaMode800x600x15 = 5,
};

// Boots the PC with `config`, starts from a blank editor state and driver table, fills
// the table with the VESA back-end and initialises it, switches to `modeRow` and takes
// the pointer off so that the screen starts blank. Returns what the back-end's
// initialisation returned; on -1 nothing after it was done.
int startVesaScreen(const machine::Config& config, int16_t modeRow = VesaMode640x480x8);

// Boots the PC with `config` (whose display should be a PGL board), starts from a blank
// editor state, driver table and back-end, fills the table with the PGL back-end and
// initialises it, as the program's start-up does on a PC where only PGL answers. The
// board stays in the mode it was found in. Returns what the initialisation returned.
int startPglScreen(const machine::Config& config);

// What an image reader needs on top of a started screen: the editor's defaults, and
// the image placed at the origin the caller sets (here the corner) instead of where
// the user drags it, so that a reader never waits for the mouse.
void prepareForReaders();

// Reads the named file onto the screen as the load command does, with the editor's
// settings of the moment, the image placed by `place`.
using NamedFileReader = int16_t (*)(const char* name, ImageSink& sink, const LoadOptions& options);
int16_t readOntoScreen(NamedFileReader reader, const char* name, PlaceImageRoutine place);
int16_t readRawOntoScreen(const char* name, PlaceImageRoutine place);
