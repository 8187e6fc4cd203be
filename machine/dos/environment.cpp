// The program's PSP and environment block. The block holds a few NAME=value strings,
// an empty string, the word 1 and then the full DOS path of the running program,
// which is how a DOS program finds the folder it was started from. A TIGA driver on
// another interrupt than its usual 7Fh says so in TIGA=<number>, as its installer
// would have set it up.

#include "machine/pc_state.h"

namespace machine::dos {

namespace {

const char* const variables[] = {
    "COMSPEC=C:\\COMMAND.COM",
    "PATH=C:\\",
    "PROMPT=$P$G",
};

void buildPsp() {
    uint8_t psp[0x100] = {};
    psp[0x00] = 0xCD; // INT 20h, the old way out
    psp[0x01] = 0x20;
    psp[0x02] = 0x00; // first segment beyond the program: A000h
    psp[0x03] = 0xA0;
    psp[0x2C] = uint8_t(layout::environmentSegment);
    psp[0x2D] = uint8_t(layout::environmentSegment >> 8);
    psp[0x80] = 0; // empty command tail
    psp[0x81] = 0x0D;
    writeConventional(layout::pspSegment, 0, psp, sizeof psp);
}

} // namespace

std::string dosProgramPath(const Config& config) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program =
        fs::absolute(config.programPath.empty() ? "vormel" : config.programPath, error)
            .lexically_normal();

    // The drive whose folder holds the program; the most specific one when several do.
    int best = -1;
    fs::path relative;
    for (int number = 0; number < 26; ++number) {
        const Drive* drive = findDrive(number);
        if (!drive) {
            continue;
        }
        const fs::path candidate = program.lexically_relative(drive->root);
        if (candidate.empty() || *candidate.begin() == ".." || *candidate.begin() == ".") {
            continue;
        }
        if (best < 0 || drive->root.native().size() > findDrive(best)->root.native().size()) {
            best = number;
            relative = candidate;
        }
    }
    if (best < 0) {
        best = 2;
        relative = program.filename();
    }

    std::string path = std::string(1, char('A' + best)) + ":";
    fs::path folder = findDrive(best) ? findDrive(best)->root : fs::path("/");
    std::string name;
    for (const auto& part : relative) {
        name = dosNameOf(folder, part.string());
        path += "\\" + name;
        folder /= part;
    }
    if (name.find('.') == std::string::npos) {
        path += ".EXE";
    }
    return path;
}

void buildEnvironment(const Config& config) {
    std::string block;
    for (const char* variable : variables) {
        block += variable;
        block += '\0';
    }
    if (config.display == DisplayKind::Tiga && config.tigaInterrupt != 0x7F) {
        block += "TIGA=" + std::to_string(config.tigaInterrupt);
        block += '\0';
    }
    block += '\0';
    block += '\x01'; // one string follows: the program's path
    block += '\0';
    std::string path = dosProgramPath(config);
    // No path rather than a cut one, which would name another file.
    if (block.size() + path.size() + 1 > layout::environmentBytes) {
        path.clear();
    }
    block += path;
    block += '\0';
    writeConventional(layout::environmentSegment, 0, block.data(), uint32_t(block.size()));
    buildPsp();
}

} // namespace machine::dos
