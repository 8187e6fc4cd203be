/*
 * Turns the command line into host options, a machine configuration and the program's own
 * arguments. Arguments that start with "--" and come before a bare "--" are host options;
 * applyOption dispatches each one by name to a small parser. A parser that refuses a value throws
 * OptionError, and parseHostOptions turns that into the result's error message, stopping at the
 * first bad option. Alongside the program's arguments, a replay list keeps every argument except
 * the window-only options, so a run can be repeated with the same split. printUsage holds the help
 * text that describes all of these.
 */
#include "host/host_options.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace host {

namespace {

// Carries the message shown to the user; the parsers in this file throw it, and only
// parseHostOptions catches it.
struct OptionError {
    std::string message;
};

// A plain decimal number without sign or trailing characters.
std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    // from_chars accepts a leading minus for int, so both signs are refused here before parsing,
    // as is an empty text.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int gives result_out_of_range, and trailing text leaves end short of
    // the text's end: "12k" stops at the k and is refused.
    if (status != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool isPowerOfTwo(int value) {
    // Clearing the lowest set bit leaves zero only when a single bit is set: 8 & 7 is 0, but 12 &
    // 11 is 8.
    return value > 0 && (value & (value - 1)) == 0;
}

std::string describe(std::string_view name, std::string_view value) {
    // Rebuilds the option as the user typed it for messages: name window-kb and value 3 give
    // --window-kb=3.
    return "--" + std::string(name) + "=" + std::string(value);
}

int countInRange(std::string_view name, std::string_view value, int lowest, int highest,
                 int multipleOf) {
    // The range is inclusive, and multipleOf must not be zero because it divides. For example,
    // vram-kb=100 fails because 100 % 64 is 36, and the message reads "a number from 64 to 16384
    // in steps of 64".
    std::optional<int> count = parseCount(value);
    if (!count || *count < lowest || *count > highest || *count % multipleOf != 0) {
        std::string rule =
            "a number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        // With a step of 1 any whole number in range fits, so the message leaves the step out.
        if (multipleOf > 1) {
            rule += " in steps of " + std::to_string(multipleOf);
        }
        throw OptionError{"bad value in " + describe(name, value) + ": expected " + rule};
    }
    return *count;
}

machine::DisplayKind parseDisplay(std::string_view value) {
    // Only these exact lower-case words match; "VESA" is refused.
    if (value == "vesa") {
        return machine::DisplayKind::Vesa;
    }
    if (value == "tiga") {
        return machine::DisplayKind::Tiga;
    }
    if (value == "pgl") {
        return machine::DisplayKind::Pgl;
    }
    if (value == "none") {
        return machine::DisplayKind::None;
    }
    throw OptionError{"bad value in " + describe("display", value) +
                      ": expected vesa, tiga, pgl or none"};
}

int parsePglBoard(std::string_view value) {
    std::optional<int> board = parseCount(value);
    // A value that does not parse leaves board empty, and an empty optional compares unequal to
    // every known type, so it falls through to the error just as an unknown number does.
    for (int known : {2, 6, 14, 15, 16, 17}) {
        if (board == known) {
            return known;
        }
    }
    throw OptionError{"bad value in " + describe("pgl-board", value) +
                      ": expected 2, 6, 14, 15, 16 or 17"};
}

machine::PglInterface parsePglInterface(std::string_view value) {
    if (value == "queues") {
        return machine::PglInterface::Queues;
    }
    if (value == "shared") {
        return machine::PglInterface::SharedMemory;
    }
    throw OptionError{"bad value in " + describe("pgl-interface", value) +
                      ": expected queues or shared"};
}

std::string parsePglDevice(std::string_view value) {
    // The name is kept exactly as given, and only these two spellings are accepted.
    if (value == "cgb" || value == "cgb1") {
        return std::string(value);
    }
    throw OptionError{"bad value in " + describe("pgl-device", value) + ": expected cgb or cgb1"};
}

// SIZE[,GRANULARITY] in KB: a window at A000h spans at most 64 KB, and the
// granularity must divide the window for banks to tile it.
void parseWindow(std::string_view value, machine::Config& config) {
    std::string_view sizeText = value;
    std::string_view granularityText = value;
    // Without a comma, both texts are the whole value, so the granularity equals the size: "32"
    // gives 32,32.
    if (std::size_t comma = value.find(','); comma != std::string_view::npos) {
        sizeText = value.substr(0, comma);
        granularityText = value.substr(comma + 1);
    }
    std::optional<int> size = parseCount(sizeText);
    std::optional<int> granularity = parseCount(granularityText);
    // For example, "64,16" passes, "48" fails as not a power of two, "16,32" fails because the
    // granularity is larger than the size, and "64," fails because the empty granularity does not
    // parse. isPowerOfTwo refuses zero.
    if (!size || !granularity || !isPowerOfTwo(*size) || *size > 64 ||
        !isPowerOfTwo(*granularity) || *granularity > *size) {
        throw OptionError{"bad value in " + describe("window-kb", value) +
                          ": expected SIZE[,GRANULARITY], powers of two up to 64 with "
                          "the granularity no larger than the size"};
    }
    config.windowKb = *size;
    config.granularityKb = *granularity;
}

void parseDrive(std::string_view value, machine::Config& config) {
    // A letter, a colon and at least one path character are needed, so "D:" alone is refused.
    bool letterGiven =
        value.size() >= 3 && value[1] == ':' &&
        ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'));
    if (!letterGiven) {
        throw OptionError{"bad value in " + describe("drive", value) + ": expected X:PATH"};
    }
    // Lower-case letters are folded to upper case, so d: and D: name the same drive.
    char letter = value[0] >= 'a' ? char(value[0] - 'a' + 'A') : value[0];
    std::filesystem::path folder(value.substr(2));
    std::error_code status;
    // The error code keeps is_directory from throwing; any failure to check counts as no such
    // folder.
    if (!std::filesystem::is_directory(folder, status)) {
        throw OptionError{"bad value in " + describe("drive", value) + ": no such folder"};
    }
    // The DOS layer may outlive changes of the working directory.
    std::string absolute = std::filesystem::absolute(folder, status).lexically_normal().string();
    // A later --drive for the same letter replaces the earlier folder in place, so each letter
    // appears once and keeps the position of its first mapping.
    for (auto& drive : config.drives) {
        if (drive.first == letter) {
            drive.second = absolute;
            return;
        }
    }
    config.drives.emplace_back(letter, absolute);
}

// Decimal, or hexadecimal after 0x, as the TIGA tools write interrupt numbers.
int parseTigaInterrupt(std::string_view value) {
    std::optional<int> number;
    // At least one character must follow the prefix, so "0x" alone goes to parseCount, which
    // refuses it at the x.
    if (value.size() > 2 && (value.substr(0, 2) == "0x" || value.substr(0, 2) == "0X")) {
        int parsed = 0;
        std::string_view digits = value.substr(2);
        // from_chars in base 16 accepts a minus, which is why the first digit's sign is checked.
        // "0x7F" gives 127, and "127" written in decimal gives the same.
        auto [end, status] =
            std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 16);
        if (status == std::errc() && end == digits.data() + digits.size() &&
            digits.front() != '-' && digits.front() != '+') {
            number = parsed;
        }
    } else {
        number = parseCount(value);
    }
    // A text that does not parse and a number machine::usableTigaInterrupt rejects both get the
    // same message.
    if (!number || !machine::usableTigaInterrupt(*number)) {
        throw OptionError{"bad value in " + describe("tiga-interrupt", value) +
                          ": expected an interrupt from 0x60 to 0xFF other than 0x67 (the "
                          "EMS manager's)"};
    }
    return *number;
}

std::string requireText(std::string_view name, std::string_view value) {
    // valued only checks that "=" was present, so "--script=" arrives here with an empty value and
    // is refused.
    if (value.empty()) {
        throw OptionError{"--" + std::string(name) + " needs a file name"};
    }
    return std::string(value);
}

void applyOption(std::string_view argument, HostOptions& options) {
    // The argument is known to start with "--". The name runs to the first "=", so a value may
    // itself contain "="; without one, find gives npos and the whole body becomes the name.
    std::string_view body = argument.substr(2);
    std::size_t equals = body.find('=');
    std::string_view name = body.substr(0, equals);
    bool hasValue = equals != std::string_view::npos;
    std::string_view value = hasValue ? body.substr(equals + 1) : std::string_view();
    machine::Config& config = options.config;

    // Switch options refuse any value, even an empty one, so "--help=" is an error.
    auto flag = [&](bool& target, bool setting) {
        if (hasValue) {
            throw OptionError{"--" + std::string(name) + " takes no value"};
        }
        target = setting;
    };
    // Checks only that "=" was present; whether an empty value is allowed is left to each option's
    // parser.
    auto valued = [&]() {
        if (!hasValue) {
            throw OptionError{"--" + std::string(name) + " needs a value (--" + std::string(name) +
                              "=...)"};
        }
    };

    if (name == "help") {
        flag(options.helpRequested, true);
    } else if (name == "plain-vga") {
        flag(config.hiColor, false);
    } else if (name == "no-mouse") {
        flag(config.mouse, false);
    } else if (name == "display") {
        valued();
        config.display = parseDisplay(value);
    } else if (name == "tiga-vendor") {
        valued();
        // Unlike the file options, an empty vendor name gets its own wording here instead of going
        // through requireText.
        if (value.empty()) {
            throw OptionError{"--tiga-vendor needs a name"};
        }
        config.tigaVendor = std::string(value);
    } else if (name == "tiga-no-module") {
        flag(config.tigaModule, false);
    } else if (name == "tiga-interrupt") {
        valued();
        config.tigaInterrupt = parseTigaInterrupt(value);
    } else if (name == "pgl-board") {
        valued();
        config.pglBoard = parsePglBoard(value);
    } else if (name == "pgl-interface") {
        valued();
        config.pglInterface = parsePglInterface(value);
    } else if (name == "pgl-device") {
        valued();
        config.pglDevice = parsePglDevice(value);
    } else if (name == "vram-kb") {
        valued();
        // Sizes from 64 KB to 16 MB in whole 64 KB steps; 100 is refused.
        config.vramKb = countInRange(name, value, 64, 16384, 64);
    } else if (name == "window-kb") {
        valued();
        parseWindow(value, config);
    } else if (name == "ems-kb") {
        valued();
        // Zero is allowed; the usage text gives it as the PC without an EMS manager.
        config.emsKb = countInRange(name, value, 0, 32768, 16); // 16 KB pages
    } else if (name == "drive") {
        valued();
        parseDrive(value, config);
    } else if (name == "script") {
        valued();
        options.scriptPath = requireText(name, value);
    } else if (name == "screenshot") {
        valued();
        options.screenshotPath = requireText(name, value);
    } else if (name == "record") {
        valued();
        options.recordPath = requireText(name, value);
    } else if (name == "window-picture") {
        valued();
        options.windowPicturePath = requireText(name, value);
    } else if (name == "trace") {
        valued();
        config.tracePath = requireText(name, value);
    } else if (name == "scale") {
        valued();
        // A step of 1 means any whole scale from 1 to 16.
        options.scale = countInRange(name, value, 1, 16, 1);
    } else {
        // A name no branch knows lands here, including an empty one from "--=3".
        throw OptionError{"unknown option --" + std::string(name)};
    }
}

} // namespace

