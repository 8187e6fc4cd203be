#include "edit/span_table.h"

#include "gfx/graphics_driver.h"
#include "machine/pc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

SpanTable spanTable = {{}, 32767, -1};

namespace {

constexpr int16_t emptyFirstRow = 32767;
constexpr int16_t emptyLastRow = -1;

bool rowInTable(int y) {
    return y >= 0 && y < spanTableRows;
}

// Nodes come from chunks that stay with the table: a conversion hands all of them back
// at once and the next one takes them again, so no crossing costs an allocation.
constexpr int chunkNodes = 4096;
struct NodeChunk {
    NodeChunk* next;
    CrossingNode nodes[chunkNodes];
};
NodeChunk* firstChunk = nullptr;
NodeChunk* currentChunk = nullptr;
int usedInCurrentChunk = 0;

CrossingNode* takeNode() {
    if (currentChunk == nullptr || usedInCurrentChunk == chunkNodes) {
        NodeChunk* next = currentChunk != nullptr ? currentChunk->next : firstChunk;
        if (next == nullptr) {
            next = static_cast<NodeChunk*>(std::malloc(sizeof(NodeChunk)));
            if (next == nullptr) {
                std::fprintf(stderr, "Can't malloc an edge\n");
                pc::terminate(1);
            }
            next->next = nullptr;
            (currentChunk != nullptr ? currentChunk->next : firstChunk) = next;
        }
        currentChunk = next;
        usedInCurrentChunk = 0;
    }
    return &currentChunk->nodes[usedInCurrentChunk++];
}

// The node each row took last: the edges of a polygon come round in order, so the
// next crossing of a row mostly lies next to it.
CrossingNode* rowFinger[spanTableRows];

void releaseRows() {
    for (int y = spanTable.firstRow; y <= spanTable.lastRow; ++y) {
        spanTable.rowHead[y] = nullptr;
    }
    spanTable.firstRow = emptyFirstRow;
    spanTable.lastRow = emptyLastRow;
    currentChunk = nullptr;
    usedInCurrentChunk = 0;
}

// Rows beyond the table lie outside every screen mode: their crossings are dropped.
// In the sorted row the node goes in front of the first one whose x is not below its
// own; the search starts at the row's finger and goes whichever way that lies.
void addCrossing(int x, int y) {
    if (!rowInTable(y)) {
        return;
    }
    CrossingNode* const node = takeNode();
    node->x = int16_t(x);
    CrossingNode* after = nullptr;
    CrossingNode* before = nullptr;
    CrossingNode* const finger = rowFinger[y];
    if (finger == nullptr) {
        before = spanTable.rowHead[y];
    } else if (finger->x < x) {
        after = finger;
        while (after->next != nullptr && after->next->x < x) {
            after = after->next;
        }
        before = after->next;
    } else {
        before = finger;
        while (before->previous != nullptr && before->previous->x >= x) {
            before = before->previous;
        }
        after = before->previous;
    }
    node->previous = after;
    node->next = before;
    if (before != nullptr) {
        before->previous = node;
    }
    if (after != nullptr) {
        after->next = node;
    } else {
        spanTable.rowHead[y] = node;
    }
    rowFinger[y] = node;
}

// `direction` and `nextDirection` are +1 for an edge going down the screen, -1 going
// up. Where the boundary goes on the same way, the shared end row belongs to the next
// edge alone, so it is counted once; at a top or bottom point both edges count it.
void walkEdge(int direction, int nextDirection, int x0, int y0, int x1, int y1) {
    if (y0 == y1) {
        return;
    }
    if (y0 > y1) {
        if (direction == nextDirection) {
            y1 += 1;
        }
        std::swap(x0, x1);
        std::swap(y0, y1);
    } else if (direction == nextDirection) {
        y1 -= 1;
    }
    if (y0 == y1) {
        addCrossing(x0, y0);
        return;
    }
    // Single precision on purpose: the spans depend on its rounding.
    const float slope = float(x1 - x0) / float(y1 - y0);
    const int firstRow = std::max(y0, 0);
    const int lastRow = std::min(y1, spanTableRows - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        addCrossing(x0 + int(slope * float(y - y0)), y);
    }
}

void drawSpan(int16_t xa, int16_t xb, int16_t y, void*) {
    graphicsDriver->drawLine(xa, y, xb, y);
}

} // namespace

void convertPolygon(int16_t count, const int16_t* vertices, int16_t draw) {
    releaseRows();
    const int n = count;
    if (n < 1) {
        std::printf("were %d vertices\n", n);
        return;
    }
    auto pointX = [vertices](int i) { return int(vertices[2 * i]); };
    auto pointY = [vertices](int i) { return int(vertices[2 * i + 1]); };

    int lowest = pointY(0), highest = pointY(0);
    for (int i = 1; i < n; ++i) {
        lowest = std::min(lowest, pointY(i));
        highest = std::max(highest, pointY(i));
    }
    lowest = std::max(lowest, 0);
    highest = std::min(highest, spanTableRows - 1);
    if (lowest <= highest) {
        spanTable.firstRow = int16_t(lowest);
        spanTable.lastRow = int16_t(highest);
        std::fill(spanTable.rowHead + lowest, spanTable.rowHead + highest + 1, nullptr);
        std::fill(rowFinger + lowest, rowFinger + highest + 1, nullptr);
    }

    auto* slopeTable = static_cast<int16_t*>(std::malloc(sizeof(int16_t) * size_t(n)));
    if (slopeTable == nullptr) {
        std::printf("Can't malloc slope table\n");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int y0 = pointY(i), y1 = pointY(i + 1);
        slopeTable[i] = int16_t(y0 == y1 ? 0 : (y0 < y1 ? 1 : -1));
    }

    int previous = 0;
    for (int i = n - 1; i >= 0 && previous == 0; --i) {
        previous = slopeTable[i];
    }
    if (previous != 0) {
        // The nearest non-horizontal edge ahead, counted without wrapping so that it
        // only moves forward: the search costs one pass over the edges in all.
        int ahead = 0;
        for (int i = 0; i < n; ++i) {
            const int direction = slopeTable[i] != 0 ? slopeTable[i] : previous;
            if (ahead < i + 1) {
                ahead = i + 1;
                while (slopeTable[ahead % n] == 0) {
                    ++ahead;
                }
            }
            walkEdge(direction, slopeTable[ahead % n], pointX(i), pointY(i), pointX(i + 1),
                     pointY(i + 1));
            previous = direction;
        }
        if (draw != 0) {
            walkSpans(drawSpan, nullptr);
        }
    }

    std::free(slopeTable);
    std::printf("were %d vertices\n", n);
}

void walkSpans(SpanRoutine span, void* context) {
    for (int y = spanTable.firstRow; y <= spanTable.lastRow; ++y) {
        const CrossingNode* node = spanTable.rowHead[y];
        while (node != nullptr) {
            if (node->next == nullptr) {
                std::printf("error\n");
                break;
            }
            span(node->x, node->next->x, int16_t(y), context);
            node = node->next->next;
        }
    }
}

void resetSpanTable() {
    std::fill(std::begin(spanTable.rowHead), std::end(spanTable.rowHead), nullptr);
    spanTable.firstRow = emptyFirstRow;
    spanTable.lastRow = emptyLastRow;
    std::fill(std::begin(rowFinger), std::end(rowFinger), nullptr);
    while (firstChunk != nullptr) {
        NodeChunk* const next = firstChunk->next;
        std::free(firstChunk);
        firstChunk = next;
    }
    currentChunk = nullptr;
    usedInCurrentChunk = 0;
}
