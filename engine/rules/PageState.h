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

// The builders of the kinds whose state needs no drawing. Each kind is given
// its builder where it is registered (puzzles/PageTypes.cpp); a kind without
// one is built as a whole page.
namespace rules::state {
// The crosswords with a clue list (4, 16) and with word blocks (11).
bool crossword(PageState& state, tum::ByteReader& ownData);
// The scanword (22).
bool scanword(PageState& state, tum::ByteReader& ownData);
// The scanword with letter paths (23).
bool letterPath(PageState& state, tum::ByteReader& ownData);
// The scanword with clue cards (14).
bool cardScanword(PageState& state, tum::ByteReader& ownData);
}  // namespace rules::state

// The state of the issue's page `pageIndex` built by `build` with its
// solution file's moves replayed; null without a builder, when the page's
// data does not fit or the builder refuses it.
std::unique_ptr<PageState> buildPageState(tumNumber& issue, size_t pageIndex, StateBuilder build);
