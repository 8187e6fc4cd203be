// State outside gfx/ that follows the mode's depth and the palette's kind (the image
// readers' block output and row hooks) is chosen again after every driver fill and
// every switch of the palette kind. app/ installs the routine that does it, since the
// owners lie above the back-ends that fill the table.
#pragma once

using DerivedStateRoutine = void (*)();

void installDerivedStateReset(DerivedStateRoutine routine);
// Runs the installed routine; nothing before one is installed.
void resetDerivedState();
