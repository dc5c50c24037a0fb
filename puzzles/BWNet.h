// The codeword (page type 3): every letter cell carries a code number, equal
// numbers stand for equal letters and a letter belongs to one number only.
// A letter typed into a cell is assigned to the cell's code and shows in
// every cell with that code; the code table below the grid lists the codes
// with their letters. Letters given by the puzzle cannot be reassigned.
#pragma once

#include "engine/rules/CodewordRules.h"
#include "engine/tumNet.h"

#include <wx/bitmap.h>

#include <cstdint>
#include <vector>

class BWNet : public tumNet {
public:
    static constexpr int kMaxCode = rules::codeword::kMaxCode;

    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onLayoutChanged() override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onOtherClick(int x, int y, bool right) override;
    void clearCell() override;
    bool putLetter(wchar_t ch) override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // Assigns a letter ("+" for none) to a code: every cell of the code gets
    // it, through the history, and a code that held it before loses it.
    // Nothing happens when the letter or the code's letter is given.
    void assign(int code, wchar_t ch);
    // The code of a cell, -1 for a cell without one.
    int codeAt(int col, int row) const;
    // The letter byte of a code ("+" for none), as the grid holds it now.
    uint8_t letterOf(int code) const;
    int codeCount() const { return codeCount_; }
    // The code table on screen: its cell size and rectangle (empty before
    // the first paint or without codes).
    int tableCell() const;
    wxRect tableRect() const;

private:
    BWNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // Reads the cells' codes (the page stands by rules::codeword::codesFit)
    // and gives the fixed entries' letters to their codes.
    void readCodes();
    // The table of letters from the grid: each code gets the letter of its
    // cells, every other code none.
    void rebuildTable();
    void makeTablePicture(int a);
    void drawCell(wxDC& dc, int col, int row, CellStyle st) const;

    std::vector<uint8_t> codes_;      // per cell, column-major; 0xFF: none
    uint8_t letters_[kMaxCode + 1];   // per code, "+" for none
    int codeCount_ = 0;
    wxBitmap table_;
    wxBitmap tableBase_;              // the table without letters, for tableBaseCell_
    int tableBaseCell_ = 0;
    int tableCell_ = 0;               // the cell size the table was drawn for
    std::vector<uint8_t> tableLetters_;  // the letters the table was drawn with
};
