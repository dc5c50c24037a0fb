// Clue phrases with missing letters and movable words (page type 12): every
// clue is a phrase with some letters missing ("+"); the missing letters of a
// phrase, read in order, are the letters of its word in the grid. The player
// types the missing letters into the phrase shown above the grid and swaps
// two neighbouring words of it by clicking the gap between them (a short
// animation). The typed letters appear in the grid cells of the phrase's
// word; where two phrases disagree on a shared cell, the cell shows it.
#pragma once

#include "engine/GridLayout.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"

#include <wx/bitmap.h>

#include <memory>
#include <vector>

class DNNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void moveCursor(int dx, int dy) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTick() override;
    bool animating() const override { return swapping(); }
    void onOtherClick(int x, int y, bool right) override;
    void clearCell() override;
    bool putLetter(wchar_t ch) override;
    void onStripClick(int index, bool right) override;
    tumCro* letterGrid() override;
    wxString entryHtml(const Entry& entry, int number) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The swap animation of two neighbouring words of a phrase.
    struct Swap {
        int entry = -1;    // the phrase it started on
        int word = -1;     // words `word` and `word` + 1 change places
        int left = 0;      // first character of the left word
        int right = 0;     // the character after the right word
        int frames = 8;
        int counter = -1;  // counts down from `frames`; -1: no animation
        int midpoint = 4;  // the tick on which the swap is recorded
    };
    const Swap& swapState() const { return swap_; }
    bool swapping() const { return swap_.counter >= 0; }

    // What the grid overlay shows in a cell; but for Hidden, the value is
    // the cell style its letter is drawn in.
    enum OverlayStyle : uint8_t {
        Hidden = 255,
        FromPhrase = styleIndex(CellStyle::Plain),
        InWord = styleIndex(CellStyle::Selected),
        Clash = styleIndex(CellStyle::Clash),
        Marked = styleIndex(CellStyle::Marked),
    };
    struct Overlay {
        std::vector<uint8_t> style;    // per cell, column-major
        std::vector<wchar_t> letter;   // the letter shown, 0 for none
    };
    // The grid as drawn: every phrase's letters in their cells, the clashes
    // and the current word marked.
    Overlay overlay() const;

    // The cell of entry i's k-th missing letter; (-1, -1) when the word has
    // no such cell.
    GridPoint cellOfMissing(int i, int k) const;

private:
    DNNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    Entry* workedEntry();
    // Records the pending swap (once) and ends nothing else.
    void recordSwap();
    void drawPhrase(wxDC& dc, const Entry& e, const Overlay& o);

    std::vector<GridPoint> positions_;  // each entry's word start at load
    std::vector<int> cellCounts_;        // letter cells of each entry's word
    std::unique_ptr<tumCro> letters_;    // the grid with the phrases' letters
    Swap swap_;
    bool swapRecorded_ = false;
    wxBitmap phrasePicture_;  // reused while the phrase's size stays
    // The phrase's own cell pictures, at the strip's cell size (smaller than
    // the grid's when the phrase is long).
    GridLayout phraseCells_;
};
