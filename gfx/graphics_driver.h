// The table of display operations through which all drawing goes, and the records
// beside it that describe the active screen: DisplayInfo, the mode table, the pen.
// Callers reach the table anew for every call: a mode change may refill it.
//
// Map of gfx/ (the bottom of the program: what every layer above draws through):
//   graphics_driver.cpp  the table's storage, the screen records, the pen, the device
//   driver_fill.cpp      what every back-end's fill of the table has alike, the initial
//                        attributes set through it
//   drawing_state.cpp    the user's drawing attributes and rectangles, and applying them
//   image_origin.cpp     where an image's top-left pixel lands on the screen
//   palette.cpp, builtin_palettes.cpp  the palette, its component tables, the interface
//                        colours, the built-in palettes
//   dither.cpp, true_colour_rows.cpp   true-colour pixels onto every depth
//   program_settings.cpp what start-up decided for every layer (verbose, expanded memory)
//   configuration_file.cpp  the file that keeps a board's mode table
//   text_screen.cpp      clearing the text screen through the video BIOS
//   generic_*.cpp        the generic layer: software drawing into a frame buffer of
//                        32-bit pixels, a file per group of slots (pixels, blocks, fill,
//                        seed fill, text, font, pointer, saved areas)
#pragma once

#include <cstdint>

struct DisplayInfo {
    int16_t initRasterOp;
    int16_t initFillMode;
    int16_t initTransparency;
    int16_t initAuxAttribute;
    int16_t initColour;
    int16_t initBackColour;
    int16_t cellHeight;
    int16_t cellWidth;
    int16_t viewX;
    int16_t viewY;
    int16_t viewWidth;
    int16_t viewHeight;
};

// One row of the mode table; 16 bytes as the board reports them.
#pragma pack(push, 1)
struct VideoModeEntry {
    int16_t width;
    int16_t height;
    int16_t bitsPerPixel;
    int32_t linePitch;   // bits on TIGA and PGL, bytes on VESA
    int16_t paletteBits; // kept for matching only
    int16_t pages;
    int16_t paletteSize;
};
#pragma pack(pop)
static_assert(sizeof(VideoModeEntry) == 16);

// Slots 0-49, in table order.
struct GraphicsDriver {
    int16_t (*init)(DisplayInfo* info);
    void (*shutdown)();
    void (*setMode)(int16_t index);
    int16_t (*getMode)();
    void (*drawLine)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
    void (*frameRect)(int16_t x, int16_t y, int16_t width, int16_t height);
    void (*frameCircle)(int16_t x, int16_t y, int16_t radius);
    void (*frameEllipse)(int16_t x, int16_t y, int16_t radiusX, int16_t radiusY);
    void (*selectOutline)();
    void (*plotPixel)(int16_t x, int16_t y);
    void (*stretchRect)(int16_t sourceX, int16_t sourceY, int16_t sourceWidth, int16_t sourceHeight,
                        int16_t targetX, int16_t targetY, int16_t targetWidth,
                        int16_t targetHeight);
    int16_t (*drawText)(int16_t x, int16_t y, int16_t count, const char* text);
    // The target is given by its bottom row: its top is targetBottom - height + 1.
    void (*copyRect)(int16_t sourceX, int16_t sourceY, int16_t width, int16_t height,
                     int16_t targetX, int16_t targetBottom);
    void (*writeBlock)(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels);
    void (*readBlock)(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels);
    void (*clearScreen)(int16_t colour);
    void (*fillRect)(int16_t x, int16_t y, int16_t width, int16_t height);
    void (*fillCircle)(int16_t x, int16_t y, int16_t radius);
    void (*fillEllipse)(int16_t x, int16_t y, int16_t radiusX, int16_t radiusY);
    void (*selectFilled)();
    void (*floodFill)(int16_t x, int16_t y);
    void (*spareSlot)();
    void (*setColour)(int16_t colour);
    void (*setBackColour)(int16_t colour);
    void (*setRasterOp)(int16_t code);
    void (*setFillMode)(int16_t mode);
    void (*setTransparency)(int16_t flag);
    void (*setAuxAttribute)(int16_t value);
    void (*setViewport)(int16_t x, int16_t y, int16_t width, int16_t height);
    int16_t (*getRasterOp)();
    int16_t (*getFillMode)();
    int16_t (*getTransparency)();
    int16_t (*getAuxAttribute)();
    int32_t (*textWidth)(const char* text);
    void (*pointerOn)(int16_t x, int16_t y);
    void (*movePointer)(int16_t x, int16_t y);
    void (*hidePointer)();
    void (*showPointer)();
    void (*pointerOff)();
    void (*setPointerColour)(int16_t colour);
    void (*setPaletteEntry)(int16_t index, int16_t red, int16_t green, int16_t blue);
    void (*setPaletteRange)(int16_t count, int16_t first, const uint8_t* triplets);
    void (*getPaletteEntry)(int16_t index, uint8_t* rgb);
    void (*getPaletteRange)(int16_t count, int16_t first, uint8_t* triplets);
    void (*waitIdle)();
    void (*saveArea)(int16_t x, int16_t y, int16_t width, int16_t height);
    void (*restoreArea)(int16_t x, int16_t y, int16_t width, int16_t height);
    int16_t (*loadFont)(const char* fileName);
    int16_t (*selectFont)(int16_t fontId); // -1: the mode's default font
    int16_t (*reserved)();
};
static_assert(sizeof(GraphicsDriver) == 50 * sizeof(void*));

