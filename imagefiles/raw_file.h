// The program's own RAW images: width, height (16-bit little-endian) and the indices.
#pragma once

#include <cstdint>

int16_t write_raw_file(const char* name);
int16_t read_raw_file(const char* name);
