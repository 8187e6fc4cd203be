// A file opened through DOS that closes itself on every way out of a reader or writer,
// and the start every reader of a named file shares.
#pragma once

#include "gfx/open_file.h"
#include "imagefiles/byte_reader.h"
#include "machine/pc.h"

#include <cstdint>
#include <cstdio>

// Where a reader tells that its file cannot be opened: the message (with the name
// for its %s) and the stream, or nullptr for a reader that says nothing.
struct UnopenedMessage {
    std::FILE* stream = nullptr;
    const char* format = nullptr;
};

// Runs `read` on the bytes of the DOS file `name`; `unopened` when it cannot be
// opened.
template <typename Read>
int16_t readDosFile(const char* name, int16_t unopened, UnopenedMessage message, Read read) {
    OpenFile file(pc::dosOpen(name, "rb"));
    if (!file) {
        if (message.stream != nullptr) {
            std::fprintf(message.stream, message.format, name);
        }
        return unopened;
    }
    ByteReader input(file.get());
    return read(input);
}
