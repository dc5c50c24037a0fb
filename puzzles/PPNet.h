// Letters rearranged between crossings (page type 18): a crossword whose
// cells hold their letters, but in each run of cells between two crossing
// cells in the wrong order; the crossing cells start empty. The player
// types the crossing letters and puts each run in order by dragging a
// letter onto another cell of its run, or by typing the wanted letter,
// which is fetched from elsewhere in the run.
#pragma once

#include "engine/tumDragNet.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"

#include <vector>

class PPNet : public tumNet, public tumDragNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override {}
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onOtherClick(int x, int y, bool right) override;
    void onMouseUp(int x, int y) override;
    void clearCell() override;
    bool putLetter(wchar_t ch) override;
    void onMouseMove(int x, int y) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // A piece is a cell, numbered x + y * columns.
    wxRect dragArea() override;
    int pieceAt(int x, int y) override;
    wxPoint piecePosition(int piece, bool relative) override;
    void dropPiece() override;
    void drawDrag(wxDC& dc) override;

    // A letter cell with a letter cell beside it and one above or below it.
    bool isCrossing(int col, int row) const;
    // The run through the cursor along the current direction: the letter
    // cells that are not crossings, up to the nearest crossing, block, "no
    // cell" or edge each way; `at` is the cursor's place in it. Empty when
    // there is no cursor or it is on a crossing.
    std::vector<GridPoint> cursorRun(int* at = nullptr) const;

private:
    PPNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The letters of a run's cells (0 for an empty cell).
    std::vector<wchar_t> lettersOf(const std::vector<GridPoint>& run) const;
    wchar_t letterAt(int col, int row) const;
};
