// What the solved page is, for every page type, read from the page's own
// data: the expected letter of each cell (or that no letter belongs there),
// or why the data cannot say it. The check lists the cells of a state that
// disagree with it, the reveal says which letter a page records to put the
// right one into a cell; neither records anything itself.
#pragma once

#include "engine/rules/PageState.h"
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rules {

// How a page of the type takes a letter the reveal gives it.
enum class RevealWay {
    // Not through a single cell: the type places whole words or pieces,
    // or the data does not say the letter.
    None,
    // One grid letter move (tumDo::putGridLetter), as a typed letter is.
    GridLetter,
    // The entry (word or piece) that covers the cell placed where it
    // belongs (tumDo::placeEntry), as the player places it.
    PlaceEntry,
    // The letter typed into the answer of each entry whose word holds the
    // cell (tumDo::setEntryAnswerLetter): the phrases whose missing letters
    // ("+" in their text, read in order) are their word's letters.
    EntryLetter,
};

// Where an entry of the page (its index in the page's own entry list)
// belongs: its start, direction and the cells it covers there.
struct EntryPlace {
    int entry = -1;
    GridPoint start;
    bool across = true;
    std::vector<GridPoint> cells;
};

// A cell of the solution where no letter belongs (a black cell to find).
constexpr uint8_t kExpectedBlack = '-';

struct PageSolution {
    int pageType = 0;
    bool known = false;
    // Why the page cannot be checked: a sentence for the tooltip of the
    // check and reveal tools; empty when known.
    wxString reason;
    int width = 0, height = 0;
    // Column-major like the letter grid: 0 where nothing is checked,
    // kExpectedBlack, or the letter's byte (lower case, ё as е).
    std::vector<uint8_t> expected;
    RevealWay reveal = RevealWay::None;
    // With RevealWay::PlaceEntry: where each entry belongs, and whether the
    // type marks an entry it places (and unmarks one it takes out).
    std::vector<EntryPlace> places;
    bool placedMarked = false;
    // The entry's answer is filled in before it is placed (words whose
    // letters the player enters); else it is what the page makes of the
    // entry's text.
    bool answerFilled = false;
    // The entry's answer holds the word's letters in another order (blanks
    // between groups kept): the reveal puts them in the word's order.
    bool answerArranged = false;
    // The entry's text is a row of pieces of this many letters that the
    // player rearranges so that it begins with the word; 0 for none.
    int textPieceLetters = 0;
    // The player marks black cells ("-"): a page is solved only with them
    // marked, and a letter cell marked is wrong. Else a black cell only
    // must hold no letter, and the page's own "-" (the end of a placed
    // word) is no error.
    bool blacksMarked = false;

    uint8_t expectedAt(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? expected[size_t(x * height + y)] : 0;
    }
};

// The solution of a page from its data (the bytes of its page record);
// unknown with a reason for a type whose data does not hold it and for data
// that does not read.
PageSolution solutionOfPage(int pageType, const uint8_t* data, size_t size);
inline PageSolution solutionOfPage(const IssuePage& page) {
    return solutionOfPage(page.type, page.data.data(), page.data.size());
}

// Whether the issue's current page, its saved moves replayed into its
// rules-level state (PageState.h, built by its kind's `build`), is solved
// correctly; false for a page whose solution is unknown or whose state is
// not built that way.
bool currentPageSolvedCorrectly(tumNumber& issue, StateBuilder build);

// The letter as the check compares it: lower case, ё as е; 0 for a byte
// that is no letter.
uint8_t checkedLetter(uint8_t cellByte);

// The grid checked is the page's letter grid (tumNet::letterGrid: for the
// phrases it holds the letters typed into them).
// The cells of a grid that disagree with the solution, column by column: a
// letter other than the expected one, a letter where none belongs, a cell
// blackened where a letter belongs (see blacksMarked). Empty cells are never wrong; nothing
// for an unknown solution or a grid of another size.
std::vector<GridPoint> wrongCells(const PageSolution& solution, const CroFile& grid);

// Every checked cell holds what belongs there (black cells blackened where
// the player marks them, see blacksMarked).
bool isSolvedCorrectly(const PageSolution& solution, const CroFile& grid);

// The letter a page records to reveal a cell: none when the solution is
// unknown, the type takes no single letter, no letter belongs there or the
// cell holds it already.
struct RevealMove {
    GridPoint cell;
    wchar_t letter = 0;
};
std::optional<RevealMove> revealCell(const PageSolution& solution, const CroFile& grid, int x, int y);
// The moves that reveal every cell of the entry's word (from its start
// along its direction through letter cells) that does not hold its letter.
std::vector<RevealMove> revealWord(const PageSolution& solution, const CroFile& grid, const Entry& entry);

// The moves that put the entry covering a cell into its place: the entries
// to take out first (the entry itself when it stands elsewhere, another one
// that stands where it belongs), the letters its answer still lacks (by
// position, in order), then the entry to place. None when the type does not
// place entries, no entry belongs at the cell, the right one stands there
// already or its pieces do not make its word.
struct PlacementReveal {
    std::vector<int> unplace;
    // Letter changes of the entry's text (its pieces swapped into order)
    // and of its answer, by position, in the order they are recorded.
    std::vector<std::pair<int, wchar_t>> textLetters;
    std::vector<std::pair<int, wchar_t>> answerLetters;
    EntryPlace place;
    bool marked = false;  // see PageSolution::placedMarked
};
std::optional<PlacementReveal> revealPlacement(const PageSolution& solution, const EntryList& entries, int x, int y);

// The letters to type into the answers of the entries whose word holds the
// cell (RevealWay::EntryLetter), by the position of the cell's missing
// letter in the entry's text as it stands; none where every one holds it.
struct EntryLetterReveal {
    int entry = -1;
    int position = -1;
    wchar_t letter = 0;
};
std::vector<EntryLetterReveal> revealEntryLetters(const PageSolution& solution, const EntryList& entries, int x, int y);

// Records a reveal in the history as the page's own moves do (the caller
// opens the move group and syncs the page afterwards); false when nothing
// was recorded.
bool recordReveal(tumDo& history, const RevealMove& move);
bool recordReveal(tumDo& history, const PlacementReveal& reveal);
bool recordReveal(tumDo& history, const std::vector<EntryLetterReveal>& letters);

// The cells of an entry's word: from its start along its direction through
// letter cells; none when the start is no letter cell.
std::vector<GridPoint> wordCells(const CroFile& grid, const Entry& entry);

// The next entry after `from` (before it when !forward), going round the
// list, whose word still has an empty cell and that `shown` accepts (all
// when not given); -1 when there is none. `from` itself comes last.
int nextEntryWithEmptyCell(const CroFile& grid, const EntryList& entries, int from, bool forward,
                           const std::function<bool(int)>& shown = {});

}  // namespace rules
