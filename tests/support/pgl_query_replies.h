// How many bytes the PGL board answers to each query (packet 51h, then the number).
// The back-end and the emulated board each keep a table of their own; both are held
// against this one, written out apart from either, so that a slip in one of them shows.
#pragma once

#include <array>

struct PglQueryReply {
    int query;
    int length; // 0: the board answers nothing
};

inline constexpr std::array<PglQueryReply, 40> pglQueryReplies = {{
    {1, 32}, {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 2},  {7, 2},  {8, 2},  {9, 1},  {10, 1},
    {11, 2}, {12, 1}, {13, 6}, {14, 4}, {15, 6}, {16, 1}, {17, 2}, {18, 2}, {19, 2}, {20, 2},
    {21, 8}, {22, 6}, {23, 8}, {24, 6}, {25, 2}, {26, 4}, {27, 4}, {28, 4}, {29, 3}, {30, 4},
    {31, 4}, {32, 6}, {33, 4}, {34, 2}, {35, 1}, {36, 1}, {37, 0}, {38, 0}, {39, 0}, {40, 0},
}};

// The length for a query number 1 to 40.
inline int pglQueryReplyLength(int query) {
    return pglQueryReplies[size_t(query - 1)].length;
}
