/*
 * Saves rectangles of the screen on a last-in, first-out stack held in expanded-memory pages, and
 * writes them back. setUpEms allocates up to pagesWanted pages through interrupt 0x67 and resets
 * the counters. saveArea copies an area into consecutive logical pages starting at nextPage,
 * mapping each one into the single 16 KB frame window. restoreArea pops the top entry and gives
 * its pages back. While interfaceSave is set, an area the pages or the 32 entries cannot take is
 * kept in a vector instead, and restores take it before the paged entries stored below it.
 */
#include "ems/ems_stack.h"

#include "gfx/graphics_driver.h"
#include "gfx/image_origin.h"
#include "machine/pc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

EmsStack emsStack{};

namespace {

constexpr int32_t pageBytes = 16384;
constexpr int16_t pagesWanted = 128; // 2 MB
constexpr int16_t stackCapacity = 32;

enum class Alignment { EvenX, None };

struct AreaLayout {
    int16_t x, width, rows;
    int32_t rowBytes;
    int32_t rowsPerPage;
};

// With EvenX, an odd x moves left and an odd width grows, and one extra row is added. For example,
// x 5, width 10 and height 20 become x 4, width 12 and 21 rows; at 4 bytes per pixel that gives
// rowBytes 48 and rowsPerPage 16384 / 48 = 341.
AreaLayout layoutArea(int16_t x, int16_t width, int16_t height, int16_t bytesPerPixel,
                      Alignment alignment) {
    AreaLayout layout{x, width, height, 0, 0};
    if (alignment == Alignment::EvenX) {
        if (layout.x & 1) {
            layout.x = int16_t(layout.x - 1);
            layout.width = int16_t(layout.width + 1);
        }
        if (layout.width & 1) {
            layout.width = int16_t(layout.width + 1);
        }
        layout.rows = int16_t(height + 1);
    }
    layout.rowBytes = int32_t(layout.width) * bytesPerPixel;
    // A row wider than a page (or no row at all) cannot be paged.
    layout.rowsPerPage =
        layout.rowBytes > 0 ? int32_t(uint32_t(pageBytes) / uint32_t(layout.rowBytes)) : 0;
    return layout;
}

// Function 0x41 returns the frame's segment in bx, and a nonzero ah means the manager refused; the
// program cannot copy anything without the frame, so it terminates.
uint16_t pageFrameSegment() {
    pc::Regs regs;
    regs.ax = 0x4100;
    pc::intr(0x67, regs);
    if (regs.ah() != 0) {
        std::printf("can't get page frame address\n");
        pc::terminate(1);
    }
    return regs.bx;
}

// Every transfer goes through physical page 0, so each logical page must be mapped before its rows
// are read or written, or the previous page would be overwritten.
void mapPage(int16_t page) {
    pc::Regs regs;
    regs.ax = 0x4400; // physical page 0
    regs.bx = uint16_t(page);
    regs.dx = emsStack.handle;
    pc::intr(0x67, regs);
    if (regs.ah() != 0) {
        std::printf("can't map page %d\n", page);
        pc::terminate(1);
    }
}

// An area no page can hold counts as more pages than there are.
int32_t pagesFor(const AreaLayout& layout) {
    if (layout.rowsPerPage <= 0 || layout.rows <= 0) {
        return emsStack.pagesFree + 1;
    }
    const int32_t pageSpan = layout.rowsPerPage * layout.rowBytes;
    return int32_t((int64_t(layout.rows) * layout.rowBytes + pageSpan - 1) / pageSpan);
}

// Only while expanded memory is set up: without it the program has said it wants some,
// and every save is refused as before.
bool keepsInMemory(const AreaLayout& layout) {
    return emsStack.interfaceSave && emsStack.pagesAllocated > 0 && layout.rows > 0 &&
           layout.rowBytes > 0;
}

void saveArea(int16_t x, int16_t y, int16_t width, int16_t height, int16_t bytesPerPixel,
              Alignment alignment) {
    const AreaLayout layout = layoutArea(x, width, height, bytesPerPixel, alignment);
    const int32_t pages = pagesFor(layout);
    // An area is paged only when both its pages and a free entry are available; otherwise it may
    // fall back to memory below.
    const bool fits = pages <= emsStack.pagesFree && emsStack.count < stackCapacity;
    if (!fits && keepsInMemory(layout)) {
        // entriesBelow records how many paged entries lie under this area, and that count is what
        // restoreArea uses to tell whether the area is on top.
        AreaInMemory& area = emsStack.inMemory.emplace_back(AreaInMemory{emsStack.count, {}});
        area.pixels.resize(size_t(layout.rowBytes) * size_t(layout.rows));
        graphicsDriver->hidePointer();
        graphicsDriver->waitIdle();
        graphicsDriver->readBlock(layout.x, y, layout.width, layout.rows, area.pixels.data());
        graphicsDriver->showPointer();
        return;
    }
    if (pages > emsStack.pagesFree) {
        std::printf("Not enough pages left! need %d, have %d\n", int(pages), emsStack.pagesFree);
        return;
    }
    if (emsStack.count >= stackCapacity) {
        std::printf("EMM stack full!\n");
        return;
    }
    // Counters are updated before copying. Pages are handed out in stack order, so the entry's
    // pages are always nextPage .. nextPage + pages - 1.
    emsStack.entries[emsStack.count] =
        EmsStackEntry{layout.x, y, layout.width, layout.rows, emsStack.nextPage, int16_t(pages)};
    ++emsStack.count;
    emsStack.pagesFree = int16_t(emsStack.pagesFree - pages);
    const uint16_t frame = pageFrameSegment();
    const int32_t last = int32_t(y) + layout.rows - 1;
    graphicsDriver->hidePointer();
    graphicsDriver->waitIdle();
    int32_t row = y;
    // Each pass maps the next page and reads at most rowsPerPage rows into the frame at offset 0.
    // nextPage ends advanced by exactly the page count charged above.
    while (row <= last) {
        mapPage(emsStack.nextPage);
        const int32_t rows = std::min<int32_t>(layout.rowsPerPage, last - row + 1);
        graphicsDriver->readBlock(layout.x, int16_t(row), layout.width, int16_t(rows),
                                  pc::farPointer(frame, 0));
        ++emsStack.nextPage;
        row += rows;
    }
    graphicsDriver->showPointer();
}

// The caller's geometry decides what is written, as for an area in pages, but never more
// rows than were kept.
void restoreFromMemory(const AreaLayout& layout, int16_t y) {
    // The area is removed before any check, so a restore with unusable geometry still pops it.
    const AreaInMemory area = std::move(emsStack.inMemory.back());
    emsStack.inMemory.pop_back();
    if (layout.rowBytes <= 0) {
        return;
    }
    // For example, 10 kept rows of 48 bytes (480 bytes) asked for as 20 rows write only 10.
    const int32_t rows =
        std::min<int32_t>(layout.rows, int32_t(area.pixels.size() / size_t(layout.rowBytes)));
    if (rows <= 0) {
        return;
    }
    graphicsDriver->hidePointer();
    graphicsDriver->waitIdle();
    graphicsDriver->writeBlock(layout.x, y, layout.width, int16_t(rows), area.pixels.data());
    graphicsDriver->showPointer();
}

void restoreArea(int16_t x, int16_t y, int16_t width, int16_t height, int16_t bytesPerPixel,
                 Alignment alignment) {
    const AreaLayout layout = layoutArea(x, width, height, bytesPerPixel, alignment);
    const int32_t last = int32_t(y) + layout.rows - 1;
    setImageOrigin(0, 0);
    // A memory area is the top of the stack only when no paged entry was pushed after it, that is
    // when its entriesBelow equals count.
    if (!emsStack.inMemory.empty() && emsStack.inMemory.back().entriesBelow == emsStack.count) {
        restoreFromMemory(layout, y);
        return;
    }
    if (emsStack.count < 1) {
        std::printf("EMM stack empty!\n");
        return;
    }
    // Rolling nextPage back by the entry's pageCount frees exactly the top pages, which relies on
    // pops mirroring pushes.
    --emsStack.count;
    const EmsStackEntry& entry = emsStack.entries[emsStack.count];
    emsStack.pagesFree = int16_t(emsStack.pagesFree + entry.pageCount);
    emsStack.nextPage = int16_t(emsStack.nextPage - entry.pageCount);
    const uint16_t frame = pageFrameSegment();
    graphicsDriver->hidePointer();
    graphicsDriver->waitIdle();
    int32_t row = y;
    // The caller's geometry, not the stored entry, decides where rows go. The clamp stops writing
    // once the area's last row is reached, even if pages remain.
    for (int16_t page = 0; page < entry.pageCount && layout.rowsPerPage > 0; ++page) {
        mapPage(int16_t(entry.firstPage + page));
        const int32_t rows = std::min<int32_t>(layout.rowsPerPage, last - row + 1);
        if (rows > 0) {
            graphicsDriver->writeBlock(layout.x, int16_t(row), layout.width, int16_t(rows),
                                       pc::farPointer(frame, 0));
        }
        row += rows;
    }
    graphicsDriver->showPointer();
}

// Function 0x35 of interrupt 0x21 returns the vector of interrupt 0x67 in es. The manager's device
// name is compared at offset 10 of that segment.
bool emsManagerPresent() {
    pc::Regs regs;
    regs.ax = 0x3567;
    pc::intr(0x21, regs);
    const auto* name = static_cast<const char*>(pc::farPointer(regs.es, 10));
    return std::memcmp(name, "EMMXXXX0", 8) == 0;
}

} // namespace

