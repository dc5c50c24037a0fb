// Whether a page stands by the rules of its kind: one rule per kind, which
// the page class (puzzles/), the rules-level state (PageState.h) and the
// issue checker (`tumi check`) all read the page's own data through, so that
// a page is shown everywhere or refused everywhere (the page itself, its
// thumbnail, its solved share and the checker agree).
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"

#include <string>

namespace tum {
class ByteReader;
}

// The common part of a page of `pageType` was read into `grid` and
// `entries` (its texts cut to kMaxShownEntryText, as every page reads them),
// and `ownData` is at the type's own data: whether the kind's rule keeps the
// page (reading the own data it judges); `why` (if given) says what refuses
// it, and the reader is then failed. The kinds with a rule of their own:
//   3   codeword        every letter cell's code has its place in the table
//                       (rules::codeword::codesFit)
//   7   tetrominoes     the piece number of every cell, each piece four cells
//                       of a tetromino (rules::tetromino::readPage)
//   17, 19 two words from one set of pieces: no more pairs than the history
//                       numbers (rules::trayPairsFit)
//   21  word snakes     every text a whole square (rules::snake::squaresWhole)
//   22  scanword        no more clues than cells, the keyword template
//                       (rules::scanword::readPage)
//   23  letter paths    as 22, and the path grid before the template
//                       (rules::letterpaths::readPage)
// Every other kind keeps every page whose common part reads; what follows
// its common part is not read.
bool pageStands(int pageType, const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData,
                std::string* why = nullptr);
