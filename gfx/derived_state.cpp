/*
 * Keeps one installed routine and runs it on request; installing again replaces the earlier one.
 */
#include "gfx/derived_state.h"

namespace {

DerivedStateRoutine derivedStateReset = nullptr;

} // namespace

void installDerivedStateReset(DerivedStateRoutine routine) {
    derivedStateReset = routine;
}

void resetDerivedState() {
    if (derivedStateReset != nullptr) {
        derivedStateReset();
    }
}
