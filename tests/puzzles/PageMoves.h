// Moves on a page as the canvas delivers them: each press or key opens a
// move group first, as one user action is one undo step.
#pragma once

#include "PuzzleFixture.h"
#include "engine/tumNet.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"

#include <string>

namespace puzzletest {

inline void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

// The left button pressed and released at a pixel.
inline void press(tumNet& page, wxPoint p) {
    page.history->beginMove();
    page.handlePress(false, p.x, p.y);
    page.onMouseUp(p.x, p.y);
}

// The left button pressed at one pixel, moved over `via`, released at `to`.
inline void dragMouse(tumNet& page, wxPoint from, wxPoint via, wxPoint to) {
    page.history->beginMove();
    page.handlePress(false, from.x, from.y);
    page.onMouseMove(via.x, via.y);
    page.onMouseMove(to.x, to.y);
    page.onMouseUp(to.x, to.y);
}
inline void dragMouse(tumNet& page, wxPoint from, wxPoint to) { dragMouse(page, from, to, to); }

// Undo and redo as the session walks the history: the page rebuilds what
// it derives from it and, where no word is left current, shows its first
// word again (a kind with firstWordOnOpen).
inline void undo(tumNet& page) {
    page.history->undo();
    page.syncFromHistory();
    page.showFirstWord();
}

inline void redo(tumNet& page) {
    page.history->redo();
    page.syncFromHistory();
    page.showFirstWord();
}

// Records in effect that are not group markers.
inline size_t records(const tumNet& page) {
    size_t n = 0;
    for (size_t i = 0; i < page.history->position; ++i)
        if (page.history->moves[i].code != MOVE_MARKER) ++n;
    return n;
}

inline wxPoint centreOf(const tumNet& page, int col, int row) {
    const int s = page.layout.cellSize;
    return page.layout.cellPixel(col, row) + wxPoint(s / 2, s / 2);
}

// A row of the grid as letters ("+" for an empty cell).
inline std::wstring gridRow(const tumNet& page, int y) {
    std::wstring s;
    for (int x = 0; x < page.grid->width; ++x) s += cellLetter(page, x, y);
    return s;
}

}  // namespace puzzletest
