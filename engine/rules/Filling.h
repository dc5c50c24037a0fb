// How entries get into the letter grid and how much of it is filled in.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

namespace rules {

// How much of the grid is filled in, in percent: over the letter cells the
// user has to fill (initially "+", or changed since the page was built),
// the share that holds a letter; 0 when there are none. Given letters that
// are unchanged do not count.
double completionPercent(const CroFile& grid);

// Starts every entry whose text begins with "<number>." at the cell with
// that clue number.
void placeEntriesByNumber(EntryList& list, const CroFile& grid);
// Writes an entry's answer into the grid from its start cell along its
// direction ("+" takes no cell; letters go in as tum::cp1251::gridByte
// stores them); returns the cell after the last one written.
GridPoint writeAnswer(const Entry& entry, CroFile& grid);
// The grid's cells rebuilt from the initial cells with the answers of all
// placed and fixed entries written in, each closed by "-" cells. Answers
// are written without their "+" (see padAnswer in issue/Entry.h).
void applyPlacedEntries(const EntryList& list, CroFile& grid);

}  // namespace rules
