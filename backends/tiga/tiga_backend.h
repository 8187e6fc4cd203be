// The TIGA back-end: detection through the communication driver's host interface,
// the fill of the graphics driver table, and the tigafbit module's request that the
// real-time magnifier uses. The back-end's own files are mapped in tiga_state.h.
#pragma once

#include <cstdint>

// Opens the TIGA host interface; true when a communication driver answers. The
// interface stays open until the back-end's shutdown closes it.
bool tigaPresent();
// The -i option's text after the letter: the driver's interrupt, decimal or 0x-hex.
// It wins over the TIGA environment variable.
void takeTigaInterruptOption(const char* number);
// A variable's value in the program's environment, nullptr when it has none.
using EnvironmentLookup = const char* (*)(const char* name);
// How the back-end reads the TIGA variable, which names the driver's interrupt
// unless the -i option does.
void takeTigaEnvironment(EnvironmentLookup lookup);
// Stores the back-end's routines into the graphics driver table.
void fillTigaDriver();
// The back-end's own record as it is before the first start.
void resetTigaBackend();
// The tigafbit module's request: subfunction with its two values. Subfunction 0's
// value (0 = magnifier display off) is kept for the cursor, which switches the
// display off while the cursor is hidden.
void fbitSet(int16_t subfunction, int16_t a, int16_t b);
// The flag that says the real-time magnifier is on: shutdown stops the module's
// real-time service while it is set. Start-up hands it over; the back-end never
// writes it.
void watchMagnifierFlag(const int16_t* magnifierOn);
