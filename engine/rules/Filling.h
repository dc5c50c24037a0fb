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

// Pages that write only the puzzle's fixed entries into the grid: every
// other entry is marked not placed, so that no answer of the solution is
// written in when the page is built.
void keepFixedEntriesOnly(EntryList& list);
// Writes an entry's letters into the letter cells of its word only: no
// block, no outline and no cell beside the word is changed, and no end
// markers are written ("+" in the answer skips a cell).
void writeAnswerLetters(const Entry& entry, CroFile& grid);

}  // namespace rules
