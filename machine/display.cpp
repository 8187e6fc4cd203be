// The picture a monitor shows for the active display, and the last graphics picture,
// which survives the return to text mode and power off so that a host can save the
// screen the program showed last.

#include "machine/pc_state.h"

#include <utility>

namespace machine {

namespace {

Frame lastFrame;
bool lastFrameKept = false;

} // namespace

bool inGraphicsMode() {
    if (!pcRunning()) {
        return false;
    }
    Pc& pc = pcState();
    switch (pc.config.display) {
    case DisplayKind::Vesa:
        return pc.video.mode.graphics();
    case DisplayKind::Tiga:
    case DisplayKind::Pgl:
        return pc.board.inGraphicsMode && pc.board.inGraphicsMode();
    case DisplayKind::None:
        break;
    }
    return false;
}

bool scanout(Frame& frame) {
    if (!pcRunning()) {
        return false;
    }
    Pc& pc = pcState();
    switch (pc.config.display) {
    case DisplayKind::Vesa:
        return video::cardScanout(frame);
    case DisplayKind::Tiga:
    case DisplayKind::Pgl:
        return pc.board.scanout && pc.board.scanout(frame);
    case DisplayKind::None:
        break;
    }
    return false;
}

void keepGraphicsFrame() {
    Frame frame;
    if (scanout(frame)) {
        lastFrame = std::move(frame);
        lastFrameKept = true;
    }
}

void forgetGraphicsFrame() {
    lastFrame = Frame{};
    lastFrameKept = false;
}

bool lastGraphicsFrame(Frame& frame) {
    keepGraphicsFrame();
    if (!lastFrameKept) {
        return false;
    }
    frame = lastFrame;
    return true;
}

} // namespace machine
