// The rules of placing given words along their rows and columns (page type
// 0): where a word may go on its line, and which empty cells can hold no
// letter any more once words are placed.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <wx/string.h>

#include <optional>

namespace rules::lines {

// The word `word` ("+" a letter still unknown) laid from `start` along the
// direction: every cell it takes is empty or holds the same letter, the cells
// before and after it hold no letter, and every unknown letter falls on a
// letter of the grid, which it takes. Returns the completed word, or nothing
// when the word cannot go there (also past the grid's edge, or over a block).
std::optional<wxString> completedAt(const CroFile& grid, const wxString& word, bool across, GridPoint start);

// The grid rebuilt from its initial cells with every placed and fixed word
// written in (each "+" of a word keeps its own cell), then the empty cells
// that can hold no letter any more blocked with "-":
//  - in a line whose own words are all placed, every empty cell next to a
//    letter along the line;
//  - an empty cell that with one letter fills a two-cell gap between blocked
//    cells (or the edge) along a line;
//  - an empty cell blocked (or at the edge) on all four sides.
// Words whose line lies off the grid are skipped.
void rebuildGrid(const EntryList& entries, CroFile& grid);

}  // namespace rules::lines
