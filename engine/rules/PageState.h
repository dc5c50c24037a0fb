// A page as its rules see it: the letter grid and the entries of the common
// part, what the page type makes of them when the page is built, and the
// page's history replayed into them. Walks over an issue's pages (the solved
// share, the page chooser) build this instead of a whole page wherever the
// type needs no drawing for it.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <cstddef>
#include <memory>

class tumNumber;
namespace tum {
class ByteReader;
}

struct PageState {
    PageState() = default;
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;
    // Detaches the grid and entries before the history goes.
    ~PageState();

    int pageType = 0;
    CroFile grid;
    EntryList entries;
    std::unique_ptr<tumDo> history;  // read-only: a state never writes the file
};

// What a page type does to its state after the common part was read, with
// the reader at the type's own data; false (or a failed reader) refuses the
// page as its page class would. It sets the entry switches the replay heeds
// (answerPadded, editPlacedAnswers) as the page class does, and changes the
// grid and entries as the page's loader does; what a page derives only for
// drawing (the panel layout, the hatching of fixed entries, clue pictures)
// is left out.
using StateBuilder = bool (*)(PageState& state, tum::ByteReader& ownData);

// The builder of a type, null for a type whose state is not built this way
// (its pages are built whole). The table of types is in PageState.cpp.
StateBuilder stateBuilderOf(int pageType);

// The state of the issue's current page with its solution file's moves
// replayed; null when the type has no builder, the page's data does not
// fit or the type refuses it.
std::unique_ptr<PageState> buildPageState(tumNumber& issue);
// The same for the issue's page `pageIndex`.
std::unique_ptr<PageState> buildPageState(tumNumber& issue, size_t pageIndex);
