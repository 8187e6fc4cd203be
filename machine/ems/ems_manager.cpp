// The expanded memory manager (INT 67h, LIM EMS 4.0 numbering): status (40h), page
// frame (41h), page counts (42h), allocate (43h), map (44h), release (45h), version
// (46h) and handle count (4Bh). AH = 0 on success, else an EMS error code. The
// driver's header carries the name "EMMXXXX0" at offset 0Ah of the segment that the
// INT 67h vector points into; that name is how programs find the manager.

#include "machine/pc_state.h"

#include <cstring>

namespace machine::ems {

namespace {

// EMS error codes (AH).
constexpr uint8_t ok = 0x00;
constexpr uint8_t invalidHandle = 0x83;
constexpr uint8_t undefinedFunction = 0x84;
constexpr uint8_t noHandlesLeft = 0x85;
constexpr uint8_t moreThanTotal = 0x87;
constexpr uint8_t moreThanFree = 0x88;
constexpr uint8_t zeroPages = 0x89;
constexpr uint8_t logicalPageOutOfRange = 0x8A;
constexpr uint8_t physicalPageOutOfRange = 0x8B;

constexpr uint16_t interruptEntry = 0x0020;

void writeDriverHeader() {
    uint8_t header[0x21] = {};
    std::memset(header, 0xFF, 4); // next driver: none
    header[0x04] = 0x00;          // attributes: character device
    header[0x05] = 0x80;
    std::memcpy(header + 0x0A, "EMMXXXX0", 8);
    header[interruptEntry] = 0xCF; // IRET
    writeConventional(layout::emsDriverSegment, 0, header, sizeof header);
}

int freePages(const Manager& manager) {
    int count = 0;
    for (const bool used : manager.pageUsed) {
        count += used ? 0 : 1;
    }
    return count;
}

Handle* openHandle(Manager& manager, uint16_t number) {
    if (number == 0 || number > maximumHandles || !manager.handles[number].open) {
        return nullptr;
    }
    return &manager.handles[number];
}

void allocate(Manager& manager, pc::Regs& regs) {
    const int wanted = regs.bx;
    if (wanted == 0) {
        regs.setAh(zeroPages);
        return;
    }
    if (wanted > manager.totalPages) {
        regs.setAh(moreThanTotal);
        return;
    }
    if (wanted > freePages(manager)) {
        regs.setAh(moreThanFree);
        return;
    }
    for (uint16_t number = 1; number <= maximumHandles; ++number) {
        Handle& handle = manager.handles[number];
        if (handle.open) {
            continue;
        }
        handle.open = true;
        handle.pages.clear();
        for (int page = 0; page < manager.totalPages && int(handle.pages.size()) < wanted; ++page) {
            if (!manager.pageUsed[size_t(page)]) {
                manager.pageUsed[size_t(page)] = true;
                handle.pages.push_back(page);
            }
        }
        regs.dx = number;
        regs.setAh(ok);
        return;
    }
    regs.setAh(noHandlesLeft);
}

void map(Manager& manager, pc::Regs& regs) {
    Handle* handle = openHandle(manager, regs.dx);
    if (!handle) {
        regs.setAh(invalidHandle);
        return;
    }
    const int physical = regs.al();
    if (physical >= physicalPages) {
        regs.setAh(physicalPageOutOfRange);
        return;
    }
    if (regs.bx == 0xFFFF) { // unmap
        manager.frame[size_t(physical)] = -1;
        regs.setAh(ok);
        return;
    }
    if (regs.bx >= handle->pages.size()) {
        regs.setAh(logicalPageOutOfRange);
        return;
    }
    manager.frame[size_t(physical)] = handle->pages[regs.bx];
    regs.setAh(ok);
}

void release(Manager& manager, pc::Regs& regs) {
    Handle* handle = openHandle(manager, regs.dx);
    if (!handle) {
        regs.setAh(invalidHandle);
        return;
    }
    for (const int page : handle->pages) {
        manager.pageUsed[size_t(page)] = false;
        for (int& mapped : manager.frame) {
            if (mapped == page) {
                mapped = -1;
            }
        }
    }
    *handle = Handle{};
    regs.setAh(ok);
}

} // namespace

void bootEms(int kilobytes) {
    Manager& manager = pcState().ems;
    manager = Manager{};
    manager.totalPages = kilobytes / 16;
    if (manager.totalPages <= 0) {
        // Vector 67h keeps pointing at the BIOS, where no manager's name is found.
        manager.totalPages = 0;
        return;
    }
    manager.installed = true;
    manager.pool.assign(size_t(manager.totalPages + 1) * pageBytes, 0);
    manager.pageUsed.assign(size_t(manager.totalPages), false);
    writeDriverHeader();
    installInterrupt(0x67, emsServices, layout::emsDriverSegment, interruptEntry);
}

void emsServices(pc::Regs& regs) {
    Manager& manager = pcState().ems;
    switch (regs.ah()) {
    case 0x40: // status
        regs.setAh(ok);
        break;
    case 0x41: // page frame segment
        regs.bx = layout::emsPageFrameSegment;
        regs.setAh(ok);
        break;
    case 0x42: // unallocated and total pages
        regs.bx = uint16_t(freePages(manager));
        regs.dx = uint16_t(manager.totalPages);
        regs.setAh(ok);
        break;
    case 0x43:
        allocate(manager, regs);
        break;
    case 0x44:
        map(manager, regs);
        break;
    case 0x45:
        release(manager, regs);
        break;
    case 0x46: // version 4.0
        regs.setAl(0x40);
        regs.setAh(ok);
        break;
    case 0x4B: { // open handles
        uint16_t open = 0;
        for (const Handle& handle : manager.handles) {
            open = uint16_t(open + (handle.open ? 1 : 0));
        }
        regs.bx = open;
        regs.setAh(ok);
        break;
    }
    default:
        regs.setAh(undefinedFunction);
        break;
    }
}

} // namespace machine::ems
