// Framed blocks of text lines that stay until a mouse button is clicked.
#pragma once

#include <cstdint>

// lines: text references ending with nullptr. Returns 1.
int16_t messageBox(const char* const* lines);
