// The page host: the PC in a browser page. The page's mouse and keyboard reach the PC
// through the same pacing as the window's (so a session records and replays alike),
// or an event script runs as in the script host. The picture goes to the page's
// canvas; at idle points the host returns to the browser, briefly while the program
// works, and until input comes while it waits.
//
// Map of host/web/ (built with emscripten into the page; CMakeLists.txt):
//   page_main.cpp        the page's program: waits for a run, boots the PC, runs VORMEL
//   page_host.cpp        this host
//   page_bridge.h, page_bridge.js  the calls between the host and the page's script
//   page_png_writer.cpp  screenshots without libpng
//   index.html, page.js, page.css  the page: canvas, input, drive C:, downloads, test hooks
//   make_samples.mjs     the sample pictures the build draws for drive C:
#pragma once

#include "host/input_pacer.h"
#include "host/script_host.h"
#include "host/session_recorder.h"
#include "machine/machine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class PageHost : public machine::Host {
  public:
    // With a script, input comes from it alone; without, from the page.
    explicit PageHost(std::unique_ptr<ScriptHost> script);

    void recordInto(std::unique_ptr<SessionRecorder> recorder);

    // Throws machine::ProgramExit{0} when the page asks the run to stop.
    void idle() override;

    // Shows the screen the run ended on.
    void presentFinalScreen();
    void finishRecording(const char* reason);

  private:
    void keepPageInformed(double now);
    void throwIfStopped();
    void takePageInput();
    void handleInputLine(const std::string& line);
    void followPointer();
    void deliverInput();
    void refreshPicture();
    void present();
    void noteActivity(double now);

    std::unique_ptr<ScriptHost> script_;
    std::unique_ptr<SessionRecorder> recorder_;
    InputPacer input_;
    bool leftDown_ = false; // as the PC last heard it
    bool rightDown_ = false;
    // Without a pointer lock the page reports where the pointer is, in PC pixels; the
    // PC's cursor is moved there with motion counts.
    std::optional<std::pair<int, int>> pointerTarget_;
    int expectedX_ = 0; // where the cursor will be once the motion on its way has gone
    int expectedY_ = 0;
    bool stopRequested_ = false;

    machine::Frame shown_;
    machine::Frame scratch_;
    std::vector<uint8_t> rgba_;
    bool pictureChanging_ = false;

    double lastYield_ = 0; // milliseconds, the page's clock
    double lastInputCheck_ = 0;
    double nextRefresh_ = 0;
    double lastActivity_ = 0;
    long idlePoints_ = 0;
};

} // namespace host
