// The crossword with the vowels given (page type 2): every vowel of the
// solution stands in the grid, every consonant cell is empty. Right of each
// row the consonants that still belong in it are listed as letter cells;
// a consonant the row does not need is shown after its list in the error
// style. Vowels cannot be typed.
#pragma once

#include "engine/tumNet.h"

#include <wx/bitmap.h>

#include <vector>

class BSNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onLayoutChanged() override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void clearCell() override;
    bool putLetter(wchar_t ch) override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // A lower-case letter а..я that is a vowel (а е и о у ы э ю я).
    static bool isVowel(wchar_t ch);
    // A row's list as it stands: the consonants still missing (in alphabet
    // order) and the typed ones the row does not need (in column order).
    struct RowList {
        wxString remaining, extras;
    };
    RowList rowList(int row) const;

    // Per row: its consonants in alphabet order, each as often as it occurs.
    std::vector<wxString> rowConsonants;
    int longestList = 0;

private:
    BSNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void hideConsonants();
    // Draws row `row`'s list with its top-left cell at (x0, y0 + row * s)
    // in cell style `st` (Plain, or Selected for the cursor's row).
    // Cells of a row's list band: the layout's room or its letters.
    int rowRoom(int row) const;
    void drawRow(wxDC& dc, int x0, int y0, int row, CellStyle st) const;
    // The lists redrawn after a change (only with a canvas): one row's, or
    // all of them for -1.
    void refill(int row = -1);

    wxBitmap listPicture_;
};