// deviceKind values.
enum : int16_t { DevicePgl = 0, DeviceTiga = 1, DeviceVesa = 2 };

constexpr int modeTableCapacity = 28;

// Storage and the program-wide references that start-up points at it.
extern GraphicsDriver driverTable;
extern DisplayInfo displayInfoStorage;
extern GraphicsDriver* graphicsDriver;
extern DisplayInfo* displayInfo;

extern int16_t screenMaxX;
extern int16_t screenMaxY;
extern int16_t penX;
extern int16_t penY;

extern VideoModeEntry modeTable[modeTableCapacity];
extern int16_t modeCount;
extern int16_t currentMode;
extern VideoModeEntry* currentModeEntry;

// 16, 24 and 32 bits: pixels are colours, not palette indices.
inline bool trueColourDisplay() {
    const int16_t depth = currentModeEntry->bitsPerPixel;
    return depth == 16 || depth == 24 || depth == 32;
}

// Bytes a pixel takes in the blocks that readBlock and writeBlock carry in the current
// mode: a palette index, a 15-bit word, or the generic layer's green, red, blue and 0.
inline int16_t blockPixelBytes() {
    switch (currentModeEntry->bitsPerPixel) {
    case 16:
        return 2;
    case 24:
    case 32:
        return 4;
    default:
        return 1;
    }
}

extern int16_t deviceKind;
extern int16_t configMode;

// Width or height 0 stands for the whole mode.
void setViewportArea(int16_t x, int16_t y, int16_t width, int16_t height);
void movePen(int16_t x, int16_t y);
void lineTo(int16_t x, int16_t y);
void movePenBy(int16_t dx, int16_t dy);
void lineBy(int16_t dx, int16_t dy);
void recordDevice(int16_t kind, int16_t mode);
int16_t getDeviceKind();
// No device recorded, an empty table and mode list: the routines an earlier run filled
// in belong to a board that is gone.
void resetGraphicsDriver();

// ---- Filling the table (driver_fill.cpp) ----

// The attributes behind the getter slots 29-32, kept by the back-end whose routines
// fill the table.
struct KeptAttributes {
    int16_t rasterOp;
    int16_t fillMode;
    int16_t transparency;
    int16_t auxAttribute;
};

// How the fill's drawing routines lay out the screen: the back-ends' own pixels, or the
// generic layer's 32-bit frame buffer. Saved areas must be copied the same way.
enum class SavedAreaLayout { Aligned, Generic };
// Start-up's say over the save and restore slots (45 and 46), applied at the end of
// every fill, a mode change's too: where the areas go is not the back-ends' choice.
// A back-end that saves areas on its own leaves its pair in the slots; one that does
// not leaves them empty.
using SavedAreaInstaller = void (*)(GraphicsDriver& table, SavedAreaLayout layout);
extern SavedAreaInstaller savedAreaInstaller;

// The table the slots go into: the one start-up pointed at, or the storage before.
GraphicsDriver& tableToFill();
// A back-end's fill: `fillOwn` stores the back-end's routines into an empty table,
// then the slots every back-end has alike are added: getMode answers the current mode,
// slots 29-32 read `kept`, the installer has its say, and every slot still empty but
// the spare one gets a routine that does nothing (and answers 0).
void fillDriverTable(void (*fillOwn)(GraphicsDriver& table), const KeptAttributes& kept);

// Groups of slots that a back-end gives whole. A slot left empty becomes a routine
// that does nothing; with the group's routines as arguments, in the order of its
// slots, none is forgotten.
template <typename Slot> struct SlotRoutine;
template <typename Routine> struct SlotRoutine<Routine GraphicsDriver::*> { using Type = Routine; };
template <auto... Slots> struct SlotGroup {
    static void fill(GraphicsDriver& table,
                     typename SlotRoutine<decltype(Slots)>::Type... routines) {
        ((table.*Slots = routines), ...);
    }
};

inline constexpr auto fillShapeSlots =
    SlotGroup<&GraphicsDriver::drawLine, &GraphicsDriver::frameRect, &GraphicsDriver::fillRect,
              &GraphicsDriver::frameCircle, &GraphicsDriver::fillCircle,
              &GraphicsDriver::frameEllipse, &GraphicsDriver::fillEllipse>::fill;
inline constexpr auto fillAttributeSlots =
    SlotGroup<&GraphicsDriver::setColour, &GraphicsDriver::setBackColour,
              &GraphicsDriver::setRasterOp, &GraphicsDriver::setFillMode,
              &GraphicsDriver::setTransparency, &GraphicsDriver::setAuxAttribute>::fill;
inline constexpr auto fillPointerSlots =
    SlotGroup<&GraphicsDriver::pointerOn, &GraphicsDriver::movePointer,
              &GraphicsDriver::hidePointer, &GraphicsDriver::showPointer,
              &GraphicsDriver::pointerOff, &GraphicsDriver::setPointerColour>::fill;
inline constexpr auto fillPaletteSlots =
    SlotGroup<&GraphicsDriver::setPaletteEntry, &GraphicsDriver::setPaletteRange,
              &GraphicsDriver::getPaletteEntry, &GraphicsDriver::getPaletteRange>::fill;

// The attributes an initialisation gives, set through the table as every caller sets
// them: whichever layer's routines fill it now see them.
void applyInitialAttributes(const DisplayInfo& display);
