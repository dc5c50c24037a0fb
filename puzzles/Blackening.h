// Black cells the player marks in a letter grid (the crossword with hidden
// black cells, the grid with black cells listed by line): Enter blackens the
// cursor cell and moves on, a right click blackens a cell or empties a black
// one. Every change is a grid move of the history; letters that came with
// the puzzle (and black cells it gives) are never changed.
#pragma once

#include "issue/CroFile.h"

#include <vector>

class tumNet;

namespace blackening {

// Enter: with a selected word, blackens the cursor cell and moves the
// cursor one step along the direction. False when nothing is selected or
// the cell is given (nothing is then recorded and the cursor stays).
bool blackenAtCursor(tumNet& page);

// Right click on a cell: a black cell (or a place outside the grid) is
// emptied; any other cell is blackened, and when it is the cursor cell the
// cursor moves one step along the direction. True when a move was recorded.
bool toggleAt(tumNet& page, int col, int row);

// For every row (first all rows, then all columns) the number of its cells
// that are black ("-") or outside the puzzle (" ").
std::vector<int> lineCounts(const CroFile& grid);

}  // namespace blackening
