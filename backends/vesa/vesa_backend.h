// The super-VGA back-end through the VESA BIOS: detection and the fill of the
// graphics driver table.
#pragma once

#include <cstdint>

// VBE function 00h answers.
bool vesaPresent();
// Stores the back-end's routines into the graphics driver table.
void fillVesaDriver();
// The back-end's own record and its font table as they are before the first start.
void resetVesaBackend();
