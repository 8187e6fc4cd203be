#include "ui/file_list.h"

#include "machine/pc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

FileList fileList{};

namespace {

constexpr uint16_t directoryAttribute = 0x10;
// Disk transfer area of find first and find next: attribute at 15h, name at 1Eh.
constexpr int dtaAttribute = 0x15;
constexpr int dtaName = 0x1E;
uint8_t diskTransferArea[128];

void addName(const char* prefix, const char* name) {
    if (fileList.count >= fileListCapacity) {
        return;
    }
    // Names longer than an entry are cut to fit it.
    char* entry = fileList.names[fileList.count];
    size_t used = 0;
    for (const char* part : {prefix, name}) {
        for (; *part != '\0' && used < fileNameLength - 1; ++part) {
            entry[used++] = *part;
        }
    }
    entry[used] = '\0';
    ++fileList.count;
}

bool hasWildcards(const char* pattern) {
    return std::strchr(pattern, '?') != nullptr || std::strchr(pattern, '*') != nullptr;
}

// Runs find first/next over a search path, calling back with each name and attribute.
template <typename Visit> void findEach(const char* path, uint16_t attributes, Visit visit) {
    pc::Regs regs;
    regs.ax = 0x1A00;
    regs.buffer = diskTransferArea;
    pc::intr(0x21, regs);
    char searchPath[200];
    std::snprintf(searchPath, sizeof searchPath, "%s", path);
    regs = pc::Regs{};
    regs.ax = 0x4E00;
    regs.cx = attributes;
    regs.buffer = searchPath;
    pc::intr(0x21, regs);
    while (!regs.carry) {
        char name[14];
        std::memcpy(name, &diskTransferArea[dtaName], 13);
        name[13] = '\0';
        visit(name, diskTransferArea[dtaAttribute]);
        regs = pc::Regs{};
        regs.ax = 0x4F00;
        pc::intr(0x21, regs);
    }
}

int compareEntries(const void* a, const void* b) {
    const char* left = static_cast<const char*>(a);
    const char* right = static_cast<const char*>(b);
    const EntryKind leftKind = entryKind(left), rightKind = entryKind(right);
    if ((leftKind == EntryKind::Drive) != (rightKind == EntryKind::Drive)) {
        return leftKind == EntryKind::Drive ? 1 : -1;
    }
    if (leftKind != EntryKind::Drive && leftKind != rightKind) {
        return leftKind == EntryKind::Directory ? -1 : 1;
    }
    return std::strcmp(left, right);
}

int16_t currentDrive() {
    pc::Regs regs;
    regs.ax = 0x1900;
    pc::intr(0x21, regs);
    return int16_t(regs.al() + 1);
}

void selectDrive(int16_t drive) {
    pc::Regs regs;
    regs.ax = 0x0E00;
    regs.dx = uint16_t(drive - 1);
    pc::intr(0x21, regs);
}

} // namespace

EntryKind entryKind(const char* name) {
    if (name[0] == '\\') {
        return EntryKind::Directory;
    }
    if (name[0] != '\0' && name[1] == ':') {
        return EntryKind::Drive;
    }
    return EntryKind::File;
}

const char* selectedEntry() {
    if (fileList.selectedRow < 0) {
        return nullptr;
    }
    const int index = fileList.firstVisible + fileList.selectedRow;
    return index < fileList.count ? fileList.names[index] : nullptr;
}

void findDrives() {
    const int16_t before = currentDrive();
    fileList.driveCount = 0;
    for (int16_t drive = 1; drive <= 30; ++drive) {
        selectDrive(drive);
        if (currentDrive() == drive) {
            fileList.drives[fileList.driveCount++] = drive;
        }
    }
    selectDrive(before);
}

void readCurrentDirectory() {
    // The service fills at most 64 bytes, the longest current directory DOS keeps.
    char directory[64] = "";
    pc::Regs regs;
    regs.ax = 0x4700;
    regs.dx = 0; // the current drive
    regs.buffer = directory;
    pc::intr(0x21, regs);
    directory[sizeof directory - 1] = '\0';
    fileList.driveText[0] = char('A' + currentDrive() - 1);
    fileList.driveText[1] = '\0';
    std::snprintf(fileList.directoryText, sizeof fileList.directoryText, "\\%s", directory);
}

void buildPath(char* path, int size, const char* name) {
    const size_t length = std::strlen(fileList.directoryText);
    const bool endsInSeparator = length > 0 && fileList.directoryText[length - 1] == '\\';
    std::snprintf(path, size_t(size), "%s:%s%s%s", fileList.driveText, fileList.directoryText,
                  endsInSeparator ? "" : "\\", name);
}

void rescanFileList() {
    fileList.count = 0;
    fileList.fileCount = 0;
    fileList.firstVisible = 0;
    char path[200];
    buildPath(path, sizeof path, fileList.patternText);
    if (hasWildcards(fileList.patternText)) {
        findEach(path, 0, [](const char* name, uint8_t) {
            addName("", name);
            ++fileList.fileCount;
        });
    } else if (std::FILE* file = pc::dosOpen(path, "rb")) {
        std::fclose(file);
        addName("", fileList.patternText);
        ++fileList.fileCount;
    }
    addName("\\", "");
    buildPath(path, sizeof path, "*.*");
    findEach(path, directoryAttribute, [](const char* name, uint8_t attribute) {
        if (attribute == directoryAttribute && std::strcmp(name, ".") != 0) {
            addName("\\", name);
        }
    });
    for (int i = 0; i < fileList.driveCount; ++i) {
        const char drive[2] = {char('A' + fileList.drives[i] - 1), '\0'};
        addName(drive, ":\\");
    }
    fileList.selectedRow = fileList.count > 0 ? 0 : -1;
    std::qsort(fileList.names, size_t(fileList.count), fileNameLength, compareEntries);
    fileList.rescanNeeded = 0;
}

void enterEntry(const char* name) {
    char* directory = fileList.directoryText;
    if (entryKind(name) == EntryKind::Drive) {
        fileList.driveText[0] = name[0];
        std::strcpy(directory, "\\");
    } else if (std::strcmp(name, "\\") == 0) {
        std::strcpy(directory, "\\");
    } else if (std::strcmp(name, "\\..") == 0) {
        char* last = std::strrchr(directory, '\\');
        if (last != nullptr) {
            last[last == directory ? 1 : 0] = '\0';
        }
    } else {
        const size_t length = std::strlen(directory);
        const bool root = length == 1 && directory[0] == '\\';
        const size_t room = sizeof fileList.directoryText - length;
        std::snprintf(directory + length, room, "%s", root ? name + 1 : name);
    }
}
