// File open for the program's C stdio: the DOS path is resolved inside the drive's
// folder; a name that does not exist yet is created as given when the mode writes,
// and with "x" (as C11 has it) only then. Only regular files open: a FIFO or a device
// would block the program or never end, where DOS would have said the file cannot be
// opened.

#include "machine/pc_state.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

std::FILE* dosOpen(const char* dosPath, const char* mode) {
    using namespace machine::dos;
    if (!dosPath || !mode || mode[0] == '\0' || !std::strchr("rwa", mode[0])) {
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    const bool binary = std::strchr(mode, 'b') != nullptr;
    const bool exclusive = mode[0] == 'w' && std::strchr(mode, 'x') != nullptr;
    const LastComponent last = mode[0] == 'r' ? LastComponent::MustExist : LastComponent::MayBeNew;

    ResolvedPath resolved;
    if (!resolvePath(dosPath, last, resolved) || resolved.directory ||
        resolved.components.empty()) {
        return nullptr;
    }
    const Drive* drive = findDrive(resolved.drive);
    const std::filesystem::path path = hostPath(*drive, resolved.components);

    int flags = update ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    flags |= mode[0] == 'w' ? O_CREAT | O_TRUNC : mode[0] == 'a' ? O_CREAT | O_APPEND : 0;
    flags |= exclusive ? O_EXCL : 0;
    // Not blocking while opening, so that a FIFO is seen for what it is; and looked at
    // before a truncation could touch anything that is not a regular file.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return nullptr;
    }
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    const std::string hostMode = std::string(1, mode[0]) + (update ? "+" : "");
    const bool writes = update || mode[0] != 'r';
    std::FILE* file = nullptr;
    if (writes && drive->spaceLeft) {
        file = openOnFillingDisk(descriptor, hostMode.c_str(), drive->spaceLeft);
    } else if (!(file = ::fdopen(descriptor, hostMode.c_str()))) {
        ::close(descriptor);
    }
    if (!file) {
        return nullptr;
    }
    if (binary) {
        return file;
    }
    return openTextStream(file, hostMode.c_str());
}

} // namespace pc
