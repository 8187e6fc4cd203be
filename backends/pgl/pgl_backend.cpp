// The PGL back-end's fill of the driver table, its initialisation and leaving, and the
// attribute slots, which send a packet only when the value changes.
#include "backends/pgl/pgl_backend.h"

#include "backends/pgl/pgl_state.h"
#include "gfx/configuration_file.h"
#include "gfx/program_settings.h"

namespace pgl {

// This is the back-end's single record: kept attribute values, the found screen geometry, the cell
// size and the DisplayInfo it fills.
PglState pglState{};

namespace {

// Query 32: width, height, bits per pixel, pages, after the reply length.
struct ScreenReply {
    // Byte 0 is the reply length. The words after it are little-endian.
    uint8_t bytes[1 + 6];

    // The low byte comes first: bytes 0x00 and 0x04 give 1024.
    int16_t word(int offset) const { return int16_t(bytes[offset] | bytes[offset + 1] << 8); }
    int16_t width() const { return word(1); }
    int16_t height() const { return word(3); }
    int16_t bitsPerPixel() const { return bytes[5]; }
    int16_t pages() const { return bytes[6]; }
};

// True-colour modes get twice the pitch, 16384 against 8192. findMode matches this pitch against
// the mode table.
int32_t linePitchFor(int bitsPerPixel) {
    return isTrueColour(bitsPerPixel) ? 16384 : 8192;
}

} // namespace

int16_t initialise(DisplayInfo* info) {
    // A null info is replaced by noDisplayInfo, so the display writes below always have a target.
    pglState.info = info != nullptr ? info : &noDisplayInfo;
    // Two device names are tried, and either one opening is enough; if both fail, the start fails.
    if (openDevice("cgb ") != transportOpen && openDevice("cgb1 ") != transportOpen) {
        return -1;
    }
    ScreenReply screen{};
    query(queryScreen, screen.bytes, sizeof screen.bytes);
    pglState.foundWidth = screen.width();
    pglState.foundHeight = screen.height();
    pglState.foundBitsPerPixel = screen.bitsPerPixel();
    pglState.foundPages = screen.pages();
    // The screen limits are the last pixel index, so width 1024 gives screenMaxX 1023.
    screenMaxX = int16_t(pglState.foundWidth - 1);
    screenMaxY = int16_t(pglState.foundHeight - 1);
    const int32_t linePitch = linePitchFor(pglState.foundBitsPerPixel);

    sendCoordinateSize();
    sendStartUp();

    // Only a TIGA board reads the file: nothing of it needs the board's word.
    readOrBuildModes(enumerateModes, nullptr);
    // An empty mode table leaves no mode to match, so the start returns -1.
    if (modeCount <= 0) {
        return -1;
    }
    currentMode = findMode(pglState.foundWidth, pglState.foundHeight, pglState.foundBitsPerPixel,
                           linePitch, 8, pglState.foundPages);
    currentModeEntry = &modeTable[currentMode];
    const VideoModeEntry& row = *currentModeEntry;
    sendDisplayArea(0, int16_t(row.width - 1), 0, int16_t(row.height - 1));
    sendScreenArea(0, int16_t(row.width - 1), 0, int16_t(row.height - 1));

    // The cell height is the glyph height plus two rows, 20 or 14. The auxiliary attribute carries
    // the cell width.
    if (largeCharacterCell()) {
        pglState.kept.auxAttribute = 12;
        pglState.cellWidth = 12;
        pglState.cellHeight = 18 + 2;
    } else {
        pglState.kept.auxAttribute = 8;
        pglState.cellWidth = 8;
        pglState.cellHeight = 12 + 2;
    }
    // Expanded memory is switched off here whatever the options set, so the board's own save and
    // restore remain.
    programSettings.useEms = 0;
    installModeVariant();

    setViewport(0, 0, row.width, row.height);
    DisplayInfo& display = *pglState.info;
    display.viewX = 0;
    display.viewY = 0;
    display.viewWidth = row.width;
    display.viewHeight = row.height;

    // The kept values are set to match what the board is about to be told, so the setters called
    // next skip every unchanged value.
    pglState.kept.rasterOp = 0;
    pglState.kept.transparency = 1;
    pglState.colour = 255;
    pglState.backColour = 0;
    display.initRasterOp = 0;
    display.initFillMode = pglState.kept.fillMode;
    display.initTransparency = 1;
    display.initAuxAttribute = pglState.kept.auxAttribute;
    display.initColour = 255;
    display.initBackColour = 0;
    display.cellHeight = pglState.cellHeight;
    display.cellWidth = pglState.cellWidth;
    // Through the table, as every caller does; the kept values make all but the
    // auxiliary attribute silent.
    applyInitialAttributes(display);

    // Graphics are switched on with 0. leave sends 1 after writing the configuration and before
    // closing the device.
    sendGraphics(0);
    return 0;
}

void leave() {
    writeConfiguration();
    sendGraphics(1);
    closeDevice();
}

// Each setter compares against the kept value and sends a packet only on a change, so repeated
// calls cost nothing.
void setColour(int16_t colour) {
    if (colour != pglState.colour) {
        pglState.colour = colour;
        sendColour(uint8_t(colour));
    }
}

void setBackColour(int16_t colour) {
    if (colour != pglState.backColour) {
        pglState.backColour = colour;
        sendBackColour(uint8_t(colour));
    }
}

void setRasterOp(int16_t code) {
    if (code != pglState.kept.rasterOp) {
        pglState.kept.rasterOp = code;
        sendRasterOp(boardRasterCode(code));
    }
}

void setFillMode(int16_t mode) {
    if (mode != pglState.kept.fillMode) {
        pglState.kept.fillMode = mode;
        sendFillMode(uint8_t(mode));
    }
}

void setTransparency(int16_t flag) {
    if (flag != pglState.kept.transparency) {
        pglState.kept.transparency = flag;
        sendTransparency(flag);
    }
}

// This setter has no comparison: every call sends a packet.
void setAuxAttribute(int16_t value) {
    pglState.kept.auxAttribute = value;
    sendAuxAttribute(value);
}

void fillTable(GraphicsDriver& table) {
    table.init = initialise;
    table.shutdown = leave;
    table.setMode = setMode;
    fillDrawingSlots(table);
    // Lambdas without captures convert to plain function pointers for the table's slots.
    table.selectOutline = [] { setFillMode(0); };
    table.selectFilled = [] { setFillMode(1); };
    fillAttributeSlots(table, setColour, setBackColour, setRasterOp, setFillMode, setTransparency,
                       setAuxAttribute);
    fillCursorSlots(table);
    // The slot has no use for the count of entries read.
    fillPaletteSlots(table, setPaletteEntry, setPaletteRange, getPaletteEntry,
                     [](int16_t count, int16_t first, uint8_t* triplets) {
                         pgl::getPaletteRange(count, first, triplets);
                     });
    table.waitIdle = syncDevice;
}

} // namespace pgl

// fillDriverTable receives the kept attributes along with the routine that fills the slots.
void fillPglDriver() {
    fillDriverTable(pgl::fillTable, pgl::pglState.kept);
}

// The descriptor starts closed with no buffer, as before the first openDevice.
void resetPglBackend() {
    pgl::pglState = pgl::PglState{};
    pgl::transport = pgl::Transport{};
    pgl::descriptor = pgl::PacketDescriptor{pgl::transportClosed, 0, nullptr, 0};
}
