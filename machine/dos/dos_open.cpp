// File open for the program's C stdio: the DOS path is resolved inside the drive's
// folder; a name that does not exist yet is created as given when the mode writes.

#include "machine/pc_state.h"

#include <cstring>

namespace pc {

std::FILE* dosOpen(const char* dosPath, const char* mode) {
    using namespace machine::dos;
    if (!dosPath || !mode || mode[0] == '\0' || !std::strchr("rwa", mode[0])) {
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    const bool binary = std::strchr(mode, 'b') != nullptr;
    const LastComponent last = mode[0] == 'r' ? LastComponent::MustExist : LastComponent::MayBeNew;

    ResolvedPath resolved;
    if (!resolvePath(dosPath, last, resolved) || resolved.directory ||
        resolved.components.empty()) {
        return nullptr;
    }
    const Drive* drive = findDrive(resolved.drive);
    const std::filesystem::path path = hostPath(*drive, resolved.components);

    const std::string hostMode = std::string(1, mode[0]) + (update ? "+" : "");
    std::FILE* file = std::fopen(path.c_str(), hostMode.c_str());
    if (!file || binary) {
        return file;
    }
    return openTextStream(file, hostMode.c_str());
}

} // namespace pc
