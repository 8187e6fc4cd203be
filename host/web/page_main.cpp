// The page's program: the PC and VORMEL in the browser. It waits for the page to ask
// for a run, builds the PC the run's host options describe, runs the program on it,
// reports how it ended, and waits for the next run: a restart with another display,
// "start again" after the program quit, or a test's script.
#include "host/host_options.h"
#include "host/program_entry.h"
#include "host/script.h"
#include "host/web/page_bridge.h"
#include "host/web/page_host.h"
#include "machine/machine.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The page's C: drive, kept in the browser's storage by the page.
const char* const driveC = "/vormel/c";
// Where the program "is": its configuration file goes beside it, on C:.
const char* const programPath = "/vormel/c/VORMEL.EXE";
const char* const scriptPath = "/vormel/page.script";
const char* const recordingPath = "/vormel/session.script";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            result.push_back(line);
        }
    }
    return result;
}

// One run as the page asked for it; its exit status as a process would report it.
int run() {
    std::vector<std::string> arguments = lines(host::takePageText(pageStartArguments));
    arguments.push_back(std::string("--drive=C:") + driveC);
    host::OptionsResult parsed = host::parseHostOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vormel: %s\n", parsed.error.c_str());
        return 2;
    }
    host::HostOptions& options = parsed.options;

    std::unique_ptr<host::ScriptHost> script;
    const std::string scriptText = host::takePageText(pageScript);
    if (!scriptText.empty()) {
        std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << scriptText;
        try {
            script = std::make_unique<host::ScriptHost>(host::loadScript(scriptPath));
        } catch (const host::ScriptError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
    }
    host::PageHost page(std::move(script));
    if (scriptText.empty()) {
        // Every session is recorded, so that the page can hand it out as a script.
        // Replayed natively with C: mapped to the folder that holds the page's files, the
        // program sees the same drive.
        std::vector<std::string> replay{"--drive=C:."};
        for (const std::string& argument : options.replayArguments) {
            if (argument.rfind("--drive=C:", 0) != 0) {
                replay.push_back(argument);
            }
        }
        std::string error;
        if (auto recorder =
                host::SessionRecorder::create(recordingPath, replay, error, "the page")) {
            page.recordInto(std::move(recorder));
        } else {
            std::fprintf(stderr, "vormel: %s\n", error.c_str());
        }
    }

    options.config.programPath = programPath;
    // As in a native run started in the drive's folder: a script's screenshots land on C:.
    if (chdir(driveC) != 0) {
        std::fprintf(stderr, "vormel: drive C: (%s) is missing\n", driveC);
        return 2;
    }
    machine::boot(options.config);
    machine::attachHost(&page);
    int status = host::runProgramEntry("VORMEL", options.programArguments);
    machine::attachHost(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    page.finishRecording("the program ended here");
    page.presentFinalScreen();
    machine::powerOff();
    return status & 0xFF;
}

} // namespace

int main() {
    for (;;) {
        pageAwaitStart();
        pageRunEnded(run());
    }
}
