// DOS text mode for files the program opens without "b": lines end in CR LF on disk
// and in "\n" in the program, as the DOS C library translates them.

#include "machine/dos/dos.h"

#include <cstdio>
#include <sys/types.h>

namespace machine::dos {

namespace {

// A CR followed by LF becomes one "\n"; a lone CR, or one at end of file, is kept. An error is
// reported only when nothing was read, otherwise the partial count.
ssize_t readText(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<std::FILE*>(cookie);
    size_t count = 0;
    while (count < size) {
        int c = std::getc(file);
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, file);
            }
        }
        buffer[count++] = char(c);
    }
    if (count == 0 && std::ferror(file)) {
        return -1;
    }
    return ssize_t(count);
}

// Each "\n" goes out as CR LF. On a failure the count of buffer bytes fully written is returned,
// or -1 if none.
ssize_t writeText(void* cookie, const char* buffer, size_t size) {
    auto* file = static_cast<std::FILE*>(cookie);
    for (size_t i = 0; i < size; ++i) {
        if ((buffer[i] == '\n' && std::putc('\r', file) == EOF) ||
            std::putc(buffer[i], file) == EOF) {
            return i > 0 ? ssize_t(i) : -1;
        }
    }
    return ssize_t(size);
}

// Positions are those of the underlying file, so they count the CRs on disk.
int seekText(void* cookie, off64_t* position, int whence) {
    auto* file = static_cast<std::FILE*>(cookie);
    if (fseeko(file, *position, whence) != 0) {
        return -1;
    }
    *position = ftello(file);
    return 0;
}

int closeText(void* cookie) {
    return std::fclose(static_cast<std::FILE*>(cookie));
}

} // namespace

// The inner file is closed on failure too, so it belongs to this call either way.
std::FILE* openTextStream(std::FILE* file, const char* mode) {
    const cookie_io_functions_t functions{readText, writeText, seekText, closeText};
    std::FILE* stream = fopencookie(file, mode, functions);
    if (!stream) {
        std::fclose(file);
    }
    return stream;
}

} // namespace machine::dos
