// Drawing slots: each turns screen coordinates into the board's (rows counted from the
// bottom), moves the board's current point where the shape needs one, and sends one
// packet. Outline and filled shapes switch the board's fill mode first when needed.
// Pixel blocks go row by row as packets, or through the host port on boards with one.
// The slots of the driver table these fill.
#include <algorithm>
#include <cstring>

#include "backends/pgl/pgl_state.h"

namespace pgl {

namespace {

// A rectangle's bottom device row.
int16_t bottomRow(int16_t y, int16_t height) {
    return int16_t(screenMaxY - y - height + 1);
}

void shape(int16_t fillMode, int16_t x, int16_t y) {
    setFillMode(fillMode);
    sendMoveTo(x, deviceY(y));
}

constexpr int textPiece = 255;

void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    sendLine(x0, deviceY(y0), x1, deviceY(y1));
}

void frameRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    setFillMode(0);
    sendMoveTo(x, bottomRow(y, height));
    sendRectangle(width, height);
}

void fillRect(int16_t x, int16_t y, int16_t width, int16_t height) {
    setFillMode(1);
    sendMoveTo(x, bottomRow(y, height));
    sendRectangle(width, height);
}

void frameCircle(int16_t x, int16_t y, int16_t radius) {
    shape(0, x, y);
    sendCircle(radius);
}

void fillCircle(int16_t x, int16_t y, int16_t radius) {
    shape(1, x, y);
    sendCircle(radius);
}

void frameEllipse(int16_t x, int16_t y, int16_t radiusX, int16_t radiusY) {
    shape(0, x, y);
    sendEllipse(radiusX, radiusY);
}

void fillEllipse(int16_t x, int16_t y, int16_t radiusX, int16_t radiusY) {
    shape(1, x, y);
    sendEllipse(radiusX, radiusY);
}

void plotPixel(int16_t x, int16_t y) {
    sendMoveTo(x, deviceY(y));
    sendPixel();
}

void stretchRect(int16_t sourceX, int16_t sourceY, int16_t sourceWidth, int16_t sourceHeight,
                 int16_t targetX, int16_t targetY, int16_t targetWidth, int16_t targetHeight) {
    sendStretchBlock(sourceX, bottomRow(sourceY, sourceHeight), sourceWidth, sourceHeight, targetX,
                     bottomRow(targetY, targetHeight), targetWidth, targetHeight);
}

// The count of a text packet is a byte: a longer text goes in pieces of 255
// characters, each at its own place along the row.
int16_t drawText(int16_t x, int16_t y, int16_t count, const char* text) {
    if (text == nullptr || count < -1) {
        return 0;
    }
    const size_t length = count == -1 ? std::strlen(text) : strnlen(text, size_t(count));
    sendMoveTo(x, int16_t(screenMaxY - y - 1));
    if (length <= size_t(textPiece)) {
        sendText(int16_t(length), text);
        return 0;
    }
    for (size_t done = 0; done < length; done += textPiece) {
        if (done > 0) {
            sendMoveTo(int16_t(x + int32_t(done) * pglState.cellWidth),
                       int16_t(screenMaxY - y - 1));
        }
        sendText(int16_t(std::min<size_t>(textPiece, length - done)), text + done);
    }
    return 0;
}

int32_t textWidth(const char* text) {
    return text != nullptr ? int32_t(std::strlen(text)) * pglState.cellWidth : 0;
}

void copyRect(int16_t sourceX, int16_t sourceY, int16_t width, int16_t height, int16_t targetX,
              int16_t targetBottom) {
    sendCopyBlock(sourceX, bottomRow(sourceY, height), int16_t(sourceX + width - 1),
                  deviceY(sourceY), targetX, deviceY(targetBottom));
}

void clearScreen(int16_t colour) {
    sendClearScreen(uint8_t(colour));
}

void floodFill(int16_t x, int16_t y) {
    sendMoveTo(x, deviceY(y));
    sendSeedFill();
}

} // namespace

void setViewport(int16_t x, int16_t y, int16_t width, int16_t height) {
    sendClipRectangle(x, int16_t(x + width - 1), bottomRow(y, height), deviceY(y));
}

void saveArea(int16_t x, int16_t y, int16_t width, int16_t height) {
    sendSaveArea(x, bottomRow(y, height), int16_t(x + width - 1), deviceY(y));
    syncDevice();
}

void restoreArea(int16_t x, int16_t y, int16_t width, int16_t height) {
    sendRestoreArea(x, bottomRow(y, height), int16_t(x + width - 1), deviceY(y));
    syncDevice();
}

void writeRows(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const auto* row = static_cast<const uint8_t*>(pixels);
    const auto right = int16_t(x + width - 1);
    for (int r = 0; r < height; ++r, row += width) {
        const int16_t deviceRow = deviceY(y + r);
        sendWriteBlock(x, deviceRow, right, deviceRow, row);
    }
}

void readRows(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    auto* row = static_cast<uint8_t*>(pixels);
    const auto right = int16_t(x + width - 1);
    for (int r = 0; r < height; ++r, row += width) {
        const int16_t deviceRow = deviceY(y + r);
        sendReadBlock(x, deviceRow, right, deviceRow, row);
    }
}

void writeHostBlock(int16_t x, int16_t y, int16_t width, int16_t height, const void* pixels) {
    if (width <= 0 || height <= 0) {
        return;
    }
    hostPutBlock(x, y, int16_t(x + width - 1), int16_t(y + height - 1),
                 static_cast<const uint8_t*>(pixels));
}

void readHostBlock(int16_t x, int16_t y, int16_t width, int16_t height, void* pixels) {
    if (width <= 0 || height <= 0) {
        return;
    }
    hostGetBlock(x, y, int16_t(x + width - 1), int16_t(y + height - 1),
                 static_cast<uint8_t*>(pixels));
}

void fillDrawingSlots(GraphicsDriver& table) {
    fillShapeSlots(table, drawLine, frameRect, fillRect, frameCircle, fillCircle, frameEllipse,
                   fillEllipse);
    table.plotPixel = plotPixel;
    table.stretchRect = stretchRect;
    table.drawText = drawText;
    table.textWidth = textWidth;
    table.copyRect = copyRect;
    table.clearScreen = clearScreen;
    table.floodFill = floodFill;
    table.setViewport = setViewport;
    // The board's own save and restore; start-up may put expanded memory in their place.
    table.saveArea = saveArea;
    table.restoreArea = restoreArea;
    table.writeBlock = blocksThroughHostPort() ? writeHostBlock : writeRows;
    table.readBlock = blocksThroughHostPort() ? readHostBlock : readRows;
}

} // namespace pgl
