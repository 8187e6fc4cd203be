/*
 * Parses event scripts into ScriptCommand lists. parseScript splits the text into lines and gives
 * each to a LineParser, whose first word picks the command in parseCommand. LineParser reads
 * words, numbers and buttons and throws ScriptError tagged with file and line, so parsing stops at
 * the first bad line. Key text goes through keyStrokes, which maps bracketed names and plain
 * characters to keystrokes. loadScript reads a whole file and parses it.
 */
#include "host/script.h"

#include "host/key_names.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace host {

namespace {

bool isBlank(char character) {
    return character == ' ' || character == '\t';
}

// Only ASCII letters are folded, so command words and button names match in any case.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') {
            character = char(character - 'A' + 'a');
        }
    }
    return lower;
}

class LineParser {
  public:
    // Keeps views of line and fileName, so both must outlive the parser and any copy of it.
    LineParser(std::string_view line, const std::string& fileName, int lineNumber)
        : line_(line), fileName_(fileName), lineNumber_(lineNumber) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw ScriptError(fileName_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

    // The next blank-separated word; empty at the end of the line or at a comment.
    std::string_view word() {
        // A '#' starts a comment only at the start of a word, so 'a#b' is one word. The position
        // stays at the '#', so every later call returns empty too.
        skipBlanks();
        std::size_t start = position_;
        if (start < line_.size() && line_[start] == '#') {
            return {};
        }
        while (position_ < line_.size() && !isBlank(line_[position_])) {
            ++position_;
        }
        return line_.substr(start, position_ - start);
    }

    std::string_view rest() {
        // Takes everything after the blanks, '#' included, and leaves the parser at the line's
        // end; key text is read this way, so it is typed as written.
        skipBlanks();
        std::string_view text = line_.substr(position_);
        position_ = line_.size();
        return text;
    }

    void expectEnd(std::string_view command) {
        if (!word().empty()) {
            fail("too many arguments for " + std::string(command));
        }
    }

    long number(std::string_view command, std::string_view what, long lowest, long highest) {
        std::string_view text = word();
        if (text.empty()) {
            fail(std::string(command) + " needs " + std::string(what));
        }
        // from_chars rejects a leading '+', so it is skipped by hand. The whole word must then
        // parse: '12x' and '+' fail. A value too big for long also fails, as not a number.
        // Example: '+40' gives 40, which is then checked against lowest to highest.
        long value = 0;
        const char* first = text.data();
        if (*first == '+') {
            ++first;
        }
        auto [end, status] = std::from_chars(first, text.data() + text.size(), value);
        if (status != std::errc() || end != text.data() + text.size() || first == end) {
            fail("not a number: '" + std::string(text) + "'");
        }
        if (value < lowest || value > highest) {
            fail(std::string(what) + " out of range " + std::to_string(lowest) + " to " +
                 std::to_string(highest) + ": " + std::string(text));
        }
        return value;
    }

    machine::MouseButton button(std::string_view command) {
        // An empty word and an unknown one fail with different messages; fail never returns, so
        // nothing follows the last call.
        std::string text = lowerCase(word());
        if (text == "left") {
            return machine::MouseButton::Left;
        }
        if (text == "right") {
            return machine::MouseButton::Right;
        }
        if (text.empty()) {
            fail(std::string(command) + " needs left or right");
        }
        fail("unknown button '" + text + "' (left or right)");
    }

  private:
    void skipBlanks() {
        while (position_ < line_.size() && isBlank(line_[position_])) {
            ++position_;
        }
    }

    std::string_view line_;
    std::size_t position_ = 0;
    const std::string& fileName_;
    int lineNumber_;
};

// "<" followed by a word and ">" names a key; one the script does not know is a mistake to
// point at, not text to type. A "<" without such a word after it is the character.
std::vector<KeyStroke> keyStrokes(const LineParser& parser, std::string_view text) {
    std::vector<KeyStroke> keys;
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] == '<') {
            // Example: in 'a<Enter>b' the '<' at 1 finds '>' at 7 and the name 'Enter'. In '<>'
            // the check close > position + 1 fails, so both characters are typed.
            const std::size_t close = text.find('>', position);
            if (close != std::string_view::npos && close > position + 1) {
                const std::string_view name = text.substr(position + 1, close - position - 1);
                // A name holding a blank, tab or another '<' is not a word. So for an unknown name
                // like '< b >' the '<' is typed as a character; only an unknown name free of these
                // fails.
                const bool word = name.find_first_of(" \t<") == std::string_view::npos;
                if (auto key = keyStrokeForName(name)) {
                    keys.push_back(*key);
                    position = close + 1;
                    continue;
                }
                if (word) {
                    parser.fail("unknown key '<" + std::string(name) + ">'");
                }
            }
        }
        // A '<' not starting a known name is typed alone, and scanning resumes at the next
        // character, so a later '<' gets its own chance.
        keys.push_back(keyStrokeForCharacter(text[position]));
        ++position;
    }
    return keys;
}

