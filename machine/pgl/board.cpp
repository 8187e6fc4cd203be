// The board as a whole: what a boot gives it. A PC without the PGL display has no
// board, no device and nothing behind the window or the ports, so every detection
// fails there.

#include "machine/pc_state.h"

namespace machine::pgl {

namespace {

std::vector<Mode> modesOfType(int type) {
    switch (type) {
    case 2:
    case 6:
        return {{640, 480, 8, 1, 60}};
    case 17:
        // Mode 0 is the one the board starts in.
        return {{640, 480, 8, 2, 60},  {800, 600, 8, 1, 72}, {1024, 768, 8, 1, 60},
                {1024, 384, 8, 2, 60}, {640, 480, 4, 2, 60}, {512, 480, 32, 1, 60}};
    default:
        return {{1024, 768, 8, 1, 60}};
    }
}

bool usesSharedMemory(const Config& config) {
    switch (config.pglBoard) {
    case 2:
    case 6:
        return true;
    case 14:
        return config.pglInterface == PglInterface::SharedMemory;
    default:
        return false;
    }
}

} // namespace

Board& board() {
    return pcState().pgl;
}

void bootBoard(const Config& config) {
    Board& pgl = board();
    pgl = Board{};
    if (config.display != DisplayKind::Pgl) {
        return;
    }
    pgl.present = true;
    pgl.type = config.pglBoard;
    pgl.sharedMemory = usesSharedMemory(config);
    pgl.deviceName = config.pglDevice;
    pgl.frameBuffer.assign(frameBufferBytes, 0);
    pgl.modes = modesOfType(pgl.type);
    pgl.characterSize = pgl.type == 16 ? 12 : 8;
    // The state the program expects of a board it has just opened: colour 255 on 0,
    // the plain raster operation, outlines, transparency on.
    pgl.draw.colour = 255;
    pgl.draw.background = 0;
    pgl.draw.transparent = true;
    resetClip();
    resetPalette();
    installDevice();
    installHostPort();
    pcState().board = BoardDisplay{boardInGraphicsMode, boardScanout};
}

void setConsuming(bool consuming) {
    board().consuming = consuming;
}

} // namespace machine::pgl
