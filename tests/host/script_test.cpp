/*
 * Checks host::parseScript one line at a time: each command's fields, line numbers that count
 * blank and comment lines, key text with its <Name> escapes and scan codes, and the exact
 * FILE:LINE message for every rejected line. A round trip feeds every keystroke through
 * host::scriptTextForKey and back through the parser. The last tests cover scripts of only blanks
 * and comments, and host::loadScript naming its file in errors.
 */
#include "host/script.h"

#include "host/key_names.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using host::ScriptCommandKind;
using machine::MouseButton;

// Parses a one-line script and expects exactly one command; on none it returns a default command
// instead of reading front() of an empty vector.
host::ScriptCommand only(std::string_view text) {
    host::Script script = host::parseScript(text, "run.txt");
    EXPECT_EQ(script.commands.size(), 1u);
    return script.commands.empty() ? host::ScriptCommand{} : script.commands.front();
}

TEST(Script, EachCommand) {
    host::Script script = host::parseScript("# a session\n"
                                            "move 100 200\n"
                                            "motion -5 +7\n"
                                            "down left\n"
                                            "up RIGHT\n"
                                            "click right\n"
                                            "\n"
                                            "  click left 10 20   # trailing comment\n"
                                            "idle 500\n"
                                            "screenshot menu.png\n"
                                            "pace 0\n",
                                            "run.txt");
    EXPECT_EQ(script.fileName, "run.txt");
    ASSERT_EQ(script.commands.size(), 9u);
    const auto& commands = script.commands;

    EXPECT_EQ(commands[0].kind, ScriptCommandKind::Move);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].x, 100);
    EXPECT_EQ(commands[0].y, 200);

    EXPECT_EQ(commands[1].kind, ScriptCommandKind::Motion);
    // The explicit plus in "+7" is accepted as a sign.
    EXPECT_EQ(commands[1].x, -5);
    EXPECT_EQ(commands[1].y, 7);

    EXPECT_EQ(commands[2].kind, ScriptCommandKind::Down);
    EXPECT_EQ(commands[2].button, MouseButton::Left);
    EXPECT_EQ(commands[3].kind, ScriptCommandKind::Up);
    // "RIGHT" in capitals still parses, so button names ignore case.
    EXPECT_EQ(commands[3].button, MouseButton::Right);

    EXPECT_EQ(commands[4].kind, ScriptCommandKind::Click);
    EXPECT_EQ(commands[4].button, MouseButton::Right);
    // A click without coordinates keeps hasPosition false, so it presses wherever the pointer
    // already is.
    EXPECT_FALSE(commands[4].hasPosition);

    EXPECT_EQ(commands[5].kind, ScriptCommandKind::Click);
    EXPECT_EQ(commands[5].line, 8);
    EXPECT_TRUE(commands[5].hasPosition);
    EXPECT_EQ(commands[5].x, 10);
    EXPECT_EQ(commands[5].y, 20);

    EXPECT_EQ(commands[6].kind, ScriptCommandKind::Idle);
    EXPECT_EQ(commands[6].idleCount, 500);

    EXPECT_EQ(commands[7].kind, ScriptCommandKind::Screenshot);
    EXPECT_EQ(commands[7].path, "menu.png");

    EXPECT_EQ(commands[8].kind, ScriptCommandKind::Pace);
    // pace keeps its count in idleCount, the same field idle uses.
    EXPECT_EQ(commands[8].idleCount, 0);
}

TEST(Script, KeyTypesTheRestOfTheLineWithScanCodes) {
    // The second space after "key" is dropped but the inner one is typed, "#" is text here rather
    // than a comment, and the trailing "\r" is not typed.
    host::ScriptCommand command = only("key  aZ1 #!\r\n");
    EXPECT_EQ(command.kind, ScriptCommandKind::Key);
    std::vector<std::pair<int, int>> typed;
    for (const host::KeyStroke& key : command.keys) {
        typed.emplace_back(key.ascii, key.scanCode);
    }
    EXPECT_EQ(typed,
              (std::vector<std::pair<int, int>>{
                  {'a', 0x1E}, {'Z', 0x2C}, {'1', 0x02}, {' ', 0x39}, {'#', 0x04}, {'!', 0x02}}));
}

