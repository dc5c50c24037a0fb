// The rules of the scanword (page type 22) that need no drawing.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

#include <wx/string.h>

#include <string>

namespace tum {
class ByteReader;
}

namespace rules::scanword {

// Writes the answers of the given (fixed or placed) entries into the grid
// (rules::writeAnswer) and makes every letter in the grid then a given one
// (initial cells): done once, when the page is built.
void writeGivenAnswers(const EntryList& entries, CroFile& grid);

// Every clue takes half a clue cell and starts at a letter cell that begins
// at most two answers (right and down); so a grid of W x H cells holds at
// most W x H clues. More is no scanword, only work.
bool cluesFitGrid(const EntryList& entries, const CroFile& grid);

// What follows the common part of a scanword page: its keyword template.
struct OwnData {
    wxString keywordTemplate;
};

// Whether a scanword page stands, the one rule its page class, its
// rules-level state and the issue checker judge it by: its clues fit its
// grid and its own data is there whole (read into `own`). The common part
// was read into `grid` and `entries`; `ownData` is at the page's own data.
// When the page is refused, `why` (if given) says why and the reader is
// failed.
bool readPage(const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData, OwnData& own,
              std::string* why = nullptr);

}  // namespace rules::scanword
