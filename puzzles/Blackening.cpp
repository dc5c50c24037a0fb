/*
 * Turns black marks into moves of the history, where '-' is black, '+' empty and ' ' no cell of
 * the puzzle. putGridLetter decides whether a cell may change, and the cursor steps on only after
 * it agreed.
 */
#include "puzzles/Blackening.h"

#include "engine/tumNet.h"
#include "issue/tumDo.h"

namespace blackening {

namespace {

bool hasSelection(const tumNet& page) {
    const GridPoint s = page.history->selStart();
    return !(s.x == -1 && s.y == -1);
}

void stepOn(tumNet& page) {
    const bool across = page.history->across();
    page.moveCursor(across ? 1 : 0, across ? 0 : 1);
}

}  // namespace

bool blackenAtCursor(tumNet& page) {
    if (!hasSelection(page)) return false;
    const GridPoint c = page.history->cursor();
    if (!page.history->putGridLetter(c.x, c.y, '-')) return false;
    stepOn(page);
    page.refresh();
    return true;
}

bool toggleAt(tumNet& page, int col, int row) {
    const CroFile& grid = *page.grid;
    bool done = false;
    // inside() comes first, so that cell() is not asked about a place off the grid.
    if (!grid.inside(col, row) || grid.cell(col, row) == '-') {
        done = page.history->putGridLetter(col, row, '+');
    } else if (grid.cell(col, row) != ' ') {
        done = page.history->putGridLetter(col, row, '-');
        const GridPoint c = page.history->cursor();
        if (done && c.x == col && c.y == row) stepOn(page);
    }
    page.refresh();
    return done;
}

std::vector<int> lineCounts(const CroFile& grid) {
    // Row y counts at y and column x at height + x: with 5 rows, column 2 is at index 7.
    std::vector<int> counts(size_t(grid.height + grid.width), 0);
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            const uint8_t b = grid.cell(x, y);
            if (b != ' ' && b != '-') continue;
            ++counts[size_t(y)];
            ++counts[size_t(grid.height + x)];
        }
    return counts;
}

}  // namespace blackening