// Returns 1 with the stack empty and every allocated page free, and 0 when there is no manager, no
// free page or the allocation fails.
int16_t setUpEms() {
    if (!emsManagerPresent()) {
        return 0;
    }
    pc::Regs regs;
    regs.ax = 0x4200;
    pc::intr(0x67, regs);
    int16_t request = pagesWanted;
    // Function 0x42 reports free pages in bx, and a smaller count lowers the request. Function
    // 0x43 then allocates and returns the handle in dx.
    if (regs.ah() != 0 || int16_t(regs.bx) < pagesWanted) {
        request = int16_t(regs.bx);
    }
    if (request <= 0) {
        return 0;
    }
    regs = pc::Regs{};
    regs.ax = 0x4300;
    regs.bx = uint16_t(request);
    pc::intr(0x67, regs);
    if (regs.ah() != 0) {
        std::printf("can't allocate pages\n");
        return 0;
    }
    emsStack.handle = regs.dx;
    emsStack.nextPage = 0;
    emsStack.count = 0;
    emsStack.pagesAllocated = request;
    emsStack.pagesFree = request;
    return 1;
}

void releaseEms() {
    // The VESA start switches the flag on even when nothing was allocated.
    if (emsStack.pagesAllocated == 0) {
        return;
    }
    pc::Regs regs;
    // Function 0x45 frees every page under the handle.
    regs.ax = 0x4500;
    regs.dx = emsStack.handle;
    pc::intr(0x67, regs);
    if (regs.ah() != 0) {
        std::printf("can't deallocate pages\n");
    }
}

