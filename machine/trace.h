// The display trace (--trace=FILE): one line for everything that crosses the program's
// boundary with its display, written by the device that sees it cross (the VESA BIOS,
// the TIGA driver, the PGL board's firmware). A user reads it to see why a screen looks
// wrong; tests compare it with the expected traffic byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine::trace {

// Opens the trace file (empty path: no trace); boot and power off call these.
void open(const std::string& path);
void close();

// Whether a trace is being written: devices build a line only when it is.
bool active();
// Writes one line; the newline is added.
void line(std::string_view text);

// "3C 0A 00": bytes as upper-case hexadecimal pairs parted by blanks.
std::string hexBytes(const uint8_t* bytes, size_t count);

} // namespace machine::trace
