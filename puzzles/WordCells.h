// The cells of an entry's word: its answer's letters laid from its start
// along its direction, as the pages that write words into the grid walk
// them.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

// Calls fn(x, y, letter) for each letter of the entry's answer and its
// cell; spaces and "+" take no cell. Stops at the first place that is not a
// letter cell of the grid (a block, no cell, the edge), so that a word never
// runs over one. Returns the number of letters that found a cell.
template <class Fn>
int forEachWordCell(const CroFile& grid, const Entry& e, Fn fn) {
    const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
    int x = e.x, y = e.y, n = 0;
    for (wxUniChar c : e.answer) {
        if (c == ' ' || c == '+') continue;
        if (!grid.isLetterCell(x, y)) break;
        fn(x, y, wchar_t(c.GetValue()));
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// The letters of an answer that take a cell.
inline int wordLetterCount(const Entry& e) {
    int n = 0;
    for (wxUniChar c : e.answer)
        if (c != ' ' && c != '+') ++n;
    return n;
}
