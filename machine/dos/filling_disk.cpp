// A disk that fills up: the files of a drive given a size in the configuration share
// what is left of it, and a write that finds no room fails as DOS fails it on a full
// disk, after the bytes that still fitted. Writes go straight to the descriptor, so that
// an error shows to the program's stream when its buffer goes out, at a flush or a
// close, never later behind a host buffer.

#include "machine/dos/dos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

namespace machine::dos {

namespace {

struct FillingDiskFile {
    int descriptor;
    std::shared_ptr<uint64_t> spaceLeft;
};

ssize_t readFile(void* cookie, char* buffer, size_t size) {
    const auto* file = static_cast<FillingDiskFile*>(cookie);
    return ::read(file->descriptor, buffer, size);
}

ssize_t writeFile(void* cookie, const char* buffer, size_t size) {
    auto* file = static_cast<FillingDiskFile*>(cookie);
    const size_t fitting = size_t(std::min<uint64_t>(size, *file->spaceLeft));
    if (fitting == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::write(file->descriptor, buffer, fitting);
    if (written > 0) {
        *file->spaceLeft -= uint64_t(written);
    }
    return written;
}

int seekFile(void* cookie, off64_t* position, int whence) {
    const auto* file = static_cast<FillingDiskFile*>(cookie);
    const off_t reached = ::lseek(file->descriptor, *position, whence);
    if (reached < 0) {
        return -1;
    }
    *position = reached;
    return 0;
}

int closeFile(void* cookie) {
    const auto* file = static_cast<FillingDiskFile*>(cookie);
    const int result = ::close(file->descriptor);
    delete file;
    return result;
}

} // namespace

std::FILE* openOnFillingDisk(int descriptor, const char* mode,
                             std::shared_ptr<uint64_t> spaceLeft) {
    auto* file = new FillingDiskFile{descriptor, std::move(spaceLeft)};
    const cookie_io_functions_t functions{readFile, writeFile, seekFile, closeFile};
    std::FILE* stream = fopencookie(file, mode, functions);
    if (!stream) {
        closeFile(file);
    }
    return stream;
}

} // namespace machine::dos
