// The window host: the PC's screen in an SDL2 window, the desktop's mouse and
// keyboard as the PC's.
//
// The picture is scaled by whole numbers with sharp pixels and letterboxed when the
// window is resized; the window follows mode changes. A click into the window
// captures the mouse (the click itself stays with the host); Ctrl+F10 or the middle
// button releases it. Ctrl+F5 saves the screen in capture/. Closing the window ends
// the run. With a recorder, the session is written down as a script that replays it.
//
// Under the PC's screen, a strip shows the text screen's latest lines, fading a few
// seconds after they were written; Ctrl+F9 shows the whole text screen over the window
// and hides it again. Both are the window's own pixels: what the PC shows, and so every
// screenshot and recording, stays as it is.
#pragma once

#include "host/input_pacer.h"
#include "host/message_strip.h"
#include "host/session_recorder.h"
#include "host/window_layout.h"
#include "machine/machine.h"

#include <SDL.h>
#include <chrono>
#include <memory>
#include <string>

namespace host {

class WindowHost : public machine::Host {
  public:
    // scale 0: the largest whole scale that fits the desktop. Nothing, with the
    // reason in `error`, when there is no display to open a window on.
    static std::unique_ptr<WindowHost> open(int scale, std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // From now on the session's input and screenshots go into `recorder`.
    void recordInto(std::unique_ptr<SessionRecorder> recorder);

    // For tests of the window itself: Ctrl+F5 also writes the whole window, strip and
    // text screen view included, as a PNG file at `path`.
    void writeWindowOnCapture(std::string path);

    // Throws machine::ProgramExit{0} when the window has been closed.
    void idle() override;

  private:
    using Clock = std::chrono::steady_clock;

    WindowHost(SDL_Window* window, SDL_Renderer* renderer, int scale);

    void pumpEvents();
    void waitForEvents();
    void deliverInput();
    void handle(const SDL_Event& event);
    [[noreturn]] void closeSession();
    void finishRecording(const char* reason);
    void handleKeyPress(const SDL_KeyboardEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void noteActivity();

    void refreshPicture();
    void refreshText(Clock::time_point now);
    void followMode(int width, int height);
    void present();
    void render();
    void renderTextScreenView(int outputWidth, int outputHeight);
    void toggleTextScreenView();
    void saveWindowPicture();

    void captureMouse();
    void releaseMouse();
    void updateTitle();
    void saveCapture();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int scaleOption_;
    int pictureScale_ = 1; // whole scale of the picture in the window now

    machine::Frame shown_;   // the picture in the texture
    machine::Frame scratch_; // the scanout being compared with it

    machine::TextScreen text_;
    uint64_t textWrites_ = 0; // the text screen's writes as last shown
    MessageStrip strip_;
    Clock::time_point stripChange_ = Clock::time_point::max();
    SDL_Texture* stripTexture_ = nullptr;
    bool textScreenViewShown_ = false;
    SDL_Texture* textScreenTexture_ = nullptr;
    WindowLayout layout_;
    std::string windowPicturePath_;

    InputPacer input_;
    bool captured_ = false;
    bool leftDown_ = false; // as the PC last heard it
    bool rightDown_ = false;
    Uint8 swallowRelease_ = 0; // the host's own click: its release stays here too
    int motionRemainderX_ = 0; // window pixels not yet worth a count
    int motionRemainderY_ = 0;

    Clock::time_point lastPump_;
    Clock::time_point nextRefresh_;
    Clock::time_point lastActivity_;
    bool pictureChanging_ = false; // the last comparison found a new picture

    long idlePoints_ = 0; // counted from 1, as the script host counts them
    std::unique_ptr<SessionRecorder> recorder_;
};

} // namespace host
