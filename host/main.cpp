// The vormel executable: builds the PC the host options describe, attaches the
// window or the script host, and runs the program on it.
#include "host/host_options.h"
#include "host/program_entry.h"
#include "host/screen_capture.h"
#include "host/script.h"
#include "host/script_host.h"
#include "host/session_recorder.h"
#include "host/window_host.h"
#include "machine/machine.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Uses the path that /proc/self/exe links to when it can be read, and the given fallback (argv[0]
// below) when reading the link fails.
std::string runningExecutable(const char* fallback) {
    std::error_code status;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", status);
    return status ? std::string(fallback) : path.string();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    host::OptionsResult parsed = host::parseHostOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vormel: %s\n", parsed.error.c_str());
        host::printUsage(stderr);
        // Exit status 2 marks bad arguments, scripts, recordings or trace paths; 1 marks a window
        // that could not open; 0 follows a help request.
        return 2;
    }
    host::HostOptions& options = parsed.options;
    if (options.helpRequested) {
        host::printUsage(stdout);
        return 0;
    }

    std::unique_ptr<machine::Host> host;
    // A script path chooses the headless host, and the window, the recording and the window
    // picture are then never set up.
    if (!options.scriptPath.empty()) {
        try {
            host = std::make_unique<host::ScriptHost>(host::loadScript(options.scriptPath));
        } catch (const host::ScriptError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
    } else {
        std::string error;
        std::unique_ptr<host::WindowHost> window = host::WindowHost::open(options.scale, error);
        if (!window) {
            std::fprintf(stderr, "vormel: %s\nvormel: use --script=FILE to run without a window\n",
                         error.c_str());
            return 1;
        }
        // Recording belongs to the window host alone and is handed to the window before it becomes
        // the machine's host.
        if (!options.recordPath.empty()) {
            auto recorder =
                host::SessionRecorder::create(options.recordPath, options.replayArguments, error);
            if (!recorder) {
                std::fprintf(stderr, "vormel: %s\n", error.c_str());
                return 2;
            }
            window->recordInto(std::move(recorder));
        }
        if (!options.windowPicturePath.empty()) {
            window->writeWindowOnCapture(options.windowPicturePath);
        }
        host = std::move(window);
    }

    if (!options.config.tracePath.empty()) {
        // The trace file is opened for writing and closed at once, so an unwritable path stops the
        // run before the PC boots. Opening it with "w" creates the file or empties it.
        std::FILE* trace = std::fopen(options.config.tracePath.c_str(), "w");
        if (trace == nullptr) {
            std::fprintf(stderr, "vormel: cannot write the trace %s\n",
                         options.config.tracePath.c_str());
            return 2;
        }
        std::fclose(trace);
    }
    options.config.programPath = runningExecutable(argv[0]);
    // The PC boots with its configuration before any host is attached, and the host is attached
    // before the program's entry runs. It is detached again once the entry returns.
    machine::boot(options.config);
    machine::attachHost(host.get());
    int status = host::runProgramEntry(argv[0], options.programArguments);
    machine::attachHost(nullptr);
    std::fflush(stdout);

    // The screenshot is taken after the program ends but before powerOff, while the PC still
    // exists.
    if (!options.screenshotPath.empty()) {
        std::string error;
        if (!host::saveScreen(options.screenshotPath, error)) {
            std::fprintf(stderr, "vormel: screenshot not written: %s\n", error.c_str());
        }
    }
    machine::powerOff();
    // The host is released only after the PC is powered off.
    host.reset();
    // As a process would report it: -1 becomes 255.
    return status & 0xFF;
}
