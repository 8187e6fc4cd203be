// Script lines that reach the file dialog through the main menu, for end-to-end runs on
// the 640 x 480 screen the program starts in.
#pragma once

#include <string>

// Quits: a key is pending when the next click has been handled.
inline const std::string keyThenClick = "key q\nclick left\n";

// The main menu at (320, 240): items centred at x = 380, y = 251 + 15k. The dialog then
// opens at (232, 92): pattern line centred at (319, 167), list rows centred at x = 298,
// y = 197 + 14r, "OK" at (278, 369), "Cancel" at (360, 369).
inline constexpr int loadItem = 4, saveItem = 5;

inline std::string mainItem(int k) {
    return "380 " + std::to_string(251 + 15 * k);
}
inline std::string listRow(int r) {
    return "298 " + std::to_string(197 + 14 * r);
}
inline std::string openDialog(int item) {
    return "click right 320 240\nidle 30\nclick left " + mainItem(item) + "\nidle 30\n";
}
inline std::string typePattern(const std::string& pattern) {
    return "click left 319 167\nidle 10\nkey " + pattern + "\nkey <Enter>\nidle 30\n";
}
inline std::string clickRow(int row) {
    return "click left " + listRow(row) + "\nidle 30\n";
}
// A double click: the entry is loaded, or entered when it is a folder or drive.
inline std::string loadRow(int row) {
    return "click left " + listRow(row) + "\nidle 10\nclick left " + listRow(row) + "\nidle 30\n";
}
inline const std::string clickOk = "click left 278 369\nidle 30\n";
inline const std::string clickCancel = "click left 360 369\nidle 30\n";

// The uniform palette entry as the 6-bit DAC shows it.
inline unsigned uniformColour(int index) {
    const int redGreen[8] = {0, 32, 64, 96, 128, 160, 192, 255};
    const int blue[4] = {0, 64, 128, 255};
    auto dac = [](int c) { return unsigned(((c >> 2) << 2) | ((c >> 2) >> 4)); };
    return (dac(redGreen[(index >> 5) & 7]) << 16) | (dac(redGreen[(index >> 2) & 7]) << 8) |
           dac(blue[index & 3]);
}
