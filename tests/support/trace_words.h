// Packet arguments as a --trace line writes them, for end-to-end runs that compare the
// display traffic of a run.
#pragma once

#include <string>

// A 16-bit word, little-endian: two bytes in upper-case hexadecimal ("7F 02" for 639).
inline std::string traceWord(int value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const int byte : {value & 0xFF, (value >> 8) & 0xFF}) {
        text += std::string{digits[byte >> 4], digits[byte & 15], ' '};
    }
    text.pop_back();
    return text;
}
