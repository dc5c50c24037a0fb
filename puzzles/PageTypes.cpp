#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "engine/PageTraits.h"
#include "engine/rules/PageState.h"
#include "puzzles/AKNet.h"
#include "puzzles/ANNet.h"
#include "puzzles/ASNet.h"
#include "puzzles/BBNet.h"
#include "puzzles/BSNet.h"
#include "puzzles/BWNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/MBNet.h"
#include "puzzles/O5Net.h"
#include "puzzles/PENet.h"
#include "puzzles/PPNet.h"
#include "puzzles/RUNet.h"
#include "puzzles/SKNet.h"
#include "puzzles/SMNet.h"
#include "puzzles/SVNet.h"
#include "puzzles/TENet.h"
#include "puzzles/VCNet.h"

// The piece trays: two words from one set of pieces, word snakes.
#include "puzzles/CHNet.h"
#include "puzzles/VMNet.h"
#include "puzzles/ZSNet.h"

#include <initializer_list>

namespace {

// What each kind does. A kind's traits are the same for every page of it.
// Every kind repaints only what a move changed (partialRepaint): what it
// draws itself it lists in addShownPieces.
PageTraits traits(std::initializer_list<bool PageTraits::*> on, std::initializer_list<bool PageTraits::*> off = {}) {
    PageTraits t;
    for (bool PageTraits::*field : on) t.*field = true;
    for (bool PageTraits::*field : off) t.*field = false;
    return t;
}

using T = PageTraits;

// The crossword with a clue list: nothing of its own is drawn, what changes
// is the grid, the selection and the clue list, so a move repaints only
// those.
const PageTraits kCrossword = traits({&T::autoSelectEntry, &T::entryMarks, &T::lettersEditable, &T::showEntryPanel,
                                      &T::showNumbers, &T::partialRepaint});
// The crossword with word blocks: the clues are its blocks, without numbers.
const PageTraits kWordBlocks = traits({&T::autoSelectEntry, &T::lettersEditable, &T::showEntryPanel,
                                       &T::partialRepaint});
// The scanwords: their clue cells, keyword row and enlarged clue are their
// own pieces.
const PageTraits kScanword = traits({&T::autoSelectEntry, &T::lettersEditable, &T::partialRepaint});
// Kinds whose strip, tray, phrase or view shows only for a current word open
// on their first word (firstWordOnOpen).
const PageTraits kPairs = traits({&T::autoSelectEntry, &T::firstWordOnOpen, &T::partialRepaint},
                                 {&T::markCursorCell});  // two words from one set
const PageTraits kSnakes = traits({&T::showEntryPanel, &T::partialRepaint}, {&T::markCursorCell});
// Words put whole into the slot under the mouse, typed in the strip above
// the grid (the fill-in by length, the half-letter pairs, the words by
// crossings).
const PageTraits kSlotWords = traits({&T::hoverCursor, &T::wordStrip, &T::showEntryPanel, &T::partialRepaint}, {&T::markCursorCell});
// The fill-in with given words: the words are chosen in the panel only.
const PageTraits kFillInGiven = traits({&T::hoverCursor, &T::showEntryPanel, &T::partialRepaint}, {&T::markCursorCell});
const PageTraits kTetrominoes = traits({&T::hoverCursor, &T::showEntryPanel, &T::partialRepaint}, {&T::showSelection, &T::markCursorCell});
const PageTraits kCards = traits({&T::wordSelection, &T::showEntryPanel, &T::partialRepaint});
const PageTraits kAnagram = traits({&T::wordStrip, &T::autoSelectEntry, &T::showNumbers, &T::firstWordOnOpen,
                                    &T::partialRepaint});
const PageTraits kPhrases = traits({&T::autoSelectEntry, &T::firstWordOnOpen, &T::partialRepaint}, {&T::markCursorCell});
const PageTraits kBetweenCrossings = traits({&T::partialRepaint});
const PageTraits kByLines = traits({&T::wholeLine, &T::wordStrip, &T::wordSelection, &T::showRulers,
                                    &T::showEntryPanel, &T::doubleClickTurns, &T::partialRepaint},
                                   {&T::skipBlocks, &T::markCursorCell});
// Delete empties a cell: the letters are editable.
const PageTraits kHiddenBlacks = traits({&T::wholeLine, &T::showRulers, &T::entryMarks, &T::wordSelection,
                                         &T::showEntryPanel, &T::lettersEditable, &T::partialRepaint});
const PageTraits kTyped = traits({&T::lettersEditable, &T::partialRepaint});
// The three-word codes: the view of the selected word's clue words.
const PageTraits kCodes = traits({&T::lettersEditable, &T::firstWordOnOpen, &T::partialRepaint});
// The codeword: its codes are drawn as the cells' numbers.
const PageTraits kCodeword = traits({&T::lettersEditable, &T::showNumbers, &T::partialRepaint});
const PageTraits kBlacksByLine = traits({&T::wholeLine, &T::entryMarks, &T::wordSelection, &T::showRulers,
                                         &T::lettersEditable, &T::showEntryPanel, &T::partialRepaint});

}  // namespace

// Each kind once: its code, its loader, its traits and the builder of its
// rules-level state (null: walks over the pages build it whole; tests/puzzles
// test_page_kinds says why for each).
void registerAllPageTypes() {
    registerPageType(4, &FKNet::load, kCrossword, &rules::state::crossword);
    registerPageType(16, &FKNet::load, kCrossword, &rules::state::crossword);
    registerPageType(11, &BBNet::load, kWordBlocks, &rules::state::crossword);
    registerPageType(22, &SKNet::load, 1, kScanword, &rules::state::scanword);  // reads its keyword template

    // The piece trays.
    registerPageType(17, &VMNet::load, kPairs, nullptr);
    registerPageType(19, &CHNet::load, kPairs, nullptr);
    registerPageType(21, &ZSNet::load, kSnakes, nullptr);
    // Fill-ins, half-letter pairs, tetrominoes.
    registerPageType(9, &O5Net::load, kSlotWords, nullptr);
    registerPageType(5, &LRNet::load, kFillInGiven, nullptr);
    registerPageType(20, &VCNet::load, kSlotWords, nullptr);
    registerPageType(7, &TENet::load, kTetrominoes, nullptr);
    // The scanword family: letter paths.
    registerPageType(23, &SVNet::load, kScanword, &rules::state::letterPath);
    // The scanword family: clue cards to place.
    registerPageType(14, &RUNet::load, kCards, &rules::state::cardScanword);
    // Dragged letters and movable words
    registerPageType(8, &ANNet::load, kAnagram, nullptr);
    registerPageType(12, &DNNet::load, kPhrases, nullptr);
    registerPageType(18, &PPNet::load, kBetweenCrossings, nullptr);
    // Words by rows and columns, hidden black cells, words by crossings.
    registerPageType(0, &AKNet::load, kByLines, nullptr);
    registerPageType(1, &ASNet::load, kHiddenBlacks, nullptr);
    registerPageType(13, &PENet::load, kSlotWords, nullptr);
    // Typed grids with an aid beside the grid.
    registerPageType(2, &BSNet::load, kTyped, nullptr);
    registerPageType(3, &BWNet::load, kCodeword, nullptr);
    registerPageType(6, &SMNet::load, kTyped, nullptr);
    registerPageType(15, &K3Net::load, kCodes, nullptr);
    registerPageType(10, &MBNet::load, kBlacksByLine, nullptr);
}
