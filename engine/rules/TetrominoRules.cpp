/*
 * Recognises the tetromino pieces of a page by a one-byte key made from a group's bounding box and
 * its filled corners. readPage sorts the cells into pieces by their piece numbers, then has
 * shapeOf look up each used piece's key in kShapeKeys and compare its cells with the drawing in
 * kShapeRows. The two tables run in parallel, so a shape's number is its index in both.
 */
#include "engine/rules/TetrominoRules.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace rules::tetromino {

// Entry i is the shapeKey of kShapeRows[i]: "#/#/#/#" fills all corners (15) of a box 1 wide and 4
// high, 15 + 16 * 12 = 207. No key occurs twice, so a key finds at most one shape.
const std::array<int, kShapes> kShapeKeys = {207, 63,  151, 155, 107, 103, 157, 158, 109, 110,
                                             153, 150, 105, 102, 149, 154, 108, 99,  95};

namespace {

// The shapes as rows of cells, top to bottom ("#" a cell).
const char* const kShapeRows[kShapes] = {
    "#/#/#/#", "####",    "##/#./#.", "##/.#/.#", "###/..#", "###/#..", "#./#./##",
    ".#/.#/##", "#../###", "..#/###",  "#./##/.#", ".#/##/#.", "##./.##", ".##/##.",
    "#./##/#.", ".#/##/.#", ".#./###", "###/.#.",  "##/##",
};

}  // namespace

std::vector<GridPoint> shapeCells(int shape) {
    std::vector<GridPoint> out;
    int x = 0, y = 0;
    for (const char* p = kShapeRows[shape]; *p; ++p) {
        if (*p == '/') {
            ++y;
            x = 0;
            continue;
        }
        if (*p == '#') out.push_back(GridPoint{x, y});
        ++x;
    }
    return out;
}

namespace {

struct Box {
    int minX, minY, maxX, maxY;
};
// Needs at least one cell, since the box starts from cells[0].
Box boxOf(const std::vector<GridPoint>& cells) {
    Box b{cells[0].x, cells[0].y, cells[0].x, cells[0].y};
    for (const GridPoint& c : cells) {
        b.minX = std::min(b.minX, c.x);
        b.minY = std::min(b.minY, c.y);
        b.maxX = std::max(b.maxX, c.x);
        b.maxY = std::max(b.maxY, c.y);
    }
    return b;
}

}  // namespace

int shapeKey(const std::vector<GridPoint>& cells) {
    if (cells.empty()) return -1;
    const Box b = boxOf(cells);
    auto has = [&](int x, int y) {
        return std::any_of(cells.begin(), cells.end(), [&](const GridPoint& c) { return c.x == x && c.y == y; });
    };
    const int corners = (has(b.minX, b.minY) ? 1 : 0) | (has(b.maxX, b.minY) ? 2 : 0) |
                        (has(b.minX, b.maxY) ? 4 : 0) | (has(b.maxX, b.maxY) ? 8 : 0);
    const int w = b.maxX - b.minX, h = b.maxY - b.minY;
    // With both at most 3 the largest key is 15 + 16 * 15 = 255.
    if (w > 3 || h > 3) return -1;  // no tetromino is that large (and the key is one byte)
    return corners + 16 * (4 * h + w);
}

int shapeOf(const std::vector<GridPoint>& cells) {
    if (cells.size() != 4) return -1;
    const int key = shapeKey(cells);
    const auto it = std::find(kShapeKeys.begin(), kShapeKeys.end(), key);
    if (it == kShapeKeys.end()) return -1;
    const int shape = int(it - kShapeKeys.begin());
    // The key names the shape; the cells must be that shape exactly (four
    // cells with the same box and corners may still lie apart).
    const Box b = boxOf(cells);
    // Moved to the top left and sorted by row, then column, the cells can be given anywhere and in
    // any order and still match shapeCells. A cell given twice fails here.
    std::vector<GridPoint> offsets;
    for (const GridPoint& c : cells) offsets.push_back(GridPoint{c.x - b.minX, c.y - b.minY});
    auto less = [](const GridPoint& a, const GridPoint& o) { return a.y != o.y ? a.y < o.y : a.x < o.x; };
    std::sort(offsets.begin(), offsets.end(), less);
    return offsets == shapeCells(shape) ? shape : -1;
}

bool readPage(const CroFile& grid, tum::ByteReader& ownData, OwnData& own, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        ownData.fail();
        return false;
    };
    const uint8_t* numbers = nullptr;
    const size_t n = size_t(grid.width) * size_t(grid.height);
    if (!ownData.bytes(n, numbers)) return refuse("the piece numbers of the cells run past the end of the page");
    own.pieceOf.assign(numbers, numbers + n);
    // Cleared first, so that an `own` used for an earlier page brings no cells along.
    for (Piece& p : own.pieces) p = Piece();
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            // A piece number is one byte, so it stays within the 256 pieces. Going row by row
            // fills each piece in reading order.
            const int number = own.pieceOf[size_t(grid.index(x, y))];
            Piece& p = own.pieces[size_t(number)];
            if (p.cells.size() == 4) return refuse("piece " + std::to_string(number) + " has more than four cells");
            p.cells.push_back(GridPoint{x, y});
        }
    for (size_t number = 0; number < own.pieces.size(); ++number) {
        Piece& p = own.pieces[number];
        // Numbers that no cell uses are allowed and keep shape -1.
        if (p.cells.empty()) continue;
        p.shape = shapeOf(p.cells);
        if (p.shape < 0) return refuse("piece " + std::to_string(number) + " is not four cells of a tetromino");
    }
    return true;
}

}  // namespace rules::tetromino
