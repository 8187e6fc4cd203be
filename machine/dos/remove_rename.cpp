// Remove and rename for the program's C stdio, on files named by DOS paths. A rename
// onto a file that exists replaces it in one step, as POSIX has it, where DOS would
// refuse: a save that puts its new file in place of the old one then never leaves a
// moment without either of them. Only regular files are removed, renamed or replaced.

#include "machine/pc_state.h"

#include <cstdio>
#include <sys/stat.h>

namespace pc {

namespace {

using namespace machine::dos;

// The host path of a file a DOS path names, unless it names a folder.
bool resolveFile(const char* dosPath, LastComponent last, ResolvedPath& resolved,
                 std::filesystem::path& path) {
    if (!dosPath || !resolvePath(dosPath, last, resolved) || resolved.directory ||
        resolved.components.empty()) {
        return false;
    }
    path = hostPath(*findDrive(resolved.drive), resolved.components);
    return true;
}

bool regularFile(const std::filesystem::path& path, struct stat& status) {
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

int dosRemove(const char* dosPath) {
    ResolvedPath resolved;
    std::filesystem::path path;
    struct stat status {};
    if (!resolveFile(dosPath, LastComponent::MustExist, resolved, path) ||
        !regularFile(path, status)) {
        return -1;
    }
    return std::remove(path.c_str()) == 0 ? 0 : -1;
}

int dosRename(const char* fromPath, const char* toPath) {
    ResolvedPath from, to;
    std::filesystem::path fromHost, toHost;
    struct stat fromStatus {
    }, toStatus{};
    if (!resolveFile(fromPath, LastComponent::MustExist, from, fromHost) ||
        !resolveFile(toPath, LastComponent::MayBeNew, to, toHost) || from.drive != to.drive ||
        !regularFile(fromHost, fromStatus)) {
        return -1;
    }
    if (to.exists) {
        if (!regularFile(toHost, toStatus)) {
            return -1;
        }
        // The file that takes the name keeps what the host allowed of the one before.
        ::chmod(fromHost.c_str(), toStatus.st_mode & 07777);
    }
    return std::rename(fromHost.c_str(), toHost.c_str()) == 0 ? 0 : -1;
}

} // namespace pc
