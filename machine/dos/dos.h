// DOS: drives mapped to host folders with a current directory each, 8.3 names (and
// aliases for host names that do not fit), find first/next, the program's PSP and
// environment block, character devices that drivers register, and file open, remove
// and rename for the program's C stdio.
#pragma once

#include "machine/machine.h"
#include "machine/pc.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace machine::dos {

// File attributes as DOS reports them.
constexpr uint8_t attributeReadOnly = 0x01;
constexpr uint8_t attributeHidden = 0x02;
constexpr uint8_t attributeSystem = 0x04;
constexpr uint8_t attributeDirectory = 0x10;
constexpr uint8_t attributeArchive = 0x20;

// DOS error codes (AX with the carry flag set).
constexpr uint16_t errorInvalidFunction = 0x01;
constexpr uint16_t errorFileNotFound = 0x02;
constexpr uint16_t errorPathNotFound = 0x03;
constexpr uint16_t errorInvalidHandle = 0x06;
constexpr uint16_t errorInvalidDrive = 0x0F;
constexpr uint16_t errorNoMoreFiles = 0x12;

// DOS keeps a drive's current directory in 64 bytes: the path without drive and
// leading backslash, and its terminating zero.
constexpr size_t longestCurrentDirectory = 63;
// The longest path a service takes; a longer one is refused, never cut.
constexpr size_t longestServicePath = 259;

struct Drive {
    bool present = false;
    std::filesystem::path root;
    std::vector<std::string> currentDirectory; // host names below the root
    // The bytes its files may still take in this run; none: as many as the host's disk
    // takes. Shared with the streams open on the drive, which may outlive the PC.
    std::shared_ptr<uint64_t> spaceLeft;
};

// A host directory entry with the name DOS shows for it.
struct DirectoryEntry {
    std::string hostName;
    std::string dosName;
    bool directory = false;
    bool hidden = false;
    uint32_t size = 0;
    uint16_t time = 0; // DOS packed time and date
    uint16_t date = 0;
};

// The DOS names given in one host folder: each host name keeps its DOS name for the
// whole run, and a name once given is never given to another host name, even after
// its file has gone.
struct FolderNames {
    std::map<std::string, std::string> dosNames; // by host name
    std::set<std::string> taken;
};

struct Search {
    uint32_t id = 0;
    std::vector<DirectoryEntry> matches;
    size_t next = 0;
};

// A character device a driver registers: opened by name through 3Dh, asked through
// IOCTL 4400h (information), 4407h (output status), 4402h and 4403h (control data).
// The control handlers answer in place in the caller's buffer of `count` bytes and
// never touch more; they return false to refuse a request.
struct CharacterDevice {
    std::string name;
    uint16_t information = 0x0080;         // bit 7: a device; bit 14: takes control data
    std::function<uint8_t()> outputStatus; // FFh ready
    std::function<bool(uint8_t* data, uint16_t count)> readControl;  // 4402h
    std::function<bool(uint8_t* data, uint16_t count)> writeControl; // 4403h
};

struct Dos {
    std::array<Drive, 26> drives{};
    int currentDrive = 2;                // 0 = A
    uint8_t* diskTransferArea = nullptr; // nullptr: the PSP's, at offset 80h
    std::deque<Search> searches;
    uint32_t nextSearchId = 1;
    std::map<std::string, FolderNames> names; // by canonical host folder
    std::vector<CharacterDevice> devices;
    std::map<uint16_t, size_t> openDevices; // handle -> index into devices
};

// dos_services.cpp
void bootDos(const Config& config);
void dosServices(pc::Regs& regs);

// character_devices.cpp
constexpr uint16_t firstDeviceHandle = 5; // 0-4 are the standard handles
void addCharacterDevice(CharacterDevice device);
void openDevice(pc::Regs& regs);    // 3Dh
void closeHandle(pc::Regs& regs);   // 3Eh
void deviceControl(pc::Regs& regs); // 44h

// drives.cpp
void setUpDrives(const Config& config);
Drive* findDrive(int number); // 0 = A; nullptr when the drive does not exist
std::filesystem::path hostPath(const Drive& drive, const std::vector<std::string>& components);
// A directory below the drive's root in DOS names, without drive or leading backslash.
std::string directoryText(const Drive& drive, const std::vector<std::string>& components);
std::string currentDirectoryText(const Drive& drive);

// dos_names.cpp
std::string upperCase(std::string_view text);
bool fitsEightDotThree(std::string_view name);
// A name DOS would accept for a new file (no wildcards, separators or control bytes).
bool acceptableNewName(std::string_view name);
// Entries sorted by host name, each with its DOS name: the one given before in this
// run, else the upper-case name when it fits 8.3 and is free, else a NAME~N.EXT alias.
std::vector<DirectoryEntry> listDirectory(const std::filesystem::path& folder);
// The DOS name of one entry of `folder` (upper case when it cannot be listed).
std::string dosNameOf(const std::filesystem::path& folder, const std::string& hostName);
// The entry of `entries` that a DOS name component names, or nullptr.
const DirectoryEntry* matchComponent(const std::vector<DirectoryEntry>& entries,
                                     std::string_view component);

// wildcards.cpp: DOS matching, name and extension fields apart, * and ?
bool matchesPattern(std::string_view pattern, std::string_view dosName);

// path_resolver.cpp
enum class LastComponent { MustExist, MayBeNew };
struct ResolvedPath {
    int drive = 0;
    std::vector<std::string> components; // host names below the drive's root
    bool exists = false;
    bool directory = false;
};
// Resolves a DOS path (drive, backslashes, names in any case, aliases, "." and "..")
// inside the folder its drive maps to. False when it cannot be resolved.
bool resolvePath(std::string_view dosPath, LastComponent last, ResolvedPath& resolved);

// find_files.cpp
void findFirst(pc::Regs& regs);
void findNext(pc::Regs& regs);

// environment.cpp
void buildEnvironment(const Config& config);
std::string dosProgramPath(const Config& config);

// text_stream.cpp: DOS text mode, CR LF on disk and "\n" in the program
std::FILE* openTextStream(std::FILE* file, const char* mode);

// filling_disk.cpp: C stdio on an open descriptor of a drive whose space runs out; the
// stream owns the descriptor, and closes it when it cannot be made.
std::FILE* openOnFillingDisk(int descriptor, const char* mode, std::shared_ptr<uint64_t> spaceLeft);

} // namespace machine::dos