// Bound for move, motion and click coordinates; it fits an int.
constexpr long coordinateLimit = 32767;

// Every command but key ends with expectEnd, so any word after its arguments fails unless it
// starts a comment. key returns early because rest() has already used up the line.
ScriptCommand parseCommand(LineParser& parser, std::string_view keyword) {
    ScriptCommand command;
    std::string name = lowerCase(keyword);
    if (name == "move" || name == "motion") {
        command.kind = name == "move" ? ScriptCommandKind::Move : ScriptCommandKind::Motion;
        const char* what = name == "move" ? "X Y" : "DX DY";
        command.x = int(parser.number(name, what, -coordinateLimit, coordinateLimit));
        command.y = int(parser.number(name, what, -coordinateLimit, coordinateLimit));
    } else if (name == "down" || name == "up") {
        command.kind = name == "down" ? ScriptCommandKind::Down : ScriptCommandKind::Up;
        command.button = parser.button(name);
    } else if (name == "click") {
        command.kind = ScriptCommandKind::Click;
        command.button = parser.button(name);
        // A copy peeks at the next word without consuming it. With nothing or a comment after the
        // button the click has no position; otherwise both X and Y must be numbers.
        LineParser lookAhead = parser;
        if (!lookAhead.word().empty()) {
            command.hasPosition = true;
            command.x = int(parser.number(name, "X Y", -coordinateLimit, coordinateLimit));
            command.y = int(parser.number(name, "X Y", -coordinateLimit, coordinateLimit));
        }
    } else if (name == "key") {
        command.kind = ScriptCommandKind::Key;
        command.keys = keyStrokes(parser, parser.rest());
        if (command.keys.empty()) {
            parser.fail("key needs text");
        }
        return command;
    } else if (name == "idle") {
        command.kind = ScriptCommandKind::Idle;
        command.idleCount = parser.number(name, "N", 0, largestIdleCount);
    } else if (name == "pace") {
        command.kind = ScriptCommandKind::Pace;
        command.idleCount = parser.number(name, "N", 0, largestIdleCount);
    } else if (name == "screenshot") {
        command.kind = ScriptCommandKind::Screenshot;
        // The file name is one word: it holds no blanks and cannot start with '#'.
        command.path = std::string(parser.word());
        if (command.path.empty()) {
            parser.fail("screenshot needs a file name");
        }
    } else {
        parser.fail("unknown command '" + std::string(keyword) + "'");
    }
    parser.expectEnd(name);
    return command;
}

} // namespace

Script parseScript(std::string_view text, const std::string& fileName) {
    Script script;
    script.fileName = fileName;
    // Lines are counted from 1, blank and comment lines included, so error messages and
    // ScriptCommand::line match the file. A last line without a newline is still read; text ending
    // in a newline adds no empty line.
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // CRLF files parse like LF ones.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        LineParser parser(line, fileName, lineNumber);
        std::string_view keyword = parser.word();
        if (keyword.empty()) {
            continue;
        }
        ScriptCommand command = parseCommand(parser, keyword);
        command.line = lineNumber;
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ScriptError(path + ": cannot read the script: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Only a stream error counts; an empty file parses to a script with no commands.
    if (file.bad()) {
        throw ScriptError(path + ": cannot read the script");
    }
    return parseScript(text.str(), path);
}

} // namespace host
