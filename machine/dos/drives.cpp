// Drives: each maps a host folder, and DOS keeps a current directory per drive. C: is
// the host's root, with the host's working directory as its current directory, unless
// the configuration maps C: elsewhere; then its current directory is its root. A
// working directory that DOS cannot keep as C:'s current directory (too deep, or not
// reachable by its DOS names) becomes the root of a drive of its own, the first free
// letter after C:, and the run starts there: the folder the user started in is
// always the current one. A drive may be given the space its disk has left for the run.

#include "machine/pc_state.h"

namespace machine::dos {

namespace {

std::filesystem::path folderPath(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) {
        path = std::filesystem::path(folder).lexically_normal();
    }
    if (path.has_relative_path() && path.filename().empty()) {
        path = path.parent_path(); // no trailing separator
    }
    return path;
}

void startInWorkingDirectory() {
    Dos& dos = pcState().dos;
    Drive& c = dos.drives[2];
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    if (error) {
        return;
    }
    std::vector<std::string> components;
    for (const auto& part : working.relative_path()) {
        if (!part.empty()) {
            components.push_back(part.string());
        }
    }
    const std::string text = directoryText(c, components);
    ResolvedPath resolved;
    if (text.size() <= longestCurrentDirectory &&
        resolvePath("C:\\" + text, LastComponent::MustExist, resolved) &&
        resolved.components == components) {
        c.currentDirectory = components;
        return;
    }
    for (size_t number = 3; number < dos.drives.size(); ++number) {
        Drive& drive = dos.drives[number];
        if (!drive.present) {
            drive.present = true;
            drive.root = folderPath(working.string());
            dos.currentDrive = int(number);
            return;
        }
    }
}

} // namespace

void setUpDrives(const Config& config) {
    Dos& dos = pcState().dos;
    dos.currentDrive = 2;
    Drive& c = dos.drives[2];
    c.present = true;
    c.root = "/";
    bool cMapped = false;
    for (const auto& [letter, folder] : config.drives) {
        const int number = (letter >= 'a' && letter <= 'z' ? letter - 'a' : letter - 'A');
        if (number < 0 || number >= 26) {
            continue;
        }
        Drive& drive = dos.drives[size_t(number)];
        drive.present = true;
        drive.root = folderPath(folder);
        drive.currentDirectory.clear();
        cMapped = cMapped || number == 2;
    }
    if (!cMapped) {
        startInWorkingDirectory();
    }
    for (const auto& [letter, bytes] : config.diskSpace) {
        if (Drive* drive =
                findDrive(letter >= 'a' && letter <= 'z' ? letter - 'a' : letter - 'A')) {
            drive->spaceLeft = std::make_shared<uint64_t>(bytes);
        }
    }
}

Drive* findDrive(int number) {
    if (number < 0 || number >= 26) {
        return nullptr;
    }
    Drive& drive = pcState().dos.drives[size_t(number)];
    return drive.present ? &drive : nullptr;
}

std::filesystem::path hostPath(const Drive& drive, const std::vector<std::string>& components) {
    std::filesystem::path path = drive.root;
    for (const std::string& component : components) {
        path /= component;
    }
    return path;
}

std::string directoryText(const Drive& drive, const std::vector<std::string>& components) {
    std::string text;
    std::filesystem::path folder = drive.root;
    for (const std::string& component : components) {
        if (!text.empty()) {
            text += '\\';
        }
        text += dosNameOf(folder, component);
        folder /= component;
    }
    return text;
}

std::string currentDirectoryText(const Drive& drive) {
    return directoryText(drive, drive.currentDirectory);
}

} // namespace machine::dos
