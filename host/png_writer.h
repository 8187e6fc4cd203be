// Screenshots: a frame of the scanout as a PNG file, 8 bits per channel RGB.
#pragma once

#include "machine/machine.h"

#include <string>

namespace host {

// False, with the reason in `error`, when the frame is malformed or the file cannot
// be written; no partial file is left behind.
bool writePng(const std::string& path, const machine::Frame& frame, std::string& error);

} // namespace host
