// The display trace file. Lines go out unbuffered in order, so that a run that ends
// abruptly still leaves everything up to its last call in the file.

#include "machine/trace.h"

#include <cstdio>

namespace machine::trace {

namespace {

std::FILE* traceFile = nullptr;

} // namespace

void open(const std::string& path) {
    close();
    if (!path.empty()) {
        traceFile = std::fopen(path.c_str(), "w");
    }
}

void close() {
    if (traceFile != nullptr) {
        std::fclose(traceFile);
        traceFile = nullptr;
    }
}

bool active() {
    return traceFile != nullptr;
}

void line(std::string_view text) {
    if (traceFile == nullptr) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), traceFile);
    std::fputc('\n', traceFile);
    std::fflush(traceFile);
}

std::string hexBytes(const uint8_t* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        if (i != 0) {
            text.push_back(' ');
        }
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

} // namespace machine::trace
