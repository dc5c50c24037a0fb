// Cursor, selection and word queries over a letter grid and its entries.
// A word runs along x (across) or y (down) through letter cells (neither
// " " nor "-"); a selection is its first cell and direction, as the history
// keeps them.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <map>
#include <optional>

namespace rules {

// First cell of the word through a cell in a direction; (-1, -1) when
// neither neighbour along it is a letter cell.
GridPoint wordStartAt(const CroFile& grid, bool across, int col, int row);
// Where a selection through a cell starts: the start of its line with
// `wholeLine`, else the cell after the last letter cell before it going
// back (the cell itself when none is before it).
GridPoint selectionStartAt(const CroFile& grid, bool across, bool wholeLine, int col, int row);
// The cell lies on the entry's word: walking back from it through letter
// cells meets the entry's start.
bool entryContainsCell(const CroFile& grid, const Entry& entry, int col, int row);
// The cell lies on the selection starting at `start` (none when start is
// (-1, -1)): its letter cells, or with `wholeLine` every cell of the line.
bool selectionContains(const CroFile& grid, GridPoint start, bool across, bool wholeLine, int col, int row);

// Where the cursor goes from `from` one step of (dx, dy) at a time: the
// next letter cell (or with !skipBlocks the next cell, and past the edge
// the first cell outside the grid). None when the cursor is outside the
// grid or, with skipBlocks, no letter cell is left before the edge.
std::optional<GridPoint> stepCursor(const CroFile& grid, GridPoint from, int dx, int dy, bool skipBlocks);

// The entries at a cell, -1 when there is none:
// the first entry of the direction whose start is `start`;
int entryStartingAt(const EntryList& entries, bool across, GridPoint start);
// the first entry of the direction whose word holds the cell;
int entryThroughCell(const CroFile& grid, const EntryList& entries, bool across, int col, int row);
// the first entry of the direction on the cell's row (column) whose answer,
// laid from its start, covers the cell.
int entryCoveringCell(const EntryList& entries, bool across, int col, int row);

// Entries by clue number of their start cell, down entries + 100:
// iterating gives the across entries by number, then the down ones.
std::map<int, Entry*> entriesByNumber(const CroFile& grid, EntryList& entries);

}  // namespace rules
