// Pages of the real page types for the benchmarks, and their solutions.
#pragma once

#include "issue/tumDo.h"
#include "tools/tumi/Tumi.h"

#include <vector>

namespace benchissues {

// A crossword (type 4) of `size` cells a side with a regular pattern of
// blocks varied by `n`, and one clue per word, numbered as the grid numbers
// its cells.
tumi::Json crossword(int size, int n);

// The pages of the sample issue (a crossword, an association crossword and
// a scanword).
std::vector<tumi::Json> samplePages();

// Every empty letter cell of the page filled, a row at a time, as a user
// solves it.
std::vector<MoveRecord> fullSolution(const tumi::Json& page);

}  // namespace benchissues
