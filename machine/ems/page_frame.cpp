// The page frame at E000h: four physical pages of 16 KB, each showing the logical
// page mapped there. A pointer into a physical page is taken anew after every map.

#include "machine/pc_state.h"

namespace machine::ems {

namespace {

constexpr uint32_t frameStart = uint32_t(layout::emsPageFrameSegment) * 16;

} // namespace

bool inPageFrame(uint32_t linear) {
    return pcState().ems.installed && linear >= frameStart &&
           linear - frameStart < physicalPages * pageBytes;
}

uint8_t* pageFramePointer(uint32_t linear) {
    Manager& manager = pcState().ems;
    const uint32_t offset = linear - frameStart;
    const int page = manager.frame[offset / pageBytes];
    if (page < 0) {
        return nullptr;
    }
    return manager.pool.data() + size_t(page) * pageBytes + offset % pageBytes;
}

} // namespace machine::ems
