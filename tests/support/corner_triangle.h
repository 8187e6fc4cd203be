// The shaded triangle with vertices (0, 0) red, (4, 0) green and (0, 4) blue, given in
// that order, and the levels its integer steps give: rows 0 to 3, columns from 0.
#pragma once

#include <vector>

struct Levels {
    int red, green, blue;
    bool operator==(const Levels&) const = default;
};

// Worked out by hand: the long edge runs down column 0 from red to blue, each row runs
// to the edge from green to blue in steps of 4080 (a quarter of 255 x 64); the last
// green of row 0 is capped at 252.
inline const std::vector<std::vector<Levels>> cornerTriangleRows = {
    {{255, 0, 0}, {191, 63, 0}, {127, 127, 0}, {63, 191, 0}, {0, 252, 0}},
    {{191, 0, 63}, {127, 63, 63}, {63, 127, 63}, {0, 191, 63}},
    {{127, 0, 127}, {63, 63, 127}, {0, 127, 127}},
    {{63, 0, 191}, {0, 63, 191}},
};

// One row as a true-colour block: blue, green, red per pixel.
inline std::vector<unsigned char> tripletsOf(const std::vector<Levels>& row) {
    std::vector<unsigned char> bytes;
    for (const Levels& pixel : row) {
        bytes.push_back((unsigned char)pixel.blue);
        bytes.push_back((unsigned char)pixel.green);
        bytes.push_back((unsigned char)pixel.red);
    }
    return bytes;
}
