// The dialog's list of names: files that match the pattern, directories, drives.
#pragma once

#include <cstdint>

constexpr int fileListCapacity = 512;
constexpr int fileNameLength = 16; // a typed name of the pattern's 16 characters fits

enum class EntryKind { File, Directory, Drive };

// A name as shown: a file's name (or the typed name, which may carry a drive or
// folders), "\NAME" for a directory, "X:\" for a drive.
struct FileEntry {
    char name[fileNameLength + 1];
    EntryKind kind;
};

struct FileList {
    FileEntry entries[fileListCapacity];
    int16_t count;
    int16_t fileCount;
    int16_t firstVisible;
    int16_t selectedRow; // relative to firstVisible; -1 when empty
    int16_t drives[30];  // 1 = A
    int16_t driveCount;
    char driveText[4];
    char directoryText[131];
    char patternText[17];
    char savePattern[17];
    int16_t rescanNeeded;
};

extern FileList fileList;

// An empty list with no drive, directory or pattern: they are found again at start-up.
void resetFileList();
// The selected entry, or nullptr when the list is empty.
const FileEntry* selectedEntry();
void findDrives();
void readCurrentDirectory();
// Rebuilds the list from drive, directory and pattern and sorts it. The way out (the
// root, the parent, the drives) is always listed; what does not fit of the folder's
// own entries is left out.
void rescanFileList();
// Enters a directory or drive entry: the directory or drive text changes. False,
// and nothing changes, when the directory would not fit its text.
bool enterEntry(const FileEntry& entry);
// The path of a chosen name: "D:\DIR\NAME" in the folder the dialog shows; a name
// typed with a drive is taken as typed, one with a leading backslash on the dialog's
// drive. False when the path does not fit `size`.
bool buildPath(char* path, int size, const char* name);