OptionsResult parseHostOptions(const std::vector<std::string>& arguments) {
    OptionsResult result;
    // The PC a user gets with no options has the board on which every tool draws.
    result.options.config.display = machine::DisplayKind::Tiga;
    // Once a bare "--" is seen, every later argument goes to the program, even one that starts
    // with "--".
    bool hostOptionsEnded = false;
    for (const std::string& argument : arguments) {
        // An argument without "--" does not end the host options, so the two kinds may interleave:
        // in "-v --no-mouse", --no-mouse is still taken as a host option.
        if (hostOptionsEnded || argument.rfind("--", 0) != 0) {
            result.options.programArguments.push_back(argument);
        } else if (argument == "--") {
            // The separator itself falls through to replayArguments, so a replay splits the
            // arguments the same way.
            hostOptionsEnded = true;
        } else {
            try {
                // The first bad option ends parsing: options after it are not applied, and
                // programArguments hold only what came before it.
                applyOption(argument, result.options);
            } catch (const OptionError& failure) {
                result.error = failure.message;
                return result;
            }
            // Recording, window scale and the window picture concern only the window session, so
            // they stay out of replayArguments; every other host option and every program argument
            // is kept there in order.
            if (argument.rfind("--record=", 0) == 0 || argument.rfind("--scale=", 0) == 0 ||
                argument.rfind("--window-picture=", 0) == 0) {
                continue;
            }
        }
        result.options.replayArguments.push_back(argument);
    }
    // Checked after the loop, so the conflict is reported whichever of the two options came first;
    // it is reached only when no option failed.
    if (!result.options.recordPath.empty() && !result.options.scriptPath.empty()) {
        result.error = "--record records a session in the window; it cannot be used with --script";
    }
    return result;
}

