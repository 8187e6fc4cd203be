// The display trace of the TIGA driver: one line per call of its interrupt and per far
// call through its function table, with the arguments as the driver reads them and
// the answer in DX:AX. Words show as four hex digits, 32-bit values as eight; a host
// buffer shows by its size (and its bytes when it holds at most eight), never by its
// address, which changes from run to run. An argument the driver cannot read where
// the entry expects it shows as "?". The names and the argument layouts come from the
// driver's tables, the ones it executes by: traced::* are the layouts the entry rows
// name.

#include "machine/pc_state.h"
#include "machine/trace.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace machine::tiga {

namespace {

constexpr uint16_t shownBufferBytes = 8;

std::string hex(uint32_t value, int digits) {
    char text[12];
    std::snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
    return text;
}

std::string quotedText(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        const auto byte = uint8_t(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            result += "\\x" + hex(byte, 2);
        } else {
            result.push_back(c);
        }
    }
    return result + "\"";
}

// "data[2]{00 0E}": a buffer by its size, and its bytes when there are few.
std::string buffer(const char* what, const void* bytes, uint64_t size) {
    std::string text = std::string(what) + "[" + std::to_string(size) + "]";
    if (bytes != nullptr && size <= shownBufferBytes) {
        text += "{" + trace::hexBytes(static_cast<const uint8_t*>(bytes), size_t(size)) + "}";
    }
    return text;
}

// Reads the argument words in the order an entry takes them and writes each out.
class ArgumentLine {
  public:
    explicit ArgumentLine(const ArgumentWords& words) : source(words) {}

    ArgumentLine& word() {
        uint16_t value = 0;
        append(source.word(next, value) ? hex(value, 4) : "?");
        next += 1;
        return *this;
    }
    ArgumentLine& words(int count) {
        for (int index = 0; index < count; ++index) {
            word();
        }
        return *this;
    }
    ArgumentLine& longValue() {
        uint32_t value = 0;
        append(source.longValue(next, value) ? hex(value, 8) : "?");
        next += 2;
        return *this;
    }
    ArgumentLine& text() {
        std::string value;
        append(source.text(next, value) ? quotedText(value) : "?");
        next += 2;
        return *this;
    }
    // A far pointer to a buffer of `size` bytes; a negative size is not known.
    ArgumentLine& pointer(const char* what, int64_t size) {
        const void* bytes = source.pointer(next);
        if (bytes == nullptr) {
            append("?");
        } else if (size < 0) {
            append(std::string(what) + "[?]");
        } else {
            append(buffer(what, bytes, uint64_t(size)));
        }
        next += 2;
        return *this;
    }
    // Whatever follows, a word at a time ("far" for a far pointer).
    ArgumentLine& rest() {
        while (next < source.size()) {
            if (source.pointer(next) != nullptr) {
                append("far");
                next += 2;
            } else {
                word();
            }
        }
        return *this;
    }
    const std::string& result() const { return line; }

    uint16_t peekWord(int index) const {
        uint16_t value = 0;
        return source.word(index, value) ? value : 0;
    }
    uint32_t peekLong(int index) const {
        uint32_t value = 0;
        return source.longValue(index, value) ? value : 0;
    }

  private:
    void append(const std::string& text) { line += " " + text; }

    const ArgumentWords& source;
    int next = 0;
    std::string line;
};

// Function code, n, then the n words, grouped as the code takes them.
std::string plainRequestLine(const char* unread, const ArgumentWords& words) {
    uint16_t code = 0;
    if (!words.word(0, code)) {
        return unread + ArgumentLine(words).rest().result();
    }
    uint16_t declared = 0;
    words.word(1, declared);
    const int count = std::clamp<int>(declared, 0, std::max(words.size() - 2, 0));
    std::string layout(size_t(count), 'w');
    std::string name = "request";
    if (const PlainRequest* known = findPlainRequest(code)) {
        name = known->name;
        size_t wordsTaken = 0;
        layout.clear();
        for (const char kind : std::string(known->layout)) {
            const size_t width = kind == 'l' ? 2 : 1;
            if (wordsTaken + width > size_t(count)) {
                break;
            }
            layout.push_back(kind);
            wordsTaken += width;
        }
        layout.append(size_t(count) - wordsTaken, 'w');
    }
    std::string text = hex(code, 4) + " " + name;
    for (size_t index = 0, word = 2; index < layout.size(); ++index) {
        uint16_t low = 0;
        uint32_t value = 0;
        if (layout[index] == 'l' && words.longValue(int(word), value)) {
            text += " " + hex(value, 8);
            word += 2;
        } else {
            text += " " + (words.word(int(word), low) ? hex(low, 4) : std::string("?"));
            word += 1;
        }
    }
    return text;
}

