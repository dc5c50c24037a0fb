// The rules of the tetromino pieces (page type 7) that need no drawing: the
// 19 fixed shapes, and which pages stand (every cell belongs to a piece of
// four cells in one of the shapes).
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tum {
class ByteReader;
}

namespace rules::tetromino {

constexpr int kShapes = 19;
// The key of each shape (bounding box and corners, see shapeKey).
extern const std::array<int, kShapes> kShapeKeys;

// The cells of a shape (0 to kShapes - 1) in reading order, as offsets from
// its bounding box's top left.
std::vector<GridPoint> shapeCells(int shape);
// The key of four cells: corner bits (bit 0 top left, 1 top right, 2 bottom
// left, 3 bottom right of the bounding box) + 16 * (4 * (height - 1) +
// (width - 1)); -1 for no cells or a box wider or taller than four.
int shapeKey(const std::vector<GridPoint>& cells);
// The shape of four cells, -1 when they are not a tetromino.
int shapeOf(const std::vector<GridPoint>& cells);

// One piece of the page: its cells and its shape (-1 while it has none).
struct Piece {
    std::vector<GridPoint> cells;  // in reading order
    int shape = -1;
};

// What follows the common part of a tetromino page: W*H bytes, column-major
// like the cells, the piece number of every cell; read into the piece of
// every cell and the cells of every piece number.
struct OwnData {
    std::vector<uint8_t> pieceOf;
    std::array<Piece, 256> pieces;
};

// Whether a tetromino page stands, the one rule its page class, the issue
// checker and the walks over the pages judge it by: its piece numbers are
// there whole and every piece number used is four cells of a tetromino
// (read into `own`). The common part was read into `grid`; `ownData` is at
// the page's own data. When the page is refused, `why` (if given) says why
// and the reader is failed.
bool readPage(const CroFile& grid, tum::ByteReader& ownData, OwnData& own, std::string* why = nullptr);

}  // namespace rules::tetromino
