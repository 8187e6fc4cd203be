// A fresh PC with the VESA back-end started as the program starts it, switched to the
// 1024 x 768 mode with the pointer off, and the checks that tell a benchmark's drawing
// from a call that returned at once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "machine/machine.h"

void startBenchScreen(const machine::Config& config);
// The same, with the editor's defaults, and the image placement left to the benchmark
// (origin at the corner) so that readers do not wait for the mouse.
void startBenchScreenForReaders(const machine::Config& config);

// The colours of fills that change colour every round: 1 to 255, leaving out the blank
// screen's 0, so that a fill that did nothing cannot pass for one in that colour.
int16_t nextFillColour(int16_t colour);

// The screen's pixels as the driver reads them back (indices or colour words, not what the
// palette makes of them: many indices may show the same black), hashed.
uint64_t screenChecksum();

// Whether the screen holds what one more round, untimed, leaves on a screen cleared to 0,
// and that round changed the screen. Rounds must leave the same screen whatever was on it.
bool screenMatchesOneRound(const std::function<void()>& round);

// The expected screen taken once before the timing: what `round` leaves on a screen cleared
// to 0; the screen is cleared again afterwards, so that the timed rounds start as it did.
// Reports an error on `state` when the round left the screen as it was.
uint64_t expectedScreen(benchmark::State& state, const std::function<void()>& round);
// Reports an error on `state` unless the screen matches `expected`.
void checkScreen(benchmark::State& state, uint64_t expected);