std::string typedArgument(const ArgumentWords& words, const TypedArgument& argument) {
    switch (argument.kind) {
    case kindImmediate:
    case kindSignedImmediate:
        return hex(argument.size == 2 ? uint16_t(argument.value) : argument.value,
                   argument.size * 2);
    case kindString: {
        std::string value;
        return words.text(argument.wordIndex, value) ? quotedText(value) : "?";
    }
    case kindHostData:
        return buffer("data", argument.pointer, argument.size);
    default:
        return buffer("reply", argument.pointer, argument.size);
    }
}

// Function code, the number of arguments, then each argument by its kind. A list
// the driver drops shows as its words.
std::string typedRequestLine(const char* unread, const ArgumentWords& words) {
    uint16_t code = 0;
    std::vector<TypedArgument> arguments;
    if (!words.word(0, code) || !parseTypedArguments(words, arguments)) {
        return unread + ArgumentLine(words).rest().result();
    }
    const TypedRequest* known = findTypedRequest(code);
    const std::string name = known != nullptr ? known->name : "request";
    std::string text = hex(code, 4) + " " + name;
    for (const TypedArgument& argument : arguments) {
        text += " " + typedArgument(words, argument);
    }
    return text;
}

// The bytes of a pixel block's host buffer from its start to the last pixel the driver
// touches; negative when the arguments describe no block the driver would move.
int64_t blockBytes(const ArgumentLine& line, int hostPitchWord, int hostColumnWord,
                   int hostRowWord) {
    const int64_t pitch = line.peekLong(hostPitchWord);
    const int64_t column = int16_t(line.peekWord(hostColumnWord));
    const int64_t row = int16_t(line.peekWord(hostRowWord));
    const int64_t width = int16_t(line.peekWord(12));
    const int64_t height = int16_t(line.peekWord(13));
    const uint16_t pixelSize = line.peekWord(14);
    if ((pixelSize != 8 && pixelSize != 16 && pixelSize != 32) || pitch <= 0 || column < 0 ||
        row < 0 || width <= 0 || height <= 0) {
        return -1;
    }
    return ((row + height - 1) * pitch + column + width) * (pixelSize / 8);
}

// The row's name, then the arguments `take` reads, then whatever follows them.
template <typename Take>
std::string entryLine(const char* name, const ArgumentWords& words, Take take) {
    ArgumentLine line(words);
    take(line);
    return name + line.rest().result();
}

} // namespace

namespace traced {

std::string noArguments(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine&) {});
}

std::string oneWord(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) { line.word(); });
}

std::string twoWords(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) { line.words(2); });
}

std::string threeWords(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) { line.words(3); });
}

std::string text(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) { line.text(); });
}

std::string hostToBoard(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) {
        line.pointer("data", line.peekWord(4)).longValue().word().word();
    });
}

std::string boardToHost(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) {
        line.longValue().pointer("reply", line.peekWord(4)).word().word();
    });
}

std::string writeBlock(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) {
        line.pointer("host", blockBytes(line, 2, 8, 9))
            .longValue()
            .longValue()
            .longValue()
            .words(8);
    });
}

std::string readBlock(const char* name, const ArgumentWords& words) {
    return entryLine(name, words, [](ArgumentLine& line) {
        line.longValue()
            .longValue()
            .pointer("host", blockBytes(line, 6, 10, 11))
            .longValue()
            .words(8);
    });
}

std::string plainRequest(const char* name, const ArgumentWords& words) {
    return plainRequestLine(name, words);
}

std::string typedRequest(const char* name, const ArgumentWords& words) {
    return typedRequestLine(name, words);
}

} // namespace traced

void traceEntry(int entry, const DriverEntry* row, const ArgumentWords& words, uint32_t answer) {
    if (!trace::active()) {
        return;
    }
    const std::string line =
        row != nullptr ? row->trace(row->name, words)
                       : traced::noArguments(("entry " + std::to_string(entry)).c_str(), words);
    trace::line("tiga " + line + " -> " + hex(answer, 8));
}

void traceInterrupt(int number, const pc::Regs& before, const pc::Regs& after) {
    if (trace::active()) {
        trace::line("tiga int " + hex(uint32_t(number), 2) + " ax=" + hex(before.ax, 4) +
                    " bx=" + hex(before.bx, 4) + " -> cf=" + (after.carry ? "1" : "0") + " bx=" +
                    hex(after.bx, 4) + " dx=" + hex(after.dx, 4) + " ax=" + hex(after.ax, 4));
    }
}

} // namespace machine::tiga
