#include "app/options.h"

#include "app/editor_state.h"
#include "app/environment.h"
#include "backends/tiga/tiga_backend.h"
#include "gfx/graphics_driver.h"
#include "gfx/program_settings.h"
#include "interaction/frame.h"

void scanOptions(int argc, char** argv) {
    takeTigaInterruptOption(nullptr);
    takeTigaEnvironment(environmentValue);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-' && argument[0] != '/') {
            break;
        }
        // Only the second character counts; the rest of the argument is ignored.
        switch (argument[1]) {
        case 'n':
        case 'N':
            configMode = 1;
            break;
        case 'e':
        case 'E':
            programSettings.useEms = 0;
            break;
        case 'v':
        case 'V':
            programSettings.verbose = 1;
            break;
        case 't':
        case 'T':
            break; // accepted, no effect
        case '3':
            threeDLook = 0;
            break;
        case 'i':
            // The TIGA driver's interrupt, decimal or 0x-hex: after a minus sign only.
            if (argument[0] == '-') {
                takeTigaInterruptOption(argument + 2);
            }
            break;
        default:
            break;
        }
    }
}
