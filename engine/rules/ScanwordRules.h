// The rules of the scanword (page type 22) that need no drawing.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

namespace rules::scanword {

// The cell byte of an answer character: a lower-case letter is its
// Windows-1251 byte, " " and "-" stay themselves, anything else is "+".
uint8_t answerCellByte(wchar_t c);

// Writes the answers of the given (fixed or placed) entries into the grid
// from their start cells, "+" leaving its cell as it is; the page then
// takes the letters written as given (initial cells).
void writeGivenAnswers(const EntryList& entries, CroFile& grid);

}  // namespace rules::scanword
