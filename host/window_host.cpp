#include "host/window_host.h"

#include "host/capture_folder.h"
#include "host/png_writer.h"
#include "host/screen_capture.h"
#include "host/text_painting.h"
#include "host/window_keyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {

namespace {

using namespace std::chrono_literals;

// Desktop events are fetched at most this often while the program runs flat out.
constexpr auto pumpInterval = 1ms;
// The picture is compared and presented at most 60 times a second. A comparison
// costs a scanout, so once the program has been quiet (no input, no change) for a
// while, the next one is due after a tenth of that while, at most a second later: a
// program waiting for a click costs next to nothing, and a change it makes without
// input shows late by at most a tenth of the time it was quiet before.
constexpr auto refreshInterval = std::chrono::microseconds(16667);
constexpr auto longestRefreshInterval = 1s;
constexpr int quietPerRefreshInterval = 10;
// A program that has polled this long with no input, and whose picture did not
// change at the last comparison, is taken to be waiting: at each idle point the host
// sleeps on the event queue until an event comes or the next comparison is due.
// Counted delay loops pass idle points too; those that animate (palette cycling)
// change the picture and so run at full speed, and those that follow a click (a
// button drawn pressed) end well within this time.
constexpr auto quietBeforeWaiting = 1ms;

constexpr int textScreenWidth = 640; // shown until the program sets a graphics mode
constexpr int textScreenHeight = 480;

const char* const titleReleased = "VORMEL - click into the window to capture the mouse";
const char* const titleCaptured = "VORMEL - Ctrl+F10 or middle button releases the mouse";

bool ctrlHeld(Uint16 modifiers) {
    return (modifiers & KMOD_CTRL) != 0;
}

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a desktop, SDL would quietly fall back to a driver that shows nothing.
// A driver named in SDL_VIDEODRIVER is taken as asked for.
bool desktopPresent() {
    return environmentSet("SDL_VIDEODRIVER") || environmentSet("DISPLAY") ||
           environmentSet("WAYLAND_DISPLAY");
}

// The texture holds `frame`, made anew when the size changed.
void upload(SDL_Renderer* renderer, SDL_Texture*& texture, const machine::Frame& frame) {
    int width = 0;
    int height = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    if (texture == nullptr || width != frame.width || height != frame.height) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
    }
    if (texture != nullptr) {
        SDL_UpdateTexture(texture, nullptr, frame.rgb.data(), frame.width * 3);
    }
}

SDL_Rect rectangle(const Area& area) {
    return SDL_Rect{area.x, area.y, area.width, area.height};
}

bool windowsAreVisible() {
    if (environmentSet("SDL_VIDEODRIVER")) {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
           std::strcmp(driver, "dummy") != 0;
}

} // namespace

