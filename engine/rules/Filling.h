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
// What a "+" in an answer means when the answer is written into the grid.
enum class UnknownLetters {
    // Scanword answers: a "+" is no letter at all and takes no cell.
    Skipped,
    // Placed words (fill-ins, words placed by lines or by crossings): a "+"
    // is a letter not known yet. Inside the word it passes over its cell
    // and leaves it as it is (a crossing word's letter stays); the padding
    // at the end of a padded answer (EntryList::answerPadded) is no cell.
    InPlace,
};

// The cells a placed word takes in the grid: the answer's length, less its
// trailing "+" when the list pads answers (that padding is no letter).
int placedWordLength(const wxString& answer, bool padded);

// Writes an entry's answer into the grid from its start cell along its
// direction (letters go in as tum::cp1251::gridByte stores them); returns
// the cell after the last one the word takes. `padded`: the answer's
// trailing "+" are padding (only read with UnknownLetters::InPlace).
GridPoint writeAnswer(const Entry& entry, CroFile& grid, UnknownLetters unknown = UnknownLetters::Skipped,
                      bool padded = false);
// The grid's cells rebuilt from the initial cells with the answers of all
// placed and fixed entries written in, each closed by "-" cells: one before
// the first cell and one after the last cell the word takes. Later entries
// overwrite earlier ones. With UnknownLetters::Skipped an answer is written
// without its "+" (scanword answers, see padAnswer in issue/Entry.h); with
// InPlace each letter lands in its own cell whatever is unknown before it.
void applyPlacedEntries(const EntryList& list, CroFile& grid, UnknownLetters unknown = UnknownLetters::Skipped);

}  // namespace rules