void printUsage(std::FILE* stream) {
    // The whole help text goes out in one fputs, so it has no format directives; keep its option
    // list in step with the names applyOption compares.
    std::fputs("usage: vormel [host options] [program options]\n"
               "\n"
               "Host options (the PC the program runs on, and how it is shown):\n"
               "  --display=vesa|tiga|pgl|none  the PC's display (default tiga); with none\n"
               "                                every detection fails\n"
               "  --tiga-vendor=NAME            the TIGA board's vendor name (a name with\n"
               "                                \"Elite\" gives the Elite register)\n"
               "  --tiga-no-module              the TIGA board cannot load its tigafbit module\n"
               "  --tiga-interrupt=N            the TIGA driver's interrupt (default 0x7F;\n"
               "                                another one is set in TIGA=N)\n"
               "  --pgl-board=N                 PGL board type 2, 6, 14, 15, 16 or 17 (default 2)\n"
               "  --pgl-interface=queues|shared  how a PGL board of type 14 takes packets: its\n"
               "                                host-port queues or its shared-memory window\n"
               "                                (default queues)\n"
               "  --pgl-device=cgb|cgb1         the PGL device driver's name (default cgb)\n"
               "  --plain-vga                   a super-VGA card without the HiColor ROM and DAC\n"
               "  --vram-kb=N                   video memory in KB (default 1024)\n"
               "  --window-kb=SIZE[,GRANULARITY]  bank window size and granularity in KB\n"
               "                                (default 64,64)\n"
               "  --ems-kb=N                    expanded memory in KB; 0 = no EMS manager\n"
               "                                (default 4096)\n"
               "  --no-mouse                    no mouse driver\n"
               "  --drive=X:PATH                map drive X: to a host folder (repeatable);\n"
               "                                C: is the host's root unless mapped; a start\n"
               "                                folder too deep for C: gets a letter of its own\n"
               "  --script=FILE                 headless: no window; input comes from the\n"
               "                                event script FILE\n"
               "  --screenshot=FILE             when the run ends, write the last graphics\n"
               "                                screen the program showed as PNG\n"
               "  --scale=N                     window scale (default: the largest whole\n"
               "                                scale that fits the desktop)\n"
               "  --record=FILE                 window: write the session's input (and the\n"
               "                                Ctrl+F5 screenshots) as an event script FILE\n"
               "                                that replays it with --script=FILE\n"
               "  --window-picture=FILE         window: Ctrl+F5 also writes the whole window,\n"
               "                                message strip included, as PNG FILE\n"
               "  --trace=FILE                  write the display traffic to FILE: VESA BIOS\n"
               "                                calls, TIGA requests, PGL packets in hex\n"
               "  --help                        show this text\n"
               "  --                            pass everything after it to the program\n"
               "\n"
               "Program options (with - or /, letters in either case):\n"
               "  -n   build the TIGA mode table afresh and write a new configuration file\n"
               "  -e   do not use expanded memory\n"
               "  -v   verbose: print diagnostic messages\n"
               "  -t   accepted; has no effect\n"
               "  -3   draw menus, boxes and dialogs flat instead of three-dimensional\n"
               "\n"
               "Event script (one command per line, # starts a comment):\n"
               "  move X Y                pointer to screen position (X, Y)\n"
               "  motion DX DY            raw mouse motion counts\n"
               "  down left|right         press a button; up left|right releases it\n"
               "  click left|right [X Y]  move when X Y are given, then press and release\n"
               "  key TEXT                type TEXT (the rest of the line); named keys may\n"
               "                          stand among it: <Enter> <Backspace> <Esc> <Space>\n"
               "                          <Tab> <Shift+Tab> <Up> <Down> <Left> <Right> <Home>\n"
               "                          <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F12>\n"
               "                          <Ctrl+A>..<Ctrl+Z>, and <ASCII:SCAN> for any key;\n"
               "                          a <word> that names no key is an error\n"
               "  idle N                  let N idle points pass with no input\n"
               "  pace N                  from here on N idle points pass after each event\n"
               "                          (8 until set); with 0, only idle lines part them\n"
               "  screenshot FILE         write the current screen as PNG\n"
               "\n"
               "Window: a click captures the mouse; Ctrl+F10 or the middle button releases\n"
               "it. Ctrl+F5 saves the screen as capture/vormelNNNN.png (with --record, a\n"
               "screenshot line in the recording). The strip under the screen shows the\n"
               "latest lines the program printed, for a few seconds; Ctrl+F9 shows the\n"
               "whole text screen and hides it again.\n",
               stream);
}

} // namespace host
