/*
 * Takes the current scanout, else the machine's last graphics frame, and saves it as PNG through
 * writePng.
 */
#include "host/screen_capture.h"

#include "host/png_writer.h"

namespace host {

bool captureScreen(machine::Frame& frame) {
    return machine::scanout(frame) || machine::lastGraphicsFrame(frame);
}

bool saveScreen(const std::string& path, std::string& error) {
    machine::Frame frame;
    if (!captureScreen(frame)) {
        error = "no graphics screen to write to " + path;
        return false;
    }
    return writePng(path, frame, error);
}

} // namespace host
