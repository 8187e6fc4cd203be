/*
 * Picks the name for the next screenshot in a folder. It scans the folder for names of the form
 * vormel, digits, .png in any letter case, and numbers one past the highest it finds. A folder
 * that is missing or cannot be read counts as empty, so the first name is vormel0001.png.
 */
#include "host/capture_folder.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace host {

namespace {

std::string lowerCase(std::string text) {
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z') {
            character = char(character - 'A' + 'a');
        }
    }
    return text;
}

// The number in "vormelNNNN.png" (any case; more digits once past 9999), or -1 for
// any other name.
int captureNumber(const std::string& fileName) {
    const std::string prefix = "vormel";
    const std::string suffix = ".png";
    std::string name = lowerCase(fileName);
    // Only four to nine digits count: nine at most keeps number * 10 + digit within an int, since
    // 999999999 fits.
    if (name.size() < prefix.size() + 4 + suffix.size() ||
        name.size() > prefix.size() + 9 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int number = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

} // namespace

std::filesystem::path nextCaptureFile(const std::filesystem::path& folder) {
    int highest = 0;
    std::error_code status;
    // Errors stop the scan through status instead of throwing, and whatever was read before the
    // error still counts.
    for (std::filesystem::directory_iterator entry(folder, status), end; !status && entry != end;
         entry.increment(status)) {
        int number = captureNumber(entry->path().filename().string());
        if (number > highest) {
            highest = number;
        }
    }
    char name[32];
    // %04d pads to at least four digits. For example, highest 12 gives vormel0013.png, and highest
    // 9999 gives vormel10000.png, which the scan still reads back.
    std::snprintf(name, sizeof name, "vormel%04d.png", highest + 1);
    return folder / name;
}

} // namespace host
