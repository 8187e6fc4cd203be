// A fresh PC with the VESA back-end started as the program starts it, switched to the
// 1024 x 768 mode with the pointer off.
#pragma once

#include "machine/machine.h"

void startBenchScreen(const machine::Config& config);
// The same, with the editor's defaults, and the image placement left to the benchmark
// (origin at the corner) so that readers do not wait for the mouse.
void startBenchScreenForReaders(const machine::Config& config);
