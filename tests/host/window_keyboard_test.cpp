/*
 * Checks how key presses and typed text become BIOS keystrokes of an ASCII code and a scan code. A
 * key that types no text, such as Enter, Escape, a function key, an arrow or Ctrl with a letter,
 * becomes a keystroke straight from its key press. Letters, digits, space and modifier keys give
 * nothing from the press and wait for their text event instead. Text is turned into keystrokes
 * byte by byte, and bytes outside ASCII are dropped.
 */
#include "host/window_keyboard.h"

#include <gtest/gtest.h>

namespace {

// The keystroke a key press must give. An ascii of 0 marks keys that carry only a scan code, such
// as Shift+Tab, the function keys and the arrows.
struct KeyCase {
    SDL_Keycode symbol;
    Uint16 modifiers;
    int ascii;
    int scanCode;
};

TEST(WindowKeyboard, KeysWithoutTextBecomeBiosKeystrokes) {
    // Enter and keypad Enter give the same 13 and 0x1C. Ctrl with a letter gives its control code:
    // c gives 3 and z gives 26.
    const KeyCase cases[] = {
        {SDLK_RETURN, KMOD_NONE, 13, 0x1C},   {SDLK_KP_ENTER, KMOD_NONE, 13, 0x1C},
        {SDLK_BACKSPACE, KMOD_NONE, 8, 0x0E}, {SDLK_ESCAPE, KMOD_NONE, 27, 0x01},
        {SDLK_TAB, KMOD_NONE, 9, 0x0F},       {SDLK_TAB, KMOD_LSHIFT, 0, 0x0F},
        {SDLK_F1, KMOD_NONE, 0, 0x3B},        {SDLK_F10, KMOD_NONE, 0, 0x44},
        {SDLK_F11, KMOD_NONE, 0, 0x85},       {SDLK_F12, KMOD_NONE, 0, 0x86},
        {SDLK_UP, KMOD_NONE, 0, 0x48},        {SDLK_DOWN, KMOD_NONE, 0, 0x50},
        {SDLK_LEFT, KMOD_NONE, 0, 0x4B},      {SDLK_RIGHT, KMOD_NONE, 0, 0x4D},
        {SDLK_HOME, KMOD_NONE, 0, 0x47},      {SDLK_END, KMOD_NONE, 0, 0x4F},
        {SDLK_PAGEUP, KMOD_NONE, 0, 0x49},    {SDLK_PAGEDOWN, KMOD_NONE, 0, 0x51},
        {SDLK_INSERT, KMOD_NONE, 0, 0x52},    {SDLK_DELETE, KMOD_NONE, 0, 0x53},
        {SDLK_c, KMOD_LCTRL, 3, 0x2E},        {SDLK_z, KMOD_RCTRL, 26, 0x2C},
    };
    for (const KeyCase& key : cases) {
        // Zero-initialised, so only the symbol and the modifiers differ between cases.
        SDL_Keysym keysym{};
        keysym.sym = key.symbol;
        keysym.mod = key.modifiers;
        auto stroke = host::keyStrokeForKeyPress(keysym);
        // ASSERT ends the case before the dereferences below can touch an empty optional.
        ASSERT_TRUE(stroke.has_value()) << SDL_GetKeyName(key.symbol);
        EXPECT_EQ(stroke->ascii, key.ascii) << SDL_GetKeyName(key.symbol);
        EXPECT_EQ(stroke->scanCode, key.scanCode) << SDL_GetKeyName(key.symbol);
    }
}

TEST(WindowKeyboard, CharacterKeysAndModifiersWaitForTheirText) {
    for (SDL_Keycode symbol :
         {SDLK_a, SDLK_1, SDLK_SPACE, SDLK_LSHIFT, SDLK_LCTRL, SDLK_CAPSLOCK}) {
        SDL_Keysym keysym{};
        keysym.sym = symbol;
        EXPECT_FALSE(host::keyStrokeForKeyPress(keysym).has_value()) << SDL_GetKeyName(symbol);
    }
}

TEST(WindowKeyboard, TextKeepsPrintableAscii) {
    auto keys = host::keyStrokesForText("A ~\xc3\xa9z");
    // Six bytes in, four keystrokes out: the two non-ASCII bytes give none.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].ascii, 'A');
    // The scan code is that of the key that types the character, so 'A' gets the A key's code
    // whether or not Shift was held.
    EXPECT_EQ(keys[0].scanCode, 0x1E);
    EXPECT_EQ(keys[1].ascii, ' ');
    EXPECT_EQ(keys[1].scanCode, 0x39);
    EXPECT_EQ(keys[2].ascii, '~');
    EXPECT_EQ(keys[2].scanCode, 0x29);
    EXPECT_EQ(keys[3].ascii, 'z');
}

} // namespace
