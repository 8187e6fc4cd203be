/*
 * Tests the expanded memory manager behind interrupt 0x67, booted with a size given in kilobytes.
 * The helpers load AX, BX and DX, allocate logical pages to a handle, and point into the page
 * frame at segment 0xE000, where four 16 KB physical pages sit side by side. The tests check
 * status codes in AH, free and total page counts, which logical page each physical window shows,
 * and what releasing a handle frees.
 */
#include "machine/machine_fixture.h"

#include <cstring>

namespace {

using machinetest::PcTest;

class EmsManagerTest : public PcTest {
  protected:
    static pc::Regs ems(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
        pc::Regs regs;
        regs.ax = ax;
        regs.bx = bx;
        regs.dx = dx;
        pc::intr(0x67, regs);
        return regs;
    }
    static void boot(int emsKb) {
        machine::Config config;
        config.emsKb = emsKb;
        machine::boot(config);
    }
    static bool managerNamed() {
        pc::Regs regs;
        regs.ax = 0x3567;
        pc::intr(0x21, regs);
        // Vector 0x67 is read with function 0x35, and the manager counts as present when its name
        // sits at offset 0x0A of that segment.
        return std::memcmp(pc::farPointer(regs.es, 0x000A), "EMMXXXX0", 8) == 0;
    }
    // Function 0x43 allocates BX pages. AH 0 means success, and DX then holds the handle.
    static uint16_t allocate(uint16_t pages) {
        const pc::Regs regs = ems(0x4300, pages);
        EXPECT_EQ(regs.ah(), 0);
        return regs.dx;
    }
    // Physical page n starts at n*0x4000, so pages 0 to 3 span offsets 0 to 0xFFFF of the frame.
    static uint8_t* frame(int physicalPage, uint16_t offset = 0) {
        return static_cast<uint8_t*>(
            pc::farPointer(0xE000, uint16_t(physicalPage * 0x4000 + offset)));
    }
};

TEST_F(EmsManagerTest, TheDriverHeaderNamesTheManagerOnlyWhenThereIsOne) {
    boot(4096);
    EXPECT_TRUE(managerNamed());
    // With no manager, interrupt 0x67 returns the registers unchanged.
    boot(0);
    EXPECT_FALSE(managerNamed());
    const pc::Regs regs = ems(0x4100, 0x1234);
    EXPECT_EQ(regs.ax, 0x4100);
    EXPECT_EQ(regs.bx, 0x1234);
}

TEST_F(EmsManagerTest, PageFrameAndPageCounts) {
    boot(4096);
    pc::Regs regs = ems(0x4100);
    EXPECT_EQ(regs.ah(), 0);
    EXPECT_EQ(regs.bx, 0xE000);
    regs = ems(0x4200);
    EXPECT_EQ(regs.ah(), 0);
    // 4096 KB over 16 KB pages gives 256 pages, all free before any allocation. After allocating
    // 100, BX (free) reads 156 while DX (total) stays 256.
    EXPECT_EQ(regs.bx, 256);
    EXPECT_EQ(regs.dx, 256);
    allocate(100);
    regs = ems(0x4200);
    EXPECT_EQ(regs.bx, 156);
    EXPECT_EQ(regs.dx, 256);
}

TEST_F(EmsManagerTest, FunctionsAnswerWithTheirErrorCodes) {
    boot(1024); // 64 pages
    const uint16_t handle = allocate(10);
    struct Case {
        const char* what;
        uint16_t ax, bx, dx;
        uint8_t status;
    };
    // 1024 KB gives 64 pages, and 10 are already taken. So 65 exceeds the total (0x87) and 60
    // exceeds the 54 free (0x88). The handle owns logical pages 0-9, so page 10 gives 0x8A. AL
    // picks the physical page 0-3, so 4 gives 0x8B. Handle 0 is refused for mapping. After the
    // release, all 64 pages count as free again.
    const Case cases[] = {
        {"allocate more than there are", 0x4300, 65, 0, 0x87},
        {"allocate more than are free", 0x4300, 60, 0, 0x88},
        {"allocate nothing", 0x4300, 0, 0, 0x89},
        {"map", 0x4400, 9, handle, 0x00},
        {"map to physical page 3", 0x4403, 0, handle, 0x00},
        {"map a page the handle lacks", 0x4400, 10, handle, 0x8A},
        {"map to physical page 4", 0x4404, 0, handle, 0x8B},
        {"map with a bad handle", 0x4400, 0, 99, 0x83},
        {"map with the system handle", 0x4400, 0, 0, 0x83},
        {"release a bad handle", 0x4500, 0, 99, 0x83},
        {"release", 0x4500, 0, handle, 0x00},
        {"release again", 0x4500, 0, handle, 0x83},
        {"undefined function", 0x6000, 0, 0, 0x84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ems(c.ax, c.bx, c.dx).ah(), c.status);
    }
    EXPECT_EQ(ems(0x4200).bx, 64);
}

TEST_F(EmsManagerTest, ThePageFrameShowsTheMappedLogicalPage) {
    boot(4096);
    const uint16_t first = allocate(3);
    const uint16_t second = allocate(1);
    ASSERT_NE(first, second);
    for (uint16_t page = 0; page < 3; ++page) {
        ASSERT_EQ(ems(0x4400, page, first).ah(), 0);
        // Writes each logical page through physical page 0, filled with its own letter.
        std::memset(frame(0), 'a' + page, 0x4000);
    }
    ASSERT_EQ(ems(0x4400, 0, second).ah(), 0);
    EXPECT_EQ(*frame(0), 0); // a fresh page
    *frame(0) = 'z';
    for (uint16_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // Maps logical page p of the first handle to physical page p+1. Its first and last bytes
        // show its letter, while physical page 0 keeps the second handle's 'z'.
        ASSERT_EQ(ems(0x4400 | (page + 1), page, first).ah(), 0);
        EXPECT_EQ(*frame(page + 1), 'a' + page);
        EXPECT_EQ(*frame(page + 1, 0x3FFF), 'a' + page);
    }
    EXPECT_EQ(*frame(0), 'z');
}

TEST_F(EmsManagerTest, ReleasingAHandleFreesAndUnmapsItsPages) {
    // 64 KB gives 4 pages, and this handle takes them all.
    boot(64); // 4 pages
    const uint16_t handle = allocate(4);
    ASSERT_EQ(ems(0x4400, 1, handle).ah(), 0);
    *frame(0) = 0x77;
    ASSERT_EQ(ems(0x4500, 0, handle).ah(), 0);
    // After the release the frame no longer shows the page. All 4 pages are free again and can be
    // given to a nonzero handle.
    EXPECT_NE(*frame(0), 0x77);
    EXPECT_EQ(ems(0x4200).bx, 4);
    EXPECT_NE(allocate(4), 0);
}

} // namespace
