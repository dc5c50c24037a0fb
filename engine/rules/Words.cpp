/*
 * Finds words, selections and entries by walking the grid one cell at a time or by comparing entry
 * starts. The starts that wordStartAt and selectionStartAt return are what selectionContains and
 * entryStartingAt take, with (-1, -1) for no start. The entry searches return the first match in
 * list order. entriesByNumber hands out pointers into the list, good only while its items stay in
 * place.
 */
#include "engine/rules/Words.h"

namespace rules {

namespace {

struct Step {
    int dx, dy;
};
Step along(bool across) { return across ? Step{1, 0} : Step{0, 1}; }

}  // namespace

GridPoint wordStartAt(const CroFile& grid, bool across, int col, int row) {
    const Step d = along(across);
    // Only the neighbours are tested, not the cell itself; a letter cell alone along this
    // direction makes no word.
    if (!grid.isLetterCell(col + d.dx, row + d.dy) && !grid.isLetterCell(col - d.dx, row - d.dy))
        return GridPoint{};
    return selectionStartAt(grid, across, false, col, row);
}

GridPoint selectionStartAt(const CroFile& grid, bool across, bool wholeLine, int col, int row) {
    if (wholeLine) return across ? GridPoint{0, row} : GridPoint{col, 0};
    const Step d = along(across);
    while (grid.isLetterCell(col - d.dx, row - d.dy)) {
        col -= d.dx;
        row -= d.dy;
    }
    return GridPoint{col, row};
}

// The answer's length plays no part: a cell past its last letter still counts as long as no block
// or void lies between it and the start.
bool entryContainsCell(const CroFile& grid, const Entry& e, int col, int row) {
    const Step d = along(e.across != 0);
    for (;;) {
        if (!grid.isLetterCell(col, row)) return false;
        if (col == e.x && row == e.y) return true;
        col -= d.dx;
        row -= d.dy;
    }
}

bool selectionContains(const CroFile& grid, GridPoint start, bool across, bool wholeLine, int col, int row) {
    if (start.x == -1 && start.y == -1) return false;
    const Step d = along(across);
    if (wholeLine) {
        for (GridPoint p = selectionStartAt(grid, across, true, start.x, start.y); grid.inside(p.x, p.y);
             p.x += d.dx, p.y += d.dy)
            if (p.x == col && p.y == row) return true;
        return false;
    }
    for (int x = start.x, y = start.y; grid.isLetterCell(x, y); x += d.dx, y += d.dy)
        if (x == col && y == row) return true;
    return false;
}

std::optional<GridPoint> stepCursor(const CroFile& grid, GridPoint from, int dx, int dy, bool skipBlocks) {
    if (!grid.inside(from.x, from.y) || (dx == 0 && dy == 0)) return std::nullopt;
    GridPoint p = from;
    for (;;) {
        p.x += dx;
        p.y += dy;
        if (!grid.inside(p.x, p.y)) {
            if (skipBlocks) return std::nullopt;  // the edge: no move
            // This point lies outside the grid, so the caller has to test it before reading a
            // cell.
            return p;
        }
        if (!skipBlocks || grid.isLetterCell(p.x, p.y)) return p;
    }
}

int entryStartingAt(const EntryList& entries, bool across, GridPoint start) {
    if (start.x == -1 && start.y == -1) return -1;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.across != 0) == across && e.x == start.x && e.y == start.y) return i;
    }
    return -1;
}

int entryThroughCell(const CroFile& grid, const EntryList& entries, bool across, int col, int row) {
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.across != 0) == across && entryContainsCell(grid, e, col, row)) return i;
    }
    return -1;
}

// Goes by the answer's length and does not look at blocks: an across answer of 5 letters from x 2
// covers x 2 to 6.
int entryCoveringCell(const EntryList& entries, bool across, int col, int row) {
    const int along = across ? col : row;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.across != 0) != across || (across ? e.y != row : e.x != col)) continue;
        const int start = across ? e.x : e.y;
        if (along >= start && along < start + int(e.answer.length())) return i;
    }
    return -1;
}

std::map<int, Entry*> entriesByNumber(const CroFile& grid, EntryList& entries) {
    std::map<int, Entry*> byNumber;
    for (Entry& e : entries.items) {
        const int number = grid.inside(e.x, e.y) ? grid.number(e.x, e.y) : 0;
        // With clue numbers below 100 the two directions keep apart: 7 across has key 7, 7 down
        // has 107. When keys are equal, the later entry replaces the earlier one.
        byNumber[number + (e.across ? 0 : 100)] = &e;
    }
    return byNumber;
}

}  // namespace rules
