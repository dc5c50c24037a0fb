// Putting a word into a slot of the grid, shared by the page types whose
// words are placed whole (fill-ins by length, half-letter pairs, words
// placed by lines or by their crossings): the slot at the selection, whether
// a word agrees with what the grid holds there, the preview of the word over
// the slot, and the panel's tabs by word length.
//
//   slotLength / slotAt       how many letter cells a slot has
//   cellAgrees / wordFits     a word against the grid, cell by cell
//   slotPreview               the cells to draw, their styles and letters
//   drawSlotPreview           draws them with the layout's cell pictures
//   pointAtSlot               the cursor to a cell, the slot of a length
//   LengthTabs, changeLengthTab   one tab per word length
#pragma once

#include "engine/CellStyle.h"
#include "engine/ShownPieces.h"
#include "issue/CroFile.h"
#include "issue/tumDo.h"

#include <wx/string.h>

#include <vector>

class GridLayout;
class tumNet;
class wxDC;

namespace slots {

// A run of cells from a start along a direction.
struct Slot {
    GridPoint start;
    bool across = true;
    int length = 0;
    // The k-th cell of the run.
    GridPoint cell(int k) const {
        return GridPoint{start.x + (across ? k : 0), start.y + (across ? 0 : k)};
    }
};

// Letter cells ("+" or a letter) from `start` along the direction until the
// grid's edge, a block or a void cell; 0 for a start off the letter cells.
int slotLength(const CroFile& grid, GridPoint start, bool across);
// The slot of the page's selected word (length 0 without a selection).
Slot slotAt(const CroFile& grid, GridPoint start, bool across);

// One cell against one character of a word: an empty cell ("+") agrees
// with anything, so does an unknown character ("+"); otherwise the cell
// must hold exactly the character's grid byte (tum::cp1251::gridByte). A
// block or void cell agrees only with " " or "-" (read as the same thing).
bool cellAgrees(uint8_t cell, wchar_t ch);
// Every character of `word` agrees with the cell at its position of the
// slot; the word must not be longer than the slot (a slot is never read
// past its end). The length itself is the caller's rule.
bool wordFits(const CroFile& grid, const Slot& slot, const wxString& word);

// How the preview shows a cell.
struct PreviewLook {
    // A clash shows the word's letter (else the grid's letter stays seen).
    bool clashShowsWord = false;
    // A given letter (CroFile::isGiven) is drawn in letter style 5 unless
    // it clashes, as the grid draws it.
    bool givenLetterStyle = true;
};

struct PreviewCell {
    GridPoint cell;
    CellStyle style = CellStyle::Selected;  // cell picture: Selected, Current where the word would go, Clash
    CellStyle letterStyle = CellStyle::Selected;  // letter style of `letter`
    wchar_t letter = '+';  // what the cell shows; "+" shows nothing
};

// The cells of `slot` as the preview draws them. `word` is the word that
// would go in (character k over cell k); `active` says whether it applies
// to this slot at all: without it every position counts as "+" and the
// cells are drawn plain (style 1). A cell is a clash (style 3) when it is
// a block or void cell, or holds a letter and the word another letter;
// otherwise style 2 when active. An empty cell shows the word's letter, a
// filled one its own. Cells past the grid's edge are left out.
std::vector<PreviewCell> slotPreview(const CroFile& grid, const Slot& slot, const wxString& word, bool active,
                                     const PreviewLook& look = PreviewLook());
// Draws the preview cells at the layout's cell size (letters at cellSize + 1).
void drawSlotPreview(wxDC& dc, const GridLayout& layout, const std::vector<PreviewCell>& cells);
// The preview cells as pieces of what the page shows (partial repaint).
void addPreviewPieces(ShownPieces& pieces, const GridLayout& layout, const std::vector<PreviewCell>& cells);

// The panel's tabs, one per word length: `first`, first + step, ... last.
class LengthTabs {
public:
    LengthTabs(int first, int last, int step = 1);

    int first() const { return first_; }
    int count() const { return (last_ - first_) / step_ + 1; }
    // The length shown now.
    int current() const { return current_; }
    // Index of the current tab (the page's panelTab).
    int index() const { return (current_ - first_) / step_; }
    // A length wrapped into the tabs' range (7 of 5..6 gives 5).
    int wrap(int length) const;
    // The length of the tab under a point of the tab strip.
    int atPanelX(int xInPanel, int panelWidth) const;
    // The next tab's length, after the last the first.
    int next() const { return wrap(current_ + step_); }
    // Stores a length, wrapped.
    void set(int length) { current_ = wrap(length); }
    // The tab titles: the lengths as numbers.
    std::vector<wxString> titles() const;

private:
    int first_, last_, step_;
    int current_;
};

// Moves the page's cursor to a cell as the pointer does (setCursor keeping
// the direction). Where two slots cross there, the one of `length` cells
// is selected when the selected one has another length (0: no preference),
// so that every slot can be pointed at, also where each cell of a word is
// a crossing.
void pointAtSlot(tumNet& page, int col, int row, int length);

// The tab change of a length-tab page: no selection, no current entry, the
// tab stored (wrapped); the page is refreshed.
void changeLengthTab(tumNet& page, LengthTabs& tabs, int length);

}  // namespace slots
