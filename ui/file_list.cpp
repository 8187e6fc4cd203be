/*
 * Builds the file dialog's list through DOS services called by pc::intr. Find first and find next
 * fill one shared disk transfer area; the names are copied into fileList.entries, and the list is
 * then sorted. The drive and directory texts in fileList drive both the searches and the paths
 * built for a chosen name. enterEntry changes those texts, and rescanFileList must run again after
 * it for the list to match. The folder's own files and subfolders are capped by ownRoom, so the
 * root, parent and drive entries always find room.
 */
#include "ui/file_list.h"

#include "machine/pc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

FileList fileList{};

namespace {

// Used both to ask the search for directories and to keep only entries whose attribute is exactly
// this value.
constexpr uint16_t directoryAttribute = 0x10;
// Disk transfer area of find first and find next: attribute at 15h, name at 1Eh.
constexpr int dtaAttribute = 0x15;
constexpr int dtaName = 0x1E;
// findEach reads each found name and attribute from here right after the service call that filled
// it.
uint8_t diskTransferArea[128];

// The folder's own entries are counted apart: they may fill only what the way out
// leaves of the list.
int16_t ownEntries = 0;
int16_t ownRoom = 0;

} // namespace

// The drive, directory and pattern texts become empty too, along with the counts and the drive
// table.
void resetFileList() {
    fileList = FileList{};
    std::memset(diskTransferArea, 0, sizeof diskTransferArea);
    ownEntries = 0;
    ownRoom = 0;
}

namespace {

bool addName(EntryKind kind, const char* prefix, const char* name) {
    const size_t prefixLength = std::strlen(prefix), nameLength = std::strlen(name);
    // Nothing is cut short: a full list, or a prefix and name longer than 16 characters, leaves
    // the list as it was. For example, "\\" with a 15-character name fits, and with 16 characters
    // it does not.
    if (fileList.count >= fileListCapacity || prefixLength + nameLength > size_t(fileNameLength)) {
        return false;
    }
    FileEntry& entry = fileList.entries[fileList.count];
    std::memcpy(entry.name, prefix, prefixLength);
    std::memcpy(entry.name + prefixLength, name, nameLength + 1);
    entry.kind = kind;
    ++fileList.count;
    return true;
}

bool addOwnName(EntryKind kind, const char* prefix, const char* name) {
    // The budget is checked before adding, and ownEntries grows only when addName succeeded.
    if (ownEntries >= ownRoom || !addName(kind, prefix, name)) {
        return false;
    }
    ++ownEntries;
    return true;
}

bool hasWildcards(const char* pattern) {
    return std::strchr(pattern, '?') != nullptr || std::strchr(pattern, '*') != nullptr;
}

// Runs find first/next over a search path, calling back with each name and attribute.
template <typename Visit> void findEach(const char* path, uint16_t attributes, Visit visit) {
    pc::Regs regs;
    // AH 1Ah points DOS at diskTransferArea, AH 4Eh finds the first match for the attributes in
    // CX, and AH 4Fh finds the next. A set carry ends the loop, including when nothing matched at
    // all.
    regs.ax = 0x1A00;
    regs.buffer = diskTransferArea;
    pc::intr(0x21, regs);
    char searchPath[200];
    // The path is copied into a 200-byte buffer, and a longer one is cut.
    std::snprintf(searchPath, sizeof searchPath, "%s", path);
    regs = pc::Regs{};
    regs.ax = 0x4E00;
    regs.cx = attributes;
    regs.buffer = searchPath;
    pc::intr(0x21, regs);
    while (!regs.carry) {
        char name[14];
        // 13 bytes hold an 8.3 name with its dot and terminator; the 14th byte ends the copy
        // whatever DOS left there.
        std::memcpy(name, &diskTransferArea[dtaName], 13);
        name[13] = '\0';
        visit(name, diskTransferArea[dtaAttribute]);
        regs = pc::Regs{};
        regs.ax = 0x4F00;
        pc::intr(0x21, regs);
    }
}

// Drives sort after everything else. Among the rest, directories come before files. Entries of the
// same group sort by strcmp, e.g. "A:\\" before "C:\\".
int compareEntries(const void* a, const void* b) {
    const auto* left = static_cast<const FileEntry*>(a);
    const auto* right = static_cast<const FileEntry*>(b);
    if ((left->kind == EntryKind::Drive) != (right->kind == EntryKind::Drive)) {
        return left->kind == EntryKind::Drive ? 1 : -1;
    }
    if (left->kind != EntryKind::Drive && left->kind != right->kind) {
        return left->kind == EntryKind::Directory ? -1 : 1;
    }
    return std::strcmp(left->name, right->name);
}

// "D:\DIR\NAME" in the folder the dialog shows, whatever the name holds.
bool folderPath(char* path, int size, const char* name) {
    // A backslash is added only when the directory does not end in one. Drive "C" with "\\" and
    // "*.*" gives "C:\\*.*", and with "\\GAMES" gives "C:\\GAMES\\*.*". False when the result was
    // cut.
    const size_t length = std::strlen(fileList.directoryText);
    const bool endsInSeparator = length > 0 && fileList.directoryText[length - 1] == '\\';
    const int written = std::snprintf(path, size_t(size), "%s:%s%s%s", fileList.driveText,
                                      fileList.directoryText, endsInSeparator ? "" : "\\", name);
    return written >= 0 && written < size;
}

int16_t currentDrive() {
    pc::Regs regs;
    regs.ax = 0x1900;
    pc::intr(0x21, regs);
    // AH 19h answers a drive counted from 0 in AL; adding 1 makes 1 mean A.
    return int16_t(regs.al() + 1);
}

void selectDrive(int16_t drive) {
    pc::Regs regs;
    regs.ax = 0x0E00;
    // AH 0Eh takes the drive counted from 0 in DL.
    regs.dx = uint16_t(drive - 1);
    pc::intr(0x21, regs);
}

} // namespace

