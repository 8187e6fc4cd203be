// The dialog's list of names: files that match the pattern, directories, drives.
#pragma once

#include <cstdint>

constexpr int fileListCapacity = 512;
constexpr int fileNameLength = 16;

struct FileList {
    char names[fileListCapacity][fileNameLength];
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

enum class EntryKind { File, Directory, Drive };
EntryKind entryKind(const char* name);
// The selected entry, or nullptr when the list is empty.
const char* selectedEntry();
void findDrives();
void readCurrentDirectory();
// Rebuilds the list from drive, directory and pattern and sorts it.
void rescanFileList();
// Enters a directory or drive entry: the directory or drive text changes.
void enterEntry(const char* name);
// "D:\DIR\NAME" from the drive and directory texts and a name.
void buildPath(char* path, int size, const char* name);
