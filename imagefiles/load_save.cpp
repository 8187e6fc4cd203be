/*
 * Routes load and save commands to the readers and writers by the file name's extension. file_kind
 * upper-cases the name and looks its extension up in fileKinds. load_image_file hides the pointer,
 * sets the editor's transparency for known kinds, calls the reader and then settles the palette,
 * restoring the driver's transparency and the pointer afterwards. save_image_file writes GIF and
 * RAW files from the marked area and PAL files from the palette, with a message box when the kind
 * is unknown, no mark is set, or a PAL or RAW write reports failure. markedAreaPixel feeds the GIF
 * writer from the screen one cached row at a time.
 */
#include "imagefiles/load_save.h"

#include "app/editor_state.h"
#include "gfx/graphics_driver.h"
#include "gfx/palette.h"
#include "imagefiles/block_output.h"
#include "imagefiles/bmp_reader.h"
#include "imagefiles/gif_reader.h"
#include "imagefiles/gif_writer.h"
#include "imagefiles/pal_file.h"
#include "imagefiles/pcx_reader.h"
#include "imagefiles/raw_file.h"
#include "imagefiles/targa_reader.h"
#include "ui/menu.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

struct KindByExtension {
    const char* extension;
    int16_t kind;
};
// Extensions are upper case because file_kind compares them with the name after upper-casing it.
constexpr KindByExtension fileKinds[] = {
    {".GIF", FileGif},  {".FRA", FileGif}, {".TGA", FileTga}, {".PCX", FilePcx},
    {".FNT", FileFont}, {".BMP", FileBmp}, {".PAL", FilePal}, {".RAW", FileRaw},
};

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

// The row of the marked area last read from the screen.
std::vector<uint8_t> sourceRow;
// -1 matches no row the writer asks for, so its first call reads from the screen.
int16_t cachedRow = -1;
size_t readPosition = 0;

// Sets the origin to the mark's corner for markedAreaPixel, sizes the row to the mark's width (0
// for a negative one) and forces a fresh read; the row is released after write_gif_file returns.
void saveGif(const char* name) {
    const Rect16 box = editorState.markBox;
    setImageOrigin(box.x, box.y);
    sourceRow.assign(size_t(box.width > 0 ? box.width : 0), 0);
    cachedRow = -1;
    write_gif_file(name, box.width, box.height, 8, paletteRed, paletteGreen, paletteBlue,
                   markedAreaPixel);
    sourceRow.clear();
}

} // namespace

int16_t file_kind(char* name) {
    for (char* c = name; *c; ++c) {
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    }
    // The extension is searched for only after the last backslash, so a dot in a directory name
    // does not count: C:\PICS.OLD\CAT is unknown.
    const char* base = std::strrchr(name, '\\');
    const char* extension = std::strrchr(base ? base : name, '.');
    if (extension == nullptr) {
        return FileUnknown;
    }
    for (const KindByExtension& entry : fileKinds) {
        // The comparison is exact, so ".GIFF" or a bare "." is unknown.
        if (std::strcmp(extension, entry.extension) == 0) {
            return entry.kind;
        }
    }
    return FileUnknown;
}

int16_t load_image_file(char* name) {
    graphicsDriver->hidePointer();
    beginPointerBracket();
    const int16_t kind = file_kind(name);
    const int16_t driverTransparency = graphicsDriver->getTransparency();
    // The editor's transparency is set only when a reader will run, while the driver's own value
    // is restored at the end in every case.
    if (kind != FileUnknown) {
        graphicsDriver->setTransparency(editorState.transparency);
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
        // The image's palette reaches the screen only after a successful read, and not while the
        // palette is kept uniform or the display is true-colour.
        if (result == 0 && editorState.uniformPalette == 0 && editorState.trueColourDisplay == 0) {
            applyPalette(); // the image's palette reaches the screen
        }
        break;
    }
    case FileTga:
        rememberPreviousPalette();
        // A Targa image read onto a palette display gets the predefined uniform palette.
        if (process_targa_file(name, placeImage) == 0 && editorState.trueColourDisplay == 0) {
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
    // A true-colour display gets the uniform default palette after every load, whatever the kind.
    if (editorState.trueColourDisplay) {
        uniformDefaultPalette();
    }
    graphicsDriver->setTransparency(driverTransparency);
    endPointerBracket();
    graphicsDriver->showPointer();
    // Failures are told by the readers or by message boxes; the caller always sees 0.
    return 0;
}

int16_t save_image_file(char* name) {
    graphicsDriver->hidePointer();
    switch (file_kind(name)) {
    case FileUnknown:
        messageBox(unknownSaveBox);
        break;
    case FileGif:
        if (editorState.markBoxSet == 0) {
            messageBox(noMarkBox);
        } else {
            saveGif(name);
        }
        break;
    case FilePal:
        tellWhenNotWritten(write_pal_file(name));
        break;
    case FileRaw:
        if (editorState.markBoxSet == 0) {
            messageBox(noMarkBox);
        } else {
            tellWhenNotWritten(write_raw_file(name));
        }
        break;
    default:
        break; // readers only: nothing is written, nothing is shown
    }
    graphicsDriver->showPointer();
    return 0;
}

int16_t markedAreaPixel(int16_t, int16_t y) {
    // The cache goes by the row asked for, so that every row below the screen starts
    // afresh on the area's row 0.
    if (y != cachedRow) {
        const int16_t screenRow = imageOriginY + y > screenMaxY ? int16_t(0) : y;
        graphicsDriver->readBlock(imageOriginX, int16_t(imageOriginY + screenRow),
                                  int16_t(sourceRow.size()), 1, sourceRow.data());
        cachedRow = y;
        readPosition = 0;
    }
    // Each call takes the next pixel of the cached row whatever x is, and calls beyond the row's
    // width give 0.
    return readPosition < sourceRow.size() ? sourceRow[readPosition++] : 0;
}
