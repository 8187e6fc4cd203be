#include "ui/load_save_commands.h"

#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/bmp_reader.h"
#include "imagefiles/file_kind.h"
#include "imagefiles/gif_reader.h"
#include "imagefiles/marked_area_gif.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/pcx_reader.h"
#include "imagefiles/raw_file.h"
#include "imagefiles/targa_reader.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/state_commands.h"

namespace {

const char* const unknownLoadBox[] = {
    " LOAD ",
    " ",
    " Unknown File Type! ",
    " ",
    " Not one of these: ",
    " .TGA (Targa), ",
    " .GIF (87), ",
    " .PCX, ",
    " .BMP (Windows 3), ",
    " .FNT (Tiga only), ",
    " .PAL (palette), ",
    " .RAW ",
    nullptr,
};
const char* const unknownSaveBox[] = {
    " SAVE ",  " ",     " Unknown File Type: ", " .GIF (87), .RAW, ", " .PAL (palette) ",
    " only! ", nullptr,
};
const char* const noMarkBox[] = {" MARK ", " ", " Area Mark not Set ", nullptr};
// A save that wrote nothing must not look like one that worked.
const char* const notWrittenBox[] = {" SAVE ", " ", " Can't Write File! ", nullptr};

void tellWhenNotWritten(int16_t result) {
    if (result != 0) {
        messageBox(notWrittenBox);
    }
}

} // namespace

int16_t load_image_file(char* name) {
    graphicsDriver->hidePointer();
    beginPointerBracket();
    const int16_t kind = file_kind(name);
    const int16_t driverTransparency = graphicsDriver->getTransparency();
    if (kind != FileUnknown) {
        graphicsDriver->setTransparency(blockTransparency.transparency);
    }
    switch (kind) {
    case FileUnknown:
        messageBox(unknownLoadBox);
        break;
    case FileGif:
    case FilePcx:
    case FileBmp: {
        rememberPreviousPalette();
        const int16_t result = kind == FileGif   ? read_gif_file(name, placeImage)
                               : kind == FilePcx ? read_pcx_file(name, placeImage)
                                                 : read_bmp_file(name, placeImage);
        if (result == 0 && uniformPalette == 0 && !trueColourDisplay()) {
            applyPalette(); // the image's palette reaches the screen
        }
        break;
    }
    case FileTga:
        rememberPreviousPalette();
        if (process_targa_file(name, placeImage) == 0 && !trueColourDisplay()) {
            loadPredefinedPalette(PaletteUniform);
        }
        break;
    case FilePal:
        rememberPreviousPalette();
        read_pal_file(name);
        break;
    case FileRaw:
        read_raw_file(name, placeImage);
        break;
    case FileFont:
        graphicsDriver->selectFont(graphicsDriver->loadFont(name));
        relayoutMenus();
        break;
    default:
        break;
    }
    if (trueColourDisplay()) {
        uniformDefaultPalette();
    }
    graphicsDriver->setTransparency(driverTransparency);
    endPointerBracket();
    graphicsDriver->showPointer();
    return 0;
}

int16_t save_image_file(char* name) {
    graphicsDriver->hidePointer();
    switch (file_kind(name)) {
    case FileUnknown:
        messageBox(unknownSaveBox);
        break;
    case FileGif:
        if (markedBox.set == 0) {
            messageBox(noMarkBox);
        } else {
            write_marked_area_gif(name, markedBox.box);
        }
        break;
    case FilePal:
        tellWhenNotWritten(write_pal_file(name));
        break;
    case FileRaw:
        if (markedBox.set == 0) {
            messageBox(noMarkBox);
        } else {
            tellWhenNotWritten(write_raw_file(name, markedBox.box));
        }
        break;
    default:
        break; // readers only: nothing is written, nothing is shown
    }
    graphicsDriver->showPointer();
    return 0;
}
