// Placing given words by rows and columns (page type 0): an empty grid and,
// for every row and column, the words that lie in it. The player picks a
// word, sees it previewed at the cursor along its line (green where it
// fits, red where it clashes) and places it with Enter or a click; a right
// click takes a placed word back. Unknown letters of a word ("+") are typed
// into the word strip or read off the grid where the word crosses letters.
// Empty cells that can hold no letter any more are blocked after every move.
#pragma once

#include "engine/tumNet.h"
#include "puzzles/SlotPlacement.h"

#include <vector>

class AKNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    bool isEntryCurrent(int i) override;
    void moveCursor(int dx, int dy) override;
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onEnter() override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void onCellClick(int col, int row, bool right) override;
    void onMouseMove(int x, int y) override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // Places the current word from a cell of its line: its unknown letters
    // are read off the grid and recorded letter by letter, then the
    // placing. False (nothing recorded) when the word does not go there.
    bool placeCurrentAt(int col, int row);
    // The printed lists of the words by row and by column, as HTML.
    wxString rowListHtml();
    wxString columnListHtml();

private:
    AKNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void build();
    void rebuild();
    void turnTo(bool across);
    // Selects the line of a cell in the shown direction with the placed word
    // there (if any) as the current entry.
    void selectAt(int col, int row);
    // The cursor lies on the current entry's line.
    bool cursorOnWordLine() const;
    // The placed word of the shown direction that covers a cell, or -1.
    int placedWordAt(int col, int row) const;
    void fillLineLists();
    // The current word previewed from the cursor along its line.
    std::vector<slots::PreviewCell> preview();

    std::vector<std::vector<int>> rowLists_, columnLists_;
    int longestRowList_ = 0, longestColumnList_ = 0;
};
