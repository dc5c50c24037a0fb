// The crossword with hidden black cells (page type 1): the grid is shown
// without its black cells, and the player gets for every row and every
// column the clues of its words, in order, but not where they begin. Letters
// are typed into the cells; Enter or a right click marks a black cell.
// Beside each row and below each column a number says how many black cells
// the line still lacks (negative: too many).
#pragma once

#include "engine/tumNet.h"

#include <wx/bitmap.h>

#include <vector>

class ASNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    bool isEntryCurrent(int i) override;
    void moveCursor(int dx, int dy) override;
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    bool putLetter(wchar_t ch) override;
    void onEnter() override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void onCellClick(int col, int row, bool right) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // Black cells each line still lacks: the solution's black and outside
    // cells less the present ones; rows first, then columns.
    std::vector<int> missingBlacks() const;
    // The clue lists of the printed page, as HTML.
    wxString rowListHtml() const;
    wxString columnListHtml() const;

private:
    ASNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void build();
    void turnTo(bool across);

    std::vector<int> solutionCounts_;
    // The numbers beside the rows and below the columns, kept as pictures:
    // a number is drawn again only when it changed (or the cell size did).
    wxBitmap rowStrip_, columnStrip_;
    std::vector<int> shownCounts_;
    int stripCellSize_ = 0;
    void updateStrips(const std::vector<int>& counts);
    // Where the numbers beside the rows and below the columns are drawn.
    wxRect rowStripArea() const;
    wxRect columnStripArea() const;
};