std::unique_ptr<WindowHost> WindowHost::open(int scale, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Ctrl+C in the terminal still ends us
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!desktopPresent()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!windowsAreVisible()) {
        error = "no display to open a window on (only an offscreen one)";
        SDL_Quit();
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(titleReleased, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         textScreenWidth, textScreenHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<WindowHost>(new WindowHost(window, renderer, scale));
}

WindowHost::WindowHost(SDL_Window* window, SDL_Renderer* renderer, int scale)
    : window_(window), renderer_(renderer), scaleOption_(scale) {
    Clock::time_point now = Clock::now();
    lastPump_ = lastActivity_ = nextRefresh_ = now;
    followMode(textScreenWidth, textScreenHeight);
    present();
}

void WindowHost::recordInto(std::unique_ptr<SessionRecorder> recorder) {
    recorder_ = std::move(recorder);
}

void WindowHost::writeWindowOnCapture(std::string path) {
    windowPicturePath_ = std::move(path);
}

WindowHost::~WindowHost() {
    finishRecording("the program ended here");
    if (captured_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    for (SDL_Texture* texture : {texture_, stripTexture_, textScreenTexture_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowHost::idle() {
    ++idlePoints_;
    Clock::time_point now = Clock::now();
    if (now - lastPump_ >= pumpInterval) {
        lastPump_ = now;
        pumpEvents();
    }
    if (now >= nextRefresh_) {
        refreshPicture();
        refreshText(now);
        Clock::duration interval = (now - lastActivity_) / quietPerRefreshInterval;
        nextRefresh_ =
            now + std::clamp<Clock::duration>(interval, refreshInterval, longestRefreshInterval);
        nextRefresh_ = std::min(nextRefresh_, std::max(stripChange_, now + refreshInterval));
    }
    deliverInput();
    if (input_.pending() || machine::inputPending()) {
        noteActivity();
        return;
    }
    if (pictureChanging_ || now - lastActivity_ < quietBeforeWaiting) {
        return;
    }
    waitForEvents();
}

void WindowHost::deliverInput() {
    for (const InputEvent& event : input_.deliver()) {
        if (recorder_) {
            recorder_->event(idlePoints_, event);
        }
    }
}

void WindowHost::noteActivity() {
    lastActivity_ = Clock::now();
}

void WindowHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
}

// The program waits: nothing can change before an event comes or the next
// comparison is due, so sleep until then. The program passes one idle point per
// wake-up while it waits, and runs flat out again as soon as input comes.
void WindowHost::waitForEvents() {
    auto remaining = std::chrono::ceil<std::chrono::milliseconds>(nextRefresh_ - Clock::now());
    int timeout = int(std::max<std::chrono::milliseconds::rep>(remaining.count(), 0));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) {
        handle(event);
        pumpEvents();
        lastPump_ = Clock::now();
    }
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closeSession();
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeSession();
        case SDL_WINDOWEVENT_FOCUS_LOST:
            releaseMouse();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            present();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        handleKeyPress(event.key);
        break;
    case SDL_TEXTINPUT:
        // Ctrl combinations are keys of their own (and the host's shortcuts).
        if (!ctrlHeld(Uint16(SDL_GetModState()))) {
            for (const KeyStroke& key : keyStrokesForText(event.text.text)) {
                input_.key(key.ascii, key.scanCode);
                noteActivity();
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        handleMouseMotion(event.motion);
        break;
    default:
        break;
    }
}

void WindowHost::finishRecording(const char* reason) {
    if (recorder_ && !recorder_->end(idlePoints_, reason)) {
        std::fputs("vormel: the recording could not be written in full\n", stderr);
    }
    recorder_.reset();
}

void WindowHost::closeSession() {
    finishRecording("the window was closed here");
    throw machine::ProgramExit{0};
}

void WindowHost::handleKeyPress(const SDL_KeyboardEvent& event) {
    if (ctrlHeld(event.keysym.mod) && event.keysym.sym == SDLK_F5) {
        if (event.repeat == 0) {
            saveCapture();
        }
        return;
    }
    if (ctrlHeld(event.keysym.mod) && event.keysym.sym == SDLK_F10) {
        releaseMouse();
        return;
    }
    if (ctrlHeld(event.keysym.mod) && event.keysym.sym == SDLK_F9) {
        if (event.repeat == 0) {
            toggleTextScreenView();
        }
        return;
    }
    if (auto key = keyStrokeForKeyPress(event.keysym)) {
        input_.key(key->ascii, key->scanCode);
        noteActivity();
    }
}

void WindowHost::handleMouseButton(const SDL_MouseButtonEvent& event) {
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (!down && (swallowRelease_ & SDL_BUTTON(event.button))) {
        swallowRelease_ &= Uint8(~SDL_BUTTON(event.button));
        return;
    }
    if (event.button == SDL_BUTTON_MIDDLE) {
        if (down && captured_) {
            releaseMouse();
            swallowRelease_ |= Uint8(SDL_BUTTON(event.button));
        }
        return;
    }
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) {
        return;
    }
    if (!captured_) {
        if (down) {
            captureMouse();
            swallowRelease_ |= Uint8(SDL_BUTTON(event.button));
        }
        return;
    }
    bool left = event.button == SDL_BUTTON_LEFT;
    bool& held = left ? leftDown_ : rightDown_;
    if (held != down) {
        held = down;
        input_.button(left ? machine::MouseButton::Left : machine::MouseButton::Right, down);
        noteActivity();
    }
}

void WindowHost::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (!captured_) {
        return;
    }
    // One count per PC pixel: at scale s it takes s window pixels.
    motionRemainderX_ += event.xrel;
    motionRemainderY_ += event.yrel;
    int countX = motionRemainderX_ / pictureScale_;
    int countY = motionRemainderY_ / pictureScale_;
    motionRemainderX_ -= countX * pictureScale_;
    motionRemainderY_ -= countY * pictureScale_;
    if (countX != 0 || countY != 0) {
        input_.motion(countX, countY);
        noteActivity();
    }
}

void WindowHost::captureMouse() {
    if (captured_ || SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
        return;
    }
    captured_ = true;
    motionRemainderX_ = motionRemainderY_ = 0;
    updateTitle();
}

void WindowHost::releaseMouse() {
    if (!captured_) {
        return;
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    captured_ = false;
    // Buttons held when the mouse leaves would otherwise stay down in the PC.
    if (leftDown_) {
        input_.button(machine::MouseButton::Left, false);
        leftDown_ = false;
    }
    if (rightDown_) {
        input_.button(machine::MouseButton::Right, false);
        rightDown_ = false;
    }
    updateTitle();
}

void WindowHost::updateTitle() {
    SDL_SetWindowTitle(window_, captured_ ? titleCaptured : titleReleased);
}

void WindowHost::refreshPicture() {
    pictureChanging_ = false;
    if (!machine::scanout(scratch_)) {
        return; // text mode: the text is on standard output; keep the last picture
    }
    if (scratch_.width == shown_.width && scratch_.height == shown_.height &&
        scratch_.rgb == shown_.rgb) {
        return;
    }
    pictureChanging_ = true;
    bool modeChanged = scratch_.width != shown_.width || scratch_.height != shown_.height;
    std::swap(shown_, scratch_);
    if (modeChanged) {
        followMode(shown_.width, shown_.height);
    }
    upload(renderer_, texture_, shown_);
    present();
    noteActivity();
}

void WindowHost::followMode(int width, int height) {
    if (shown_.width != width || shown_.height != height) {
        shown_.width = width;
        shown_.height = height;
        shown_.rgb.assign(std::size_t(width) * std::size_t(height) * 3, 0);
    }
    upload(renderer_, texture_, shown_);
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    int scale = scaleOption_;
    if (scale == 0) {
        SDL_Rect desktop;
        scale = 1;
        if (SDL_GetDisplayUsableBounds(display, &desktop) == 0) {
            scale = layOutWindow(desktop.w, desktop.h, width, height).pictureScale;
        }
    }
    int windowWidth = 0;
    int windowHeight = 0;
    windowSize(width, height, 1, windowWidth, windowHeight);
    SDL_SetWindowMinimumSize(window_, windowWidth, windowHeight);
    windowSize(width, height, scale, windowWidth, windowHeight);
    SDL_SetWindowSize(window_, windowWidth, windowHeight);
    SDL_SetWindowPosition(window_, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
}

// The strip and the text screen view are the window's own: the PC's picture is
// only ever read here, never drawn into.
void WindowHost::render() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    layout_ = layOutWindow(outputWidth, outputHeight, shown_.width, shown_.height);
    pictureScale_ = layout_.pictureScale;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        const SDL_Rect target = rectangle(layout_.picture);
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    const Clock::time_point now = Clock::now();
    upload(renderer_, stripTexture_, strip_.paint(layout_.strip.width, layout_.textScale, now));
    stripChange_ = strip_.nextChange(now);
    if (stripTexture_ != nullptr) {
        const SDL_Rect target = rectangle(layout_.strip);
        SDL_RenderCopy(renderer_, stripTexture_, nullptr, &target);
    }
    if (textScreenViewShown_) {
        renderTextScreenView(outputWidth, outputHeight);
    }
}

// The whole text screen at the largest whole scale that fits, over the window dimmed.
void WindowHost::renderTextScreenView(int outputWidth, int outputHeight) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const machine::Frame view = paintTextScreen(text_);
    upload(renderer_, textScreenTexture_, view);
    if (textScreenTexture_ == nullptr) {
        return;
    }
    const int scale = std::max(1, std::min(outputWidth / view.width, outputHeight / view.height));
    const int width = view.width * scale;
    const int height = view.height * scale;
    const SDL_Rect target{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    SDL_RenderCopy(renderer_, textScreenTexture_, nullptr, &target);
}

void WindowHost::present() {
    render();
    SDL_RenderPresent(renderer_);
}

void WindowHost::refreshText(Clock::time_point now) {
    machine::textScreen(text_);
    const bool written = text_.writes != textWrites_;
    if (written) {
        textWrites_ = text_.writes;
        strip_.update(text_, now);
    }
    if (written || now >= stripChange_) {
        present();
    }
}

void WindowHost::toggleTextScreenView() {
    textScreenViewShown_ = !textScreenViewShown_;
    machine::textScreen(text_);
    present();
}

// Read back before presenting: after a present, what the renderer holds is undefined.
void WindowHost::saveWindowPicture() {
    refreshText(Clock::now());
    render();
    machine::Frame picture;
    SDL_GetRendererOutputSize(renderer_, &picture.width, &picture.height);
    picture.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    std::string error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(),
                             picture.width * 3) != 0) {
        std::fprintf(stderr, "window not saved: %s\n", SDL_GetError());
    } else if (!writePng(windowPicturePath_, picture, error)) {
        std::fprintf(stderr, "window not saved: %s\n", error.c_str());
    }
    SDL_RenderPresent(renderer_);
}

void WindowHost::saveCapture() {
    const std::filesystem::path folder = "capture";
    std::error_code status;
    std::filesystem::create_directories(folder, status);
    std::string path = nextCaptureFile(folder).string();
    std::string error;
    if (!windowPicturePath_.empty()) {
        saveWindowPicture();
    }
    if (saveScreen(path, error)) {
        std::fprintf(stderr, "screenshot saved to %s\n", path.c_str());
        if (recorder_) {
            recorder_->screenshot(idlePoints_, path);
        }
    } else {
        std::fprintf(stderr, "screenshot not saved: %s\n", error.c_str());
    }
}

} // namespace host
