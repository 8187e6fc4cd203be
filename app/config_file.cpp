#include "app/config_file.h"

#include "backends/pgl/pgl_backend.h"
#include "backends/tiga/tiga_backend.h"
#include "backends/vesa/vesa_backend.h"
#include "edit/realtime_magnifier.h"
#include "ems/ems_stack.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/program_settings.h"
#include "imagefiles/pal_file.h"
#include "machine/pc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Only a palette that a started device showed is written back: a device that failed
// to start never loaded the file, and writing would replace the user's colours.
bool deviceStarted = false;

} // namespace

void expandedMemoryAreas(GraphicsDriver& table, SavedAreaLayout layout) {
    if (layout == SavedAreaLayout::Generic) {
        if (programSettings.useEms) {
            table.saveArea = emsSaveAreaGeneric;
            table.restoreArea = emsRestoreAreaGeneric;
        }
        return;
    }
    // A back-end without a save stack of its own always goes through the expanded
    // memory's, which keeps what does not fit there in host memory.
    if (table.saveArea == nullptr || programSettings.useEms) {
        table.saveArea = emsSaveAreaAligned;
        table.restoreArea = emsRestoreAreaAligned;
    }
}

int16_t detectDevice() {
    if (vesaPresent()) {
        return DeviceVesa;
    }
    if (tigaPresent()) {
        return DeviceTiga;
    }
    return DevicePgl;
}

int16_t startDevice() {
    deviceStarted = false;
    int16_t result = -1;
    switch (deviceKind) {
    case DeviceVesa:
        std::printf("selecting vesa\n");
        fillVesaDriver();
        result = graphicsDriver->init(displayInfo);
        loadPredefinedPalette(PaletteUniform);
        break;
    case DeviceTiga:
        if (programSettings.useEms == 0) {
            std::printf("This program would like 2MB of expanded memory!\n");
        }
        fillTigaDriver();
        // The real-time magnifier reaches the board's module through the back-end,
        // and the back-end stops the module's service at the end while it is on.
        magnifierRequest = fbitSet;
        watchMagnifierFlag(&magnifierSettings.magnifierOn);
        result = graphicsDriver->init(displayInfo);
        loadPredefinedPalette(PaletteUniform);
        applyPalette();
        break;
    case DevicePgl:
        fillPglDriver();
        result = graphicsDriver->init(displayInfo);
        break;
    default:
        return -1;
    }
    if (result == 0) {
        setViewportArea(0, 0, 0, 0);
    }
    // A palette file that cannot be read is passed over.
    if (paletteFileName) {
        read_pal_file(paletteFileName);
    }
    if (fontFileName) {
        graphicsDriver->selectFont(graphicsDriver->loadFont(fontFileName));
    }
    deviceStarted = result == 0;
    return result;
}

void shutDownDevice() {
    if (paletteFileName && deviceStarted) {
        write_pal_file(paletteFileName);
    }
    // A device that never got a back-end has nothing to close.
    if (graphicsDriver != nullptr && graphicsDriver->shutdown != nullptr) {
        graphicsDriver->shutdown();
    }
}
