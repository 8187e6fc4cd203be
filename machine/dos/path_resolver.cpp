// DOS paths to host paths: an optional drive letter, then names separated by
// backslashes, from the drive's root when the path starts with one and from the
// drive's current directory otherwise. Names match in any case, aliases resolve to
// their host names, "." stays and ".." goes up but never above the drive's root; and
// nothing outside the folder a drive maps to is reachable, not even through a link.

#include "machine/pc_state.h"

namespace machine::dos {

namespace {

bool separator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string_view> splitComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || separator(path[i])) {
            if (i > start) {
                parts.push_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

bool insideRoot(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, error);
    if (error) {
        return false;
    }
    const std::filesystem::path realPath = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    const std::filesystem::path relative = realPath.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

bool resolvePath(std::string_view dosPath, LastComponent last, ResolvedPath& resolved) {
    resolved = ResolvedPath{};
    resolved.drive = pcState().dos.currentDrive;
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        const char letter = dosPath[0];
        resolved.drive = letter >= 'a' && letter <= 'z' ? letter - 'a' : letter - 'A';
        dosPath.remove_prefix(2);
    }
    const Drive* drive = findDrive(resolved.drive);
    if (!drive) {
        return false;
    }
    std::vector<std::string>& components = resolved.components;
    if (dosPath.empty() || !separator(dosPath.front())) {
        components = drive->currentDirectory;
    }

    const std::vector<std::string_view> parts = splitComponents(dosPath);
    bool created = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool lastPart = i + 1 == parts.size();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (!components.empty()) {
                components.pop_back();
            }
            continue;
        }
        const std::filesystem::path folder = hostPath(*drive, components);
        const std::vector<DirectoryEntry> entries = listDirectory(folder);
        if (const DirectoryEntry* entry = matchComponent(entries, part)) {
            if (!lastPart && !entry->directory) {
                return false;
            }
            components.push_back(entry->hostName);
            continue;
        }
        std::error_code error;
        if (lastPart && last == LastComponent::MayBeNew && acceptableNewName(part) &&
            std::filesystem::is_directory(folder, error)) {
            components.emplace_back(part);
            created = true;
            continue;
        }
        return false;
    }

    const std::filesystem::path path = hostPath(*drive, components);
    if (!insideRoot(drive->root, path)) {
        return false;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    resolved.exists = !created && !error && std::filesystem::exists(status);
    resolved.directory = resolved.exists && std::filesystem::is_directory(status);
    return resolved.exists || created;
}

} // namespace machine::dos
