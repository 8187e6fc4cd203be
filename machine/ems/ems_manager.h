// The expanded memory manager behind INT 67h: 16 KB logical pages in handles, mapped
// into the four physical pages of the page frame at E000h.
#pragma once

#include "machine/pc.h"

#include <array>
#include <cstdint>
#include <vector>

namespace machine::ems {

constexpr uint32_t pageBytes = 16 * 1024;
constexpr int physicalPages = 4;
constexpr int maximumHandles = 255;

struct Handle {
    bool open = false;
    std::vector<int> pages; // logical page -> page of the pool
};

struct Manager {
    bool installed = false;
    int totalPages = 0;
    std::vector<uint8_t> pool; // every page, plus one page of padding
    std::vector<bool> pageUsed;
    std::array<Handle, maximumHandles + 1> handles{};     // handle 0 belongs to the system
    std::array<int, physicalPages> frame{-1, -1, -1, -1}; // page of the pool, or -1
};

// ems_manager.cpp
void bootEms(int kilobytes);
void emsServices(pc::Regs& regs);

// page_frame.cpp
bool inPageFrame(uint32_t linearAddress);
// The mapped page's memory, or nullptr when nothing is mapped there.
uint8_t* pageFramePointer(uint32_t linearAddress);

} // namespace machine::ems