void resetEmsStack() {
    emsStack = EmsStack{};
}

void emsSaveAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height) {
    saveArea(x, y, width, height, blockPixelBytes(), Alignment::EvenX);
}

void emsRestoreAreaAligned(int16_t x, int16_t y, int16_t width, int16_t height) {
    restoreArea(x, y, width, height, blockPixelBytes(), Alignment::EvenX);
}

void emsSaveAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height) {
    saveArea(x, y, width, height, 4, Alignment::None);
}

void emsRestoreAreaGeneric(int16_t x, int16_t y, int16_t width, int16_t height) {
    restoreArea(x, y, width, height, 4, Alignment::None);
}

// Sums the pages of all the areas using the same layout rules that saveArea applies. This lets a
// whole batch of pushes be refused before any is saved.
bool areaStackTakes(const ScreenArea* areas, int count) {
    Alignment alignment = Alignment::EvenX;
    int16_t bytesPerPixel = 4;
    // Aligned saves use the back-end's depth with EvenX, and generic saves use 4 bytes per pixel
    // with no alignment.
    if (graphicsDriver->saveArea == emsSaveAreaAligned) {
        bytesPerPixel = blockPixelBytes();
    } else if (graphicsDriver->saveArea == emsSaveAreaGeneric) {
        alignment = Alignment::None;
    } else {
        return true;
    }
    int32_t pages = 0;
    for (int i = 0; i < count; ++i) {
        const AreaLayout layout =
            layoutArea(areas[i].x, areas[i].width, areas[i].height, bytesPerPixel, alignment);
        pages += pagesFor(layout);
        // An unpageable area counts as pagesFree + 1, so the cap keeps the running sum from
        // overflowing over many areas.
        pages = std::min<int32_t>(pages, 32767);
    }
    if (pages > emsStack.pagesFree) {
        std::printf("Not enough pages left! need %d, have %d\n", int(pages), emsStack.pagesFree);
        return false;
    }
    if (emsStack.count + count > stackCapacity) {
        std::printf("EMM stack full!\n");
        return false;
    }
    return true;
}
