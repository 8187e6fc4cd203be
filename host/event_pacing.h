// How input reaches the program at idle points. The script host and the window host
// follow the same rules, so that a session recorded in the window replays exactly.
#pragma once

#include "machine/machine.h"

namespace host {

// One event every this many idle points, unless a script sets its own pace: the
// program polls in between, so it sees every press and every release. The first
// event goes at this idle point at the earliest.
inline constexpr long idlePointsPerEvent = 8;

// Idle points that mouse input may wait for the program's event routine, counted
// over the whole run, before it goes without (a program that never installs one
// must still get its input).
inline constexpr long mouseWaitIdlePoints = 5000;

// Motion and buttons handed over before the program has installed its event
// routine would be lost to it (a PGL start-up polls the board for a while before
// the mouse starts).
inline bool mouseInputWouldBeLost() {
    return machine::mouseInstalled() && !machine::mouseEventRoutineInstalled();
}

} // namespace host
