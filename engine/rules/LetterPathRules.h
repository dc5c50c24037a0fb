// The rules of the scanword with letter paths (page type 23) that need no
// drawing: where its path area lies in the scanword grid and how a path is
// drawn through the letters of the path grid.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace tum {
class ByteReader;
}

namespace rules::letterpaths {

// The block of "-" cells that shows the path grid: its first cell (columns
// outer, rows inner) and the count of "-" cells from it along its row and
// down its column, each plus one (so a 3 x 2 block gives 4 x 3). Counting
// ends at the grid's edge. All zero when the grid has no "-" cell.
struct PathArea {
    int left = 0, top = 0;
    int width = 0, height = 0;
    bool empty() const { return width < 2 || height < 2; }
};
PathArea findPathArea(const CroFile& grid);

// A path grid of `columns` x `rows` cells, cells numbered column + row *
// columns.
struct PathGrid {
    int columns = 0, rows = 0;
    bool usable() const { return columns >= 1 && rows >= 1; }
    bool contains(int index) const { return usable() && index >= 0 && index < columns * rows; }
    bool contains(const GridPoint& p) const { return p.x >= 0 && p.y >= 0 && p.x < columns && p.y < rows; }
    int indexOf(const GridPoint& p) const { return p.x + p.y * columns; }
    GridPoint pointOf(int index) const { return {index % columns, index / columns}; }
};

// Two cells side by side or one above the other (a step from the last
// column to the first of the next row is none).
bool isNeighbourStep(const PathGrid& grid, int from, int to);

// Whether a stored path may stand: at least two cells, all inside the path
// grid, every step to a neighbour, no cell twice.
bool isValidPath(const PathGrid& grid, const Path& path);

// The cell of the first stored path (in history order) through a cell, -1.
int storedPathThrough(const std::vector<Path>& paths, const GridPoint& cell);

// The path being dragged when the pointer comes over cell `n`: nothing
// when `n` lies outside the grid or on a stored path; cut back to `n` when
// the path already runs through it; `n` appended when it neighbours the
// path's last cell. Returns whether the path changed.
bool followPointer(const PathGrid& grid, const std::vector<Path>& stored, std::vector<int>& path, int n);

// What follows the common part of a letter-path page: the path grid in the
// common grid encoding (W, H as unsigned bytes, then W*H cells and W*H marks,
// which are not used; an empty one leaves a plain scanword), then the
// keyword template.
struct OwnData {
    CroFile pathLetters;
    PathGrid pathGrid;
    wxString keywordTemplate;
};

// Whether a letter-path page stands, the one rule its page class, its
// rules-level state and the issue checker judge it by: the scanword's clue
// rule (rules::scanword::cluesFitGrid), and its path grid and keyword
// template there whole (read into `own`). As rules::scanword::readPage.
bool readPage(const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData, OwnData& own,
              std::string* why = nullptr);

}  // namespace rules::letterpaths
