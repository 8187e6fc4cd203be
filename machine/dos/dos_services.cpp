// DOS services (INT 21h): select drive (0Eh), current drive (19h), disk transfer area
// (1Ah, 2Fh), interrupt vectors (25h, 35h), version (30h), change directory (3Bh),
// open and close of character devices (3Dh, 3Eh), their IOCTLs (44h), current
// directory (47h), exit (4Ch), find first/next (4Eh, 4Fh) and the PSP (62h).
// Errors come back with the carry flag set and the DOS error code in AX.

#include "machine/pc_state.h"

#include <algorithm>
#include <cstring>

namespace machine::dos {

namespace {

constexpr uint16_t kernelEntry = 0x0100;
constexpr uint8_t lastDrive = 26; // LASTDRIVE=Z

void fail(pc::Regs& regs, uint16_t error) {
    regs.ax = error;
    regs.carry = true;
}

void changeDirectory(pc::Regs& regs) {
    const auto* path = static_cast<const char*>(regs.buffer);
    ResolvedPath resolved;
    // A path without its end in reach is refused, not cut.
    if (!path || strnlen(path, longestServicePath + 1) > longestServicePath ||
        !resolvePath(path, LastComponent::MustExist, resolved) || !resolved.directory) {
        fail(regs, errorPathNotFound);
        return;
    }
    Drive* drive = findDrive(resolved.drive);
    // Deeper than DOS can keep: refused, as DOS refuses it.
    if (directoryText(*drive, resolved.components).size() > longestCurrentDirectory) {
        fail(regs, errorPathNotFound);
        return;
    }
    drive->currentDirectory = resolved.components;
    regs.carry = false;
}

void currentDirectory(pc::Regs& regs) {
    // DL: 0 the current drive, 1 A:, 2 B:, ...
    const int number = regs.dl() == 0 ? pcState().dos.currentDrive : regs.dl() - 1;
    const Drive* drive = findDrive(number);
    if (!drive) {
        fail(regs, errorInvalidDrive);
        return;
    }
    const std::string text = currentDirectoryText(*drive);
    // Never cut: a cut path names another folder.
    if (text.size() > longestCurrentDirectory) {
        fail(regs, errorPathNotFound);
        return;
    }
    if (auto* buffer = static_cast<char*>(regs.buffer)) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    regs.ax = 0x0100;
    regs.carry = false;
}

} // namespace

void bootDos(const Config& config) {
    Dos& dos = pcState().dos;
    dos = Dos{};
    setUpDrives(config);
    buildEnvironment(config);
    const uint8_t interruptReturn = 0xCF;
    writeConventional(layout::dosKernelSegment, kernelEntry, &interruptReturn, 1);
    installInterrupt(0x21, dosServices, layout::dosKernelSegment, kernelEntry);
}

void dosServices(pc::Regs& regs) {
    Dos& dos = pcState().dos;
    switch (regs.ah()) {
    case 0x0E: // select drive
        if (findDrive(regs.dl())) {
            dos.currentDrive = regs.dl();
        }
        regs.setAl(lastDrive);
        break;
    case 0x19: // current drive
        regs.setAl(uint8_t(dos.currentDrive));
        break;
    case 0x1A: // set disk transfer area
        dos.diskTransferArea = regs.buffer
                                   ? static_cast<uint8_t*>(regs.buffer)
                                   : static_cast<uint8_t*>(pc::farPointer(regs.ds, regs.dx));
        break;
    case 0x25: // set interrupt vector
        setInterruptVector(regs.al(), regs.ds, regs.dx);
        break;
    case 0x2F: // get disk transfer area
        regs.buffer =
            dos.diskTransferArea ? dos.diskTransferArea : pc::farPointer(layout::pspSegment, 0x80);
        regs.es = layout::pspSegment;
        regs.bx = 0x80;
        break;
    case 0x30: // version 5.0
        regs.ax = 0x0005;
        regs.bx = 0;
        regs.cx = 0;
        break;
    case 0x35: // get interrupt vector
        interruptVector(regs.al(), regs.es, regs.bx);
        break;
    case 0x3B:
        changeDirectory(regs);
        break;
    case 0x3D:
        openDevice(regs);
        break;
    case 0x3E:
        closeHandle(regs);
        break;
    case 0x44:
        deviceControl(regs);
        break;
    case 0x47:
        currentDirectory(regs);
        break;
    case 0x4C:
        pc::terminate(regs.al());
    case 0x4E:
        findFirst(regs);
        break;
    case 0x4F:
        findNext(regs);
        break;
    case 0x62:
        regs.bx = layout::pspSegment;
        break;
    default:
        fail(regs, errorInvalidFunction);
        break;
    }
}

} // namespace machine::dos
