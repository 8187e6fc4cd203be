// Script lines for end-to-end runs that open the main menu at (100, 100), away from the
// middle of the screen where the pictures and shapes of those runs lie.
#pragma once

#include <string>

inline std::string at(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}
// Choice items are taken with the pointer resting on them first.
inline std::string pick(int x, int y) {
    return "move " + at(x, y) + "\nidle 10\nclick left\nidle 30\n";
}
// The main menu at (100, 100); its items centred at x = 160, y = 111 + 15k.
inline std::string mainMenu(int item) {
    return "click right 100 100\nidle 30\nclick left " + at(160, 111 + 15 * item) + "\nidle 30\n";
}
inline std::string clickAt(int x, int y, const char* button = "left") {
    return std::string("click ") + button + " " + at(x, y) + "\nidle 10\n";
}
inline std::string moveTo(int x, int y) {
    return "move " + at(x, y) + "\nidle 10\n";
}
// Ends the run: a key while the main menu is open.
inline const std::string quit = "click right 100 100\nidle 30\nkey q\n";
