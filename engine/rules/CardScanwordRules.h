// The rules of the scanword with clue cards to place (page type 14) that
// need no drawing: the grid as the page starts and the card tabs.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

#include <wx/string.h>

namespace rules::cards {

// Every entry that is not a given answer is a clue card and starts in the
// panel (its placed flag cleared first, so that no card's texts are ever
// written as letters); the given answers are written with a "-" before and
// after them; then every "-" becomes a clue cell (" ") and the grid's
// letters are the given ones.
void prepareGrid(EntryList& entries, CroFile& grid);

// The panel tab of a card with these two arrow codes (-1: no clue in that
// half): 0 for a single clue with a straight arrow to the right (2, 6,
// 18), 1 for one straight down (37, 38, 54), 2 for any other card.
int cardTab(int upperCode, int lowerCode);

// The keyword template of a card page: one "*" for every marked cell.
wxString keywordTemplate(const CroFile& grid);

}  // namespace rules::cards
