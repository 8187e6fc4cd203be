// Standard output is the text screen. The program's stdout is put behind a stream that
// hands every write on to the process's own standard output, unchanged and with its
// buffering, and writes it onto the PC's text screen as well. The stream itself is
// unbuffered, so that the text screen shows a message as soon as it is printed.

#include "machine/pc_state.h"

#include <cstdio>
#include <sys/types.h>

namespace machine {

namespace {

std::FILE* processOutput = nullptr; // the process's own stdout while the PC follows it

} // namespace

// Only a C library whose stdout can be set again lets the PC follow it; elsewhere the
// text screen stays blank and standard output is all there is.
#if defined(__GLIBC__)

namespace {

ssize_t writeBoth(void*, const char* buffer, size_t size) {
    if (pcRunning()) {
        writeTextScreen(buffer, size);
    }
    return ssize_t(std::fwrite(buffer, 1, size, processOutput));
}

} // namespace

void followStandardOutput() {
    if (processOutput != nullptr) {
        return;
    }
    const cookie_io_functions_t functions{nullptr, writeBoth, nullptr, nullptr};
    std::FILE* stream = fopencookie(nullptr, "w", functions);
    if (stream == nullptr) {
        return;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    std::fflush(stdout);
    processOutput = stdout;
    stdout = stream;
}

void leaveStandardOutput() {
    if (processOutput == nullptr) {
        return;
    }
    std::FILE* stream = stdout;
    stdout = processOutput;
    processOutput = nullptr;
    std::fclose(stream);
    std::fflush(stdout);
}

#else

void followStandardOutput() {}
void leaveStandardOutput() {}

#endif

std::FILE* terminalOutput() {
    return processOutput != nullptr ? processOutput : stdout;
}

} // namespace machine
