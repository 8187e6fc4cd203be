// The fill of the driver table that every back-end shares, and the initial attributes
// set through it.
#include "gfx/graphics_driver.h"

namespace {

// The getters installed below read through this pointer each time they are called. They report the
// attributes object's values at that moment, so that object must outlive the table.
const KeptAttributes* kept = nullptr;

// Return values of a routine that does nothing: the callers read 0 as "none".
template <typename Result, typename... Arguments>
void nothingIfEmpty(Result (*&slot)(Arguments...)) {
    // A lambda without captures converts to the slot's plain function pointer. It returns a
    // value-initialised Result: zero, null, or nothing for void. A slot that is already set is
    // kept.
    if (slot == nullptr) {
        slot = [](Arguments...) -> Result { return Result(); };
    }
}

void fillEmptySlots(GraphicsDriver& table) {
    nothingIfEmpty(table.init);
    nothingIfEmpty(table.shutdown);
    nothingIfEmpty(table.setMode);
    nothingIfEmpty(table.drawLine);
    nothingIfEmpty(table.frameRect);
    nothingIfEmpty(table.frameCircle);
    nothingIfEmpty(table.frameEllipse);
    nothingIfEmpty(table.selectOutline);
    nothingIfEmpty(table.plotPixel);
    nothingIfEmpty(table.stretchRect);
    nothingIfEmpty(table.drawText);
    nothingIfEmpty(table.copyRect);
    nothingIfEmpty(table.writeBlock);
    nothingIfEmpty(table.readBlock);
    nothingIfEmpty(table.clearScreen);
    nothingIfEmpty(table.fillRect);
    nothingIfEmpty(table.fillCircle);
    nothingIfEmpty(table.fillEllipse);
    nothingIfEmpty(table.selectFilled);
    nothingIfEmpty(table.floodFill);
    // Slot 21 is nobody's.
    nothingIfEmpty(table.setColour);
    nothingIfEmpty(table.setBackColour);
    nothingIfEmpty(table.setRasterOp);
    nothingIfEmpty(table.setFillMode);
    nothingIfEmpty(table.setTransparency);
    nothingIfEmpty(table.setAuxAttribute);
    nothingIfEmpty(table.setViewport);
    nothingIfEmpty(table.textWidth);
    nothingIfEmpty(table.pointerOn);
    nothingIfEmpty(table.movePointer);
    nothingIfEmpty(table.hidePointer);
    nothingIfEmpty(table.showPointer);
    nothingIfEmpty(table.pointerOff);
    nothingIfEmpty(table.setPointerColour);
    nothingIfEmpty(table.setPaletteEntry);
    nothingIfEmpty(table.setPaletteRange);
    nothingIfEmpty(table.getPaletteEntry);
    nothingIfEmpty(table.getPaletteRange);
    nothingIfEmpty(table.waitIdle);
    nothingIfEmpty(table.saveArea);
    nothingIfEmpty(table.restoreArea);
    nothingIfEmpty(table.loadFont);
    nothingIfEmpty(table.selectFont);
    nothingIfEmpty(table.reserved);
}

} // namespace

SavedAreaInstaller savedAreaInstaller = nullptr;

// When a table is active it is overwritten in place; otherwise driverTable is filled.
GraphicsDriver& tableToFill() {
    return graphicsDriver != nullptr ? *graphicsDriver : driverTable;
}

void fillDriverTable(void (*fillOwn)(GraphicsDriver& table), const KeptAttributes& attributes) {
    kept = &attributes;
    // The table starts with every slot null, so fillOwn only has to set its own routines. The
    // getters and the saved-area routines assigned after fillOwn replace whatever it put in those
    // slots. fillEmptySlots runs last, so it only reaches slots that are still null.
    GraphicsDriver table{};
    fillOwn(table);
    table.getMode = [] { return currentMode; };
    table.getRasterOp = [] { return kept->rasterOp; };
    table.getFillMode = [] { return kept->fillMode; };
    table.getTransparency = [] { return kept->transparency; };
    table.getAuxAttribute = [] { return kept->auxAttribute; };
    if (savedAreaInstaller != nullptr) {
        savedAreaInstaller(table, SavedAreaLayout::Aligned);
    }
    fillEmptySlots(table);
    // The table is copied into place whole, once every slot has been decided.
    tableToFill() = table;
}

// Calls go through graphicsDriver, so it must point at a filled table. Setters the back-end left
// empty do nothing here.
void applyInitialAttributes(const DisplayInfo& display) {
    graphicsDriver->setRasterOp(display.initRasterOp);
    graphicsDriver->setFillMode(display.initFillMode);
    graphicsDriver->setTransparency(display.initTransparency);
    graphicsDriver->setAuxAttribute(display.initAuxAttribute);
    graphicsDriver->setColour(display.initColour);
    graphicsDriver->setBackColour(display.initBackColour);
}
