// Text in the board's fonts, and font files installed into board memory.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

constexpr uint16_t fontFileMark = 0x8040;
constexpr int fontHeaderBytes = 6;
// Entry 17 counts bytes in a word: a font goes to the board in pieces.
constexpr uint32_t transferPiece = 0x8000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

void setTransparencyRequest(bool on) {
    TypedRequest(on ? codeTransparencyOn : codeTransparencyOff).send(entryTypedRequest);
}

long fileSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long size = std::ftell(file);
    return size > 0 ? size : 0;
}

} // namespace

int16_t drawText(int16_t x, int16_t y, int16_t, const char* text) {
    if (text == nullptr) {
        return 0;
    }
    if (boardColour(tigaState.colour) == 0 && tigaState.kept.rasterOp == 0) {
        // Letters of the pixel 0 would vanish under transparency, which drops it: they
        // are drawn opaque in raster operation 1 (AND) on a background of every bit,
        // 255 in palette modes, which leaves the cells' background as it is.
        plainRequest(codeRasterOp, {word(1)});
        plainRequest(codeBackColour, {longWord(everyPixelBit())});
        setTransparencyRequest(false);
    } else {
        setTransparencyRequest(true);
        plainRequest(codeBackColour, {longWord(0)});
    }
    TypedRequest(codeText).signed16(x).signed16(y).string(text).send(entryTypedLongReply);
    // The background stays as set above; transparency and raster operation go back.
    setTransparencyRequest(tigaState.kept.transparency != 0);
    plainRequest(codeRasterOp, {word(tigaState.kept.rasterOp)});
    return 0;
}

int32_t textWidth(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    return int32_t(TypedRequest(codeTextWidth).string(text).send(entryTypedLongReply));
}

void readFontInformation(int16_t fontNumber, FontInformation& font) {
    TypedRequest(codeFontInformation)
        .signed16(fontNumber)
        .reply(font.bytes, sizeof font.bytes)
        .send(entryTypedBufferReply);
}

void takeCharacterSize(const FontInformation& font) {
    tigaState.cellHeight = font.characterHeight();
    tigaState.cellWidth = font.characterWidth() != 0 ? font.characterWidth() : font.maximumWidth();
}

int16_t loadFont(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    OpenFile file{pc::dosOpen(fileName, "rb")};
    if (!file) {
        return 0;
    }
    uint8_t header[fontHeaderBytes];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
        uint16_t(header[0] | header[1] << 8) != fontFileMark) {
        return -1;
    }
    const uint32_t statedLength = uint32_t(header[2]) | uint32_t(header[3]) << 8 |
                                  uint32_t(header[4]) << 16 | uint32_t(header[5]) << 24;
    // The length in the header is the file's word only: what goes to the board is
    // what the file holds, however much more the header claims.
    const uint32_t available =
        uint32_t(std::min<unsigned long>(statedLength, fileSize(file.get())));
    std::vector<uint8_t> contents(available);
    const uint32_t boardAddress = allocateBoardMemory(statedLength);
    if (boardAddress == 0) {
        return 0;
    }
    std::rewind(file.get());
    const size_t read = std::fread(contents.data(), 1, contents.size(), file.get());
    for (size_t sent = 0; sent < read;) {
        const size_t piece = std::min<size_t>(transferPiece, read - sent);
        hostToBoard(contents.data() + sent, boardAddress + uint32_t(sent) * 8, uint16_t(piece));
        sent += piece;
    }
    return int16_t(
        TypedRequest(codeInstallFont).immediate32(boardAddress).send(entryTypedLongReply));
}

int16_t selectFont(int16_t fontNumber) {
    if (fontNumber != -1) {
        if (int16_t(
                TypedRequest(codeSelectFont).immediate16(fontNumber).send(entryTypedLongReply)) ==
            0) {
            std::printf("can't select font %d\n", fontNumber);
            return 1;
        }
    }
    FontInformation font{};
    readFontInformation(fontNumber, font);
    takeCharacterSize(font);
    tigaState.info->cellHeight = tigaState.cellHeight;
    tigaState.info->cellWidth = tigaState.cellWidth;
    return 0;
}

} // namespace tiga
