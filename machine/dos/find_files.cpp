// Find first (4Eh) and find next (4Fh). Find first takes a path whose last name may
// hold wildcards and an attribute mask: normal files always match, directories and
// hidden files only when their bit is in the mask. Results go to the disk transfer
// area in DOS's layout; its reserved bytes remember which search it continues.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::dos {

namespace {

// Disk transfer area, as find first/next fill it.
constexpr size_t dtaDrive = 0x00;    // reserved: the search's drive
// The search id sits in reserved bytes of the area so that find next can read it back from
// whatever the program left there; it is stored little-endian by put32.
constexpr size_t dtaSearchId = 0x01; // reserved: which search this is (4 bytes)
constexpr size_t dtaAttribute = 0x15;
constexpr size_t dtaTime = 0x16;
constexpr size_t dtaDate = 0x18;
constexpr size_t dtaSize = 0x1A;
// At most 12 name bytes are copied, so the memset leaves the 13th byte zero as the terminator.
constexpr size_t dtaName = 0x1E; // 13 bytes, NUL-terminated
constexpr size_t dtaBytes = 0x2B;

// Once this many searches are kept, find first drops the oldest; a find next on a dropped id then
// fails with no more files.
constexpr size_t searchesKept = 32;

// A program that never set an area with 1Ah gets the default at PSP:80h.
uint8_t* diskTransferArea() {
    Dos& dos = pcState().dos;
    if (dos.diskTransferArea) {
        return dos.diskTransferArea;
    }
    return conventionalPointer(linearAddress(layout::pspSegment, 0x80));
}

void put16(uint8_t* area, size_t offset, uint16_t value) {
    area[offset] = uint8_t(value);
    area[offset + 1] = uint8_t(value >> 8);
}

void put32(uint8_t* area, size_t offset, uint32_t value) {
    put16(area, offset, uint16_t(value));
    put16(area, offset + 2, uint16_t(value >> 16));
}

void fail(pc::Regs& regs, uint16_t error) {
    regs.ax = error;
    regs.carry = true;
}

// Consumes the match at search.next and advances it, so the caller must make sure one is left. The
// drive is stored one-based: drive C, number 2, is stored as 3, and find next subtracts the 1
// again.
void writeResult(pc::Regs& regs, Search& search, int drive) {
    uint8_t* area = diskTransferArea();
    const DirectoryEntry& entry = search.matches[search.next++];
    std::memset(area, 0, dtaBytes);
    area[dtaDrive] = uint8_t(drive + 1);
    put32(area, dtaSearchId, search.id);
    uint8_t attribute = entry.directory ? attributeDirectory : attributeArchive;
    attribute = uint8_t(attribute | (entry.hidden ? attributeHidden : 0));
    area[dtaAttribute] = attribute;
    put16(area, dtaTime, entry.time);
    put16(area, dtaDate, entry.date);
    put32(area, dtaSize, entry.size);
    std::memcpy(area + dtaName, entry.dosName.data(), std::min<size_t>(entry.dosName.size(), 12));
    regs.ax = 0;
    regs.carry = false;
}

// Dot entries keep the default time, date and size of a DirectoryEntry.
DirectoryEntry dotEntry(const char* name) {
    DirectoryEntry entry;
    entry.hostName = entry.dosName = name;
    entry.directory = true;
    return entry;
}

} // namespace

void findFirst(pc::Regs& regs) {
    const auto* text = static_cast<const char*>(regs.buffer);
    // A path without its end in reach is refused, not cut.
    if (!text || strnlen(text, longestServicePath + 1) > longestServicePath) {
        fail(regs, errorPathNotFound);
        return;
    }
    const std::string_view path(text);
    // For "C:\GAMES\*.EXE" the directory is "C:\GAMES\" and the pattern "*.EXE"; "C:*.*" splits
    // after the colon; "*.*" leaves the directory empty, which resolves to the current drive's
    // current directory.
    size_t split = path.find_last_of("\\/");
    std::string directory;
    std::string_view pattern;
    if (split != std::string_view::npos) {
        directory = std::string(path.substr(0, split + 1));
        pattern = path.substr(split + 1);
    } else if (path.size() >= 2 && path[1] == ':') {
        directory = std::string(path.substr(0, 2));
        pattern = path.substr(2);
    } else {
        pattern = path;
    }
    ResolvedPath folder;
    if (!resolvePath(directory, LastComponent::MustExist, folder) || !folder.directory) {
        fail(regs, errorPathNotFound);
        return;
    }
    const Drive* drive = findDrive(folder.drive);
    const uint16_t mask = regs.cx;

    Search search;
    std::vector<DirectoryEntry> candidates;
    // "." and ".." exist only below a drive's root, as in DOS.
    if (!folder.components.empty()) {
        candidates.push_back(dotEntry("."));
        candidates.push_back(dotEntry(".."));
    }
    for (DirectoryEntry& entry : listDirectory(hostPath(*drive, folder.components))) {
        candidates.push_back(std::move(entry));
    }
    for (DirectoryEntry& entry : candidates) {
        // Normal files always pass; directories and hidden entries need their bit in CX.
        if ((entry.directory && !(mask & attributeDirectory)) ||
            (entry.hidden && !(mask & attributeHidden))) {
            continue;
        }
        if (matchesPattern(pattern, entry.dosName)) {
            search.matches.push_back(std::move(entry));
        }
    }
    // A search with no match is not kept and takes no id.
    if (search.matches.empty()) {
        fail(regs, errorNoMoreFiles);
        return;
    }

    Dos& dos = pcState().dos;
    search.id = dos.nextSearchId++;
    if (dos.searches.size() == searchesKept) {
        dos.searches.pop_front();
    }
    dos.searches.push_back(std::move(search));
    // The result is written from the stored copy, since search was moved into the list.
    writeResult(regs, dos.searches.back(), folder.drive);
}

void findNext(pc::Regs& regs) {
    const uint8_t* area = diskTransferArea();
    // Reassembles the little-endian id that writeResult put in the reserved bytes.
    const uint32_t id = uint32_t(area[dtaSearchId]) | uint32_t(area[dtaSearchId + 1]) << 8 |
                        uint32_t(area[dtaSearchId + 2]) << 16 |
                        uint32_t(area[dtaSearchId + 3]) << 24;
    const int drive = area[dtaDrive] - 1;
    Dos& dos = pcState().dos;
    for (auto it = dos.searches.begin(); it != dos.searches.end(); ++it) {
        if (it->id != id) {
            continue;
        }
        // The call after the last result erases the search and falls through to the no-more-files
        // error.
        if (it->next < it->matches.size()) {
            writeResult(regs, *it, drive);
            return;
        }
        dos.searches.erase(it);
        break;
    }
    fail(regs, errorNoMoreFiles);
}

} // namespace machine::dos