TEST(Script, NamedKeysAloneAndAmongText) {
    struct Case {
        const char* line;
        std::vector<std::pair<int, int>> keys;
    };
    // Names ignore case, and a bracket pair holding spaces, nothing, or no closing '>' is typed as
    // plain characters. Keys with no character (arrows, F-keys, Shift+Tab) get ascii 0. <A:S>
    // gives decimal ascii and scan code directly, so <0:72> is scan code 0x48, the same as <Up>.
    const Case cases[] = {
        {"key <Enter>", {{13, 0x1C}}},
        {"key <Backspace>", {{8, 0x0E}}},
        {"key <Esc>", {{27, 0x01}}},
        {"key <Space>", {{32, 0x39}}},
        {"key <enter>", {{13, 0x1C}}},
        {"key n<Enter>", {{'n', 0x31}, {13, 0x1C}}},
        {"key a < b >",
         {{'a', 0x1E},
          {' ', 0x39},
          {'<', 0x33},
          {' ', 0x39},
          {'b', 0x30},
          {' ', 0x39},
          {'>', 0x34}}},
        {"key <>", {{'<', 0x33}, {'>', 0x34}}},
        {"key <Enter",
         {{'<', 0x33}, {'E', 0x12}, {'n', 0x31}, {'t', 0x14}, {'e', 0x12}, {'r', 0x13}}},
        {"key <Tab><shift+tab>", {{9, 0x0F}, {0, 0x0F}}},
        {"key <Up><Down><Left><Right>", {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}}},
        {"key <Home><End><PgUp><PgDn><Ins><Del>",
         {{0, 0x47}, {0, 0x4F}, {0, 0x49}, {0, 0x51}, {0, 0x52}, {0, 0x53}}},
        {"key <F1><f10><F11><F12>", {{0, 0x3B}, {0, 0x44}, {0, 0x85}, {0, 0x86}}},
        {"key <Ctrl+A><ctrl+z>", {{1, 0x1E}, {26, 0x2C}}},
        {"key <0:72><255:0>", {{0, 0x48}, {255, 0}}},
    };
    for (const Case& testCase : cases) {
        host::ScriptCommand command = only(testCase.line);
        std::vector<std::pair<int, int>> typed;
        for (const host::KeyStroke& key : command.keys) {
            typed.emplace_back(key.ascii, key.scanCode);
        }
        EXPECT_EQ(typed, testCase.keys) << testCase.line;
    }
}

struct ErrorCase {
    const char* text;
    // The message is the full what() text, with the file name exactly as given to parseScript.
    const char* message; // the whole what(): FILE:LINE: message
};

class ScriptErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, NameTheFileAndLine) {
    try {
        host::parseScript(GetParam().text, "tests/run.txt");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const host::ScriptError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// "<b>" is rejected although "< b >" was typed as text, so a bracketed word without spaces must be
// a known name. <256:1> fails because ascii must fit in a byte. An idle count too long to convert
// is reported as not a number rather than out of range.
const ErrorCase errorCases[] = {
    {"jump 1 2", "tests/run.txt:1: unknown command 'jump'"},
    {"# first\n\nmove 1", "tests/run.txt:3: move needs X Y"},
    {"move 1 2 3", "tests/run.txt:1: too many arguments for move"},
    {"move x 2", "tests/run.txt:1: not a number: 'x'"},
    {"move 1 2.5", "tests/run.txt:1: not a number: '2.5'"},
    {"motion 40000 0", "tests/run.txt:1: DX DY out of range -32767 to 32767: 40000"},
    {"motion +", "tests/run.txt:1: not a number: '+'"},
    {"down", "tests/run.txt:1: down needs left or right"},
    {"up middle", "tests/run.txt:1: unknown button 'middle' (left or right)"},
    {"click left 5", "tests/run.txt:1: click needs X Y"},
    {"click left 5 6 7", "tests/run.txt:1: too many arguments for click"},
    {"key", "tests/run.txt:1: key needs text"},
    {"key   ", "tests/run.txt:1: key needs text"},
    {"key <Foo>", "tests/run.txt:1: unknown key '<Foo>'"},
    {"key a<b>c", "tests/run.txt:1: unknown key '<b>'"},
    {"key <Enter><F0>", "tests/run.txt:1: unknown key '<F0>'"},
    {"move 1 2\nkey <256:1>", "tests/run.txt:2: unknown key '<256:1>'"},
    {"idle", "tests/run.txt:1: idle needs N"},
    {"idle -1", "tests/run.txt:1: N out of range 0 to 1000000000: -1"},
    {"idle 99999999999999999999", "tests/run.txt:1: not a number: '99999999999999999999'"},
    {"pace", "tests/run.txt:1: pace needs N"},
    {"pace -1", "tests/run.txt:1: N out of range 0 to 1000000000: -1"},
    {"pace 1 2", "tests/run.txt:1: too many arguments for pace"},
    {"screenshot", "tests/run.txt:1: screenshot needs a file name"},
    {"screenshot a.png b.png", "tests/run.txt:1: too many arguments for screenshot"},
};

INSTANTIATE_TEST_SUITE_P(Script, ScriptErrors, testing::ValuesIn(errorCases));

// What a recording writes for each keystroke reads back as that keystroke, alone and
// among others on one line.
TEST(Script, KeysWrittenAsScriptTextReadBackTheSame) {
    // The list holds 128 characters on their own keys, each character on the C key (0x2E), all 256
    // scan codes with ascii 0, and Ctrl+A to Ctrl+Z as ascii 1 to 26.
    std::vector<host::KeyStroke> keys;
    for (int ascii = 0; ascii < 128; ++ascii) {
        keys.push_back(host::keyStrokeForCharacter(char(ascii)));
        keys.push_back({ascii, 0x2E}); // a character from another key, Ctrl+C among them
    }
    for (int scanCode = 0; scanCode < 256; ++scanCode) {
        keys.push_back({0, scanCode});
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        keys.push_back({letter - 'a' + 1, host::scanCodeOfKeyCap(letter)});
    }
    std::string line = "key ";
    for (const host::KeyStroke& key : keys) {
        std::string text = host::scriptTextForKey(key);
        // Each keystroke must come back as exactly one keystroke when alone on a key line.
        host::ScriptCommand alone = only("key " + text);
        ASSERT_EQ(alone.keys.size(), 1u) << text;
        EXPECT_EQ(alone.keys[0].ascii, key.ascii) << text;
        EXPECT_EQ(alone.keys[0].scanCode, key.scanCode) << text;
        line += text;
        if (text == "<") {
            line += "\nkey "; // a "<" ends its line, as a recording writes it
        }
    }
    std::vector<host::KeyStroke> typed;
    // The joined line is parsed again, so text that reads right alone but merges with the keys
    // beside it fails this count or order.
    for (const host::ScriptCommand& command : host::parseScript(line, "run.txt").commands) {
        typed.insert(typed.end(), command.keys.begin(), command.keys.end());
    }
    ASSERT_EQ(typed.size(), keys.size());
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(typed[index].ascii, keys[index].ascii) << index;
        EXPECT_EQ(typed[index].scanCode, keys[index].scanCode) << index;
    }
    EXPECT_EQ(host::scriptTextForKey({0, 0x48}), "<Up>");
    EXPECT_EQ(host::scriptTextForKey({19, 0x1F}), "<Ctrl+S>");
    // A space is written as <Space>, since a bare space right after "key" is dropped, as the
    // two-space line in KeyTypes shows.
    EXPECT_EQ(host::scriptTextForKey({' ', 0x39}), "<Space>");
    EXPECT_EQ(host::scriptTextForKey({'q', 0x10}), "q");
}

TEST(Script, BlankAndCommentLinesOnlyGiveNoCommands) {
    EXPECT_TRUE(host::parseScript("", "run.txt").commands.empty());
    // Tabs, "\r\n" and a final "#" comment with no newline all give nothing.
    EXPECT_TRUE(host::parseScript("\n\t\n  # nothing\r\n#", "run.txt").commands.empty());
}

TEST(Script, LoadReadsTheFileAndNamesItInErrors) {
    std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "script_load.txt";
    {
        std::ofstream file(path);
        file << "idle 3\nidle 4\nbogus\n";
    }
    try {
        host::loadScript(path.string());
        FAIL();
    } catch (const host::ScriptError& error) {
        // The error counts lines in the file, so "bogus" on the third line gives ":3:".
        EXPECT_EQ(std::string(error.what()), path.string() + ":3: unknown command 'bogus'");
    }
    std::filesystem::remove(path);
    try {
        host::loadScript(path.string());
        FAIL();
    } catch (const host::ScriptError& error) {
        // Once the file is removed, the message must start with the path and "cannot read the
        // script"; rfind at 0 checks only the start, so more detail may follow.
        EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": cannot read the script", 0),
                  0u);
    }
}

} // namespace
