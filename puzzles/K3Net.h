// Three-word letter codes (page type 15): every word of the grid comes with
// three clue words, and for each of its letters a digit 0..7 tells in which
// of them the letter occurs (bit 0 the first, bit 1 the second, bit 2 the
// third). Right of the grid the selected word's clue words are shown with
// the pattern of each position; a typed letter that does not fit its
// position is drawn in the conflict style.
#pragma once

#include "engine/tumNet.h"
#include "issue/tumDo.h"

#include <array>
#include <vector>

class K3Net : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override {}
    void onCellClick(int col, int row, bool right) override;
    void onOtherClick(int x, int y, bool right) override;
    void printEntry(Entry& entry, int number) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The three clue words of an entry text "first-second-third" (missing
    // ones empty).
    static std::array<wxString, 3> clueWords(const wxString& text);
    // The digit of an answer at a position; 0 past its end or for anything
    // but a digit 0..7.
    static int digitAt(const wxString& answer, int position);
    // The code of a letter: bit r set when it occurs in clue word r.
    static int letterCode(const std::array<wxString, 3>& words, wchar_t letter);

    // The entry of the selected word (found by its start and direction),
    // -1 when the word has none or nothing is selected.
    int selectedEntry() const;
    // The selected word's cells, from its start.
    std::vector<GridPoint> selectedCells() const;
    // Whether the letter in cell k of the selected word conflicts with its
    // digit (false for an empty cell or without an entry).
    bool conflictAt(int k) const;
    // The view's letter row on the canvas (empty when no view is drawn).
    wxRect letterRow() const;
    // The whole view of the selected word (empty when none is drawn).
    wxRect viewArea() const;
    // The centre of the mark of bit r under the letter-row cell at x: one
    // row of marks per clue word, under the cell's middle.
    wxPoint markerCentre(int cellX, int rowTop, int r) const;
    // The centre of the numbered marker before clue word r ((-1, -1) with
    // no view).
    wxPoint wordMarkerCentre(int r) const;

private:
    K3Net(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The view for n positions, and the left edge and top of its letter row.
    wxRect viewRect(int n) const;
    wxPoint viewOrigin(int n) const;
    // The top of clue word r's row above the letter row at rowTop.
    int wordTop(int rowTop, int r) const;
    // The distance between two rows of marks.
    int markPitch() const;
    // Positions the view shows: the word's cells and its clue words.
    int viewWidth(int entry) const;
};