const FileEntry* selectedEntry() {
    if (fileList.selectedRow < 0) {
        return nullptr;
    }
    const int index = fileList.firstVisible + fileList.selectedRow;
    return index < fileList.count ? &fileList.entries[index] : nullptr;
}

void findDrives() {
    // Each drive from 1 to 30 is selected in turn, and a drive counts only if it then reads back
    // as current. The drive current before is selected again at the end.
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
    // On failure the directory is empty, which gives the root "\\" below.
    if (regs.carry) {
        directory[0] = '\0';
    }
    // The terminator is forced in case DOS filled all 64 bytes.
    directory[sizeof directory - 1] = '\0';
    fileList.driveText[0] = char('A' + currentDrive() - 1);
    fileList.driveText[1] = '\0';
    // The service's path has no leading backslash, so one is added: "GAMES\\DOS" becomes
    // "\\GAMES\\DOS", and an empty answer becomes "\\".
    std::snprintf(fileList.directoryText, sizeof fileList.directoryText, "\\%s", directory);
}

bool buildPath(char* path, int size, const char* name) {
    // name[0] is tested first, so an empty name is never read past its terminator.
    if (name[0] != '\0' && name[1] == ':') {
        const int written = std::snprintf(path, size_t(size), "%s", name);
        return written >= 0 && written < size;
    }
    if (name[0] == '\\') {
        const int written = std::snprintf(path, size_t(size), "%s:%s", fileList.driveText, name);
        return written >= 0 && written < size;
    }
    return folderPath(path, size, name);
}

void rescanFileList() {
    fileList.count = 0;
    fileList.fileCount = 0;
    fileList.firstVisible = 0;
    const bool root = std::strcmp(fileList.directoryText, "\\") == 0;
    ownEntries = 0;
    // Room left for the folder's own entries: the capacity minus the root entry, minus the parent
    // unless at the root, minus each drive. For example, 512 - 1 - 1 - 3 drives gives 507 in a
    // subfolder.
    ownRoom = int16_t(fileListCapacity - 1 - (root ? 0 : 1) - fileList.driveCount);
    char path[200];
    // With wildcards every match is listed. Without them, the typed name is listed as typed, drive
    // or folders included, and only if the file opens.
    if (hasWildcards(fileList.patternText)) {
        // Found names are listed without a folder: the search stays in the dialog's.
        if (folderPath(path, sizeof path, fileList.patternText)) {
            findEach(path, 0, [](const char* name, uint8_t) {
                if (addOwnName(EntryKind::File, "", name)) {
                    ++fileList.fileCount;
                }
            });
        }
    } else if (buildPath(path, sizeof path, fileList.patternText)) {
        if (std::FILE* file = pc::dosOpen(path, "rb")) {
            std::fclose(file);
            if (addOwnName(EntryKind::File, "", fileList.patternText)) {
                ++fileList.fileCount;
            }
        }
    }
    // The root entry goes in outside the folder's budget, so it is always listed.
    addName(EntryKind::Directory, "\\", "");
    if (folderPath(path, sizeof path, "*.*")) {
        findEach(path, directoryAttribute, [](const char* name, uint8_t attribute) {
            // The directory search also returns plain files, so only entries whose attribute is
            // exactly the directory bit are kept; one with another bit set as well is skipped. "."
            // is dropped, and ".." goes in as "\\.." outside the budget.
            if (attribute != directoryAttribute || std::strcmp(name, ".") == 0) {
                return;
            }
            if (std::strcmp(name, "..") == 0) {
                addName(EntryKind::Directory, "\\", name);
            } else {
                addOwnName(EntryKind::Directory, "\\", name);
            }
        });
    }
    for (int i = 0; i < fileList.driveCount; ++i) {
        const char drive[2] = {char('A' + fileList.drives[i] - 1), '\0'};
        addName(EntryKind::Drive, drive, ":\\");
    }
    // firstVisible is 0 here, so row 0 selects the first entry after sorting.
    fileList.selectedRow = fileList.count > 0 ? 0 : -1;
    std::qsort(fileList.entries, size_t(fileList.count), sizeof(FileEntry), compareEntries);
    fileList.rescanNeeded = 0;
}

bool enterEntry(const FileEntry& entry) {
    char* directory = fileList.directoryText;
    // A drive entry "X:\\" gives its letter to driveText and sends the directory to the root.
    if (entry.kind == EntryKind::Drive) {
        fileList.driveText[0] = entry.name[0];
        std::strcpy(directory, "\\");
    } else if (std::strcmp(entry.name, "\\") == 0) {
        std::strcpy(directory, "\\");
    } else if (std::strcmp(entry.name, "\\..") == 0) {
        // The directory is cut at its last backslash; when that is the leading one, the backslash
        // is kept. "\\GAMES\\DOS" becomes "\\GAMES", and "\\GAMES" becomes "\\".
        char* last = std::strrchr(directory, '\\');
        if (last != nullptr) {
            last[last == directory ? 1 : 0] = '\0';
        }
    } else {
        // A folder whose path does not fit is not entered: a cut path would show
        // another folder.
        const size_t length = std::strlen(directory);
        const bool root = length == 1 && directory[0] == '\\';
        // At the root the entry's own backslash is skipped, so "\\" plus "\\DOS" gives "\\DOS".
        // The test keeps a byte for the terminator in the 131-byte text.
        const char* name = root ? entry.name + 1 : entry.name;
        if (length + std::strlen(name) >= sizeof fileList.directoryText) {
            return false;
        }
        std::strcat(directory, name);
    }
    return true;
}
