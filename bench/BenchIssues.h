// Pages of the real page types for the benchmarks, and their solutions.
#pragma once

#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "tools/tumi/Tumi.h"

#include <memory>
#include <vector>

namespace benchissues {

// A crossword (type 4) of `size` cells a side with a regular pattern of
// blocks varied by `n`, and one clue per word, numbered as the grid numbers
// its cells.
tumi::Json crossword(int size, int n);

// The pages of the sample issue (a crossword, an association crossword and
// a scanword).
std::vector<tumi::Json> samplePages();

// A sample issue of the sources' samples/ folder ("sample2.json"...).
tumi::Json sampleIssue(const char* file);

// Pages as an issue in memory whose file would be `path` (its solution
// file goes beside it).
std::unique_ptr<tumNumber> issueOfPages(const std::vector<tumi::Json>& pages, const wxString& path);

// The pages of a sample issue (only those of `type` when type >= 0) as an
// issue in memory at `path`; null when no page is left.
std::unique_ptr<tumNumber> sampleAsIssue(const char* file, const wxString& path, int type = -1);

// Every empty letter cell of the page filled, a row at a time, as a user
// solves it.
std::vector<MoveRecord> fullSolution(const tumi::Json& page);

}  // namespace benchissues
