// Script lines that reach the items of the main menu's submenus, for end-to-end runs
// on the 640 x 480 screen the program starts in. The main menu opens at (320, 240);
// after a command the pointer is back there.
#pragma once

#include <string>

namespace menu_script {

inline std::string openSubmenu(int mainY, int x, int y) {
    return "click right 320 240\nidle 30\nclick left 380 " + std::to_string(mainY) +
           "\nidle 30\nclick left " + std::to_string(x) + " " + std::to_string(y) + "\nidle 30\n";
}

} // namespace menu_script

// "draw": items centred at x = 485, y = 240 + 15k ("rgb mesh" is item 14).
inline std::string drawItem(int k) {
    return menu_script::openSubmenu(251, 485, 240 + 15 * k);
}
// "state": items centred at x = 510, y = 266 + 15k ("color" 0, "palette" 3, "modes" 4,
// "nearest color" 9).
inline std::string stateItem(int k) {
    return menu_script::openSubmenu(266, 510, 266 + 15 * k);
}
// "edit": items centred at x = 470, y = 296 + 15k ("edit palette" is item 1).
inline std::string editItem(int k) {
    return menu_script::openSubmenu(296, 470, 296 + 15 * k);
}
// "mark": items centred at x = 505, y = 281 + 15k ("line poly" 2, "push poly" 6,
// "pop poly" 7).
inline std::string markItem(int k) {
    return menu_script::openSubmenu(281, 505, 281 + 15 * k);
}
// "quit" ends the run even when a left click would start a tool.
inline const std::string quitItem = "click right 320 240\nidle 30\nclick left 380 356\n";
