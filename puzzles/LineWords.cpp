/*
 * Ties the entry panel to whole rows and columns: two tests say which entries to show and
 * highlight, and two functions select a line by entry or by cursor. The selection and direction
 * live in the page's history, which the tests read and selectWord changes.
 */
#include "puzzles/LineWords.h"

#include "engine/tumNet.h"
#include "issue/tumDo.h"

namespace linewords {

bool ofShownDirection(const tumNet& page, int i) {
    return page.entries.valid(i) && (page.entries.items[size_t(i)].across != 0) == page.history->across();
}

bool onSelectedLine(const tumNet& page, int i) {
    if (!ofShownDirection(page, i)) return false;
    const GridPoint start = page.history->selStart();
    if (start.x == -1 && start.y == -1) return false;
    const Entry& e = page.entries.items[size_t(i)];
    return e.across ? e.y == start.y : e.x == start.x;
}

void selectLineOf(tumNet& page, int i) {
    if (!page.entries.valid(i)) return;
    const Entry& e = page.entries.items[size_t(i)];
    const CroFile& grid = *page.grid;
    const bool across = e.across != 0;
    const int line = across ? e.y : e.x;
    // The line is checked before it is used as a coordinate; even when the selection is cleared,
    // the direction turns to the entry's.
    if (line < 0 || line >= (across ? grid.height : grid.width)) {
        page.selectWord(across, -1, -1, -1, -1);
        return;
    }
    const GridPoint c = page.history->cursor();
    if (across) {
        // For a word in row 3 and the cursor at (5, 1), the selection starts at (0, 3) and the
        // cursor goes to (5, 3).
        const int x = c.x >= 0 && c.x < grid.width ? c.x : 0;
        page.selectWord(true, 0, line, x, line);
    } else {
        const int y = c.y >= 0 && c.y < grid.height ? c.y : 0;
        page.selectWord(false, line, 0, line, y);
    }
}

void selectLineThroughCursor(tumNet& page, bool across) {
    const GridPoint c = page.history->cursor();
    if (!page.grid->inside(c.x, c.y)) {
        page.selectWord(across, -1, -1, -1, -1);
        return;
    }
    page.selectWord(across, across ? 0 : c.x, across ? c.y : 0, c.x, c.y);
}

}  // namespace linewords
