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
// `entries`, and `ownData` is at the type's own data: whether the kind's
// rule keeps the page (reading the own data it judges); `why` (if given)
// says what refuses it. A kind without a rule of its own beyond the common
// part keeps every page whose common part reads.
bool pageStands(int pageType, const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData,
                std::string* why = nullptr);
