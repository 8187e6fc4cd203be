/*
 * Connects the load and save menu items to the file dialog and to each file kind's reader or
 * writer, which file_kind picks from the name. A load runs with the pointer hidden and the
 * driver's transparency swapped for the block transparency, and afterwards sets the palette the
 * image needs. A save first checks that an area is marked where the writer needs one. Failures
 * reach the user as message boxes. Both handlers end by reapplying the drawing state that the
 * dialog replaced.
 */
#include "ui/load_save_commands.h"
#include "gfx/program_settings.h"

#include "edit/box_marking.h"
#include "gfx/drawing_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "gfx/text_screen.h"
#include "imagefiles/bmp_reader.h"
#include "imagefiles/file_kind.h"
#include "imagefiles/gif_reader.h"
#include "imagefiles/marked_area_gif.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/pcx_reader.h"
#include "imagefiles/raw_file.h"
#include "imagefiles/screen_sink.h"
#include "imagefiles/targa_reader.h"
#include "interaction/message_box.h"
#include "interaction/mouse.h"
#include "interaction/pointer_bracket.h"
#include "interaction/tracking.h"
#include "ui/file_selector.h"
#include "ui/font_change.h"
#include "ui/menu.h"
#include "ui/state_commands.h"

namespace {

// Lines of message boxes; a null pointer ends each list.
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

// Any nonzero result from a writer counts as a failure.
void tellWhenNotWritten(int16_t result) {
    if (result != 0) {
        messageBox(notWrittenBox);
    }
}

// The readers go by the editor's settings of the moment; what they hand on lands on
// the screen where the user drags it.
LoadOptions loadOptions() {
    LoadOptions options;
    options.verbose = programSettings.verbose != 0;
    options.clearTextScreen = clearTextScreen;
    return options;
}

// The sink puts decoded pixels on screen through placeImage and is told whether the palette is
// uniform and whether the display is true colour.
ScreenSink screenSink() {
    ScreenOptions options;
    options.uniformPalette = uniformPalette != 0;
    options.trueColourDisplay = trueColourDisplay() != 0;
    options.verbose = programSettings.verbose != 0;
    return ScreenSink(placeImage, options);
}

} // namespace

int16_t load_image_file(char* name) {
    graphicsDriver->hidePointer();
    beginPointerBracket();
    const int16_t kind = file_kind(name);
    // Kept so the transparency set for loading can be undone at the end.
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
        ScreenSink sink = screenSink();
        const LoadOptions options = loadOptions();
        const int16_t result = kind == FileGif   ? read_gif_file(name, sink, options)
                               : kind == FilePcx ? read_pcx_file(name, sink, options)
                                                 : read_bmp_file(name, sink, options);
        // The image's palette is applied only when the read succeeded and neither a uniform
        // palette nor a true-colour display is in use.
        if (result == 0 && uniformPalette == 0 && trueColourDisplay() == 0) {
            applyPalette(); // the image's palette reaches the screen
        }
        break;
    }
    case FileTga: {
        rememberPreviousPalette();
        ScreenSink sink = screenSink();
        // On a palette display, a Targa that loaded is shown through the uniform predefined
        // palette.
        if (process_targa_file(name, sink, loadOptions()) == 0 && trueColourDisplay() == 0) {
            loadPredefinedPalette(PaletteUniform);
        }
        break;
    }
    case FilePal:
        // rememberPreviousPalette runs before the image and palette kinds; RAW files and fonts
        // skip it.
        rememberPreviousPalette();
        read_pal_file(name);
        break;
    case FileRaw: {
        ScreenSink sink = screenSink();
        read_raw_file(name, sink);
        break;
    }
    case FileFont:
        // A font file becomes the current font, and fontChanged resizes the menus and the dialog
        // to fit it.
        graphicsDriver->selectFont(graphicsDriver->loadFont(name));
        fontChanged();
        break;
    default:
        break;
    }
    // On a true-colour display, the uniform default palette is set after every load, whatever the
    // kind.
    if (trueColourDisplay()) {
        uniformDefaultPalette();
    }
    graphicsDriver->setTransparency(driverTransparency);
    endPointerBracket();
    graphicsDriver->showPointer();
    // Returns 0 whether or not the file loaded.
    return 0;
}

int16_t save_image_file(char* name) {
    graphicsDriver->hidePointer();
    switch (file_kind(name)) {
    case FileUnknown:
        messageBox(unknownSaveBox);
        break;
    case FileGif:
        // GIF and RAW write only the marked box, so both refuse to write without a mark.
        if (markedBox.set == 0) {
            messageBox(noMarkBox);
        } else {
            const Rect16& box = markedBox.box;
            write_marked_area_gif(name, box.x, box.y, box.width, box.height);
        }
        break;
    case FilePal:
        tellWhenNotWritten(write_pal_file(name));
        break;
    case FileRaw:
        if (markedBox.set == 0) {
            messageBox(noMarkBox);
        } else {
            const Rect16& box = markedBox.box;
            tellWhenNotWritten(write_raw_file(name, box.x, box.y, box.width, box.height));
        }
        break;
    default:
        break; // readers only: nothing is written, nothing is shown
    }
    graphicsDriver->showPointer();
    return 0;
}

int16_t loadFileItem(MenuItem*) {
    if (std::optional<ChosenPath> path = chooseFile(FileDialogUse::Load)) {
        beginPointerBracket();
        load_image_file(path->text);
        endPointerBracket();
    }
    // chooseFile leaves the interface drawing state in force; this restores the user's state,
    // after a cancel too.
    applyDrawingState();
    return 1;
}

int16_t saveFileItem(MenuItem*) {
    if (std::optional<ChosenPath> path = chooseFile(FileDialogUse::Save)) {
        save_image_file(path->text);
    }
    applyDrawingState();
    return 1;
}
