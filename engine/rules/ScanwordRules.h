// The rules of the scanword (page type 22) that need no drawing.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

namespace rules::scanword {

// Writes the answers of the given (fixed or placed) entries into the grid
// (rules::writeAnswer) and makes every letter in the grid then a given one
// (initial cells): done once, when the page is built.
void writeGivenAnswers(const EntryList& entries, CroFile& grid);

}  // namespace rules::scanword
