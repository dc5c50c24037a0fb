// The scanword with letter paths (page type 23): a scanword whose block of
// "-" cells shows a second, smaller letter grid, the path grid. In it the
// player drags paths through neighbouring letters; stored paths are drawn
// as red lines through their cells, and a right click on one deletes it.
// The keyword row is filled by position.
#pragma once

#include "engine/rules/LetterPathRules.h"
#include "engine/tumDragNet.h"
#include "puzzles/SKNet.h"

#include <vector>

struct GridGeometry;

class SVNet : public SKNet, public tumDragNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void onCellClick(int col, int row, bool right) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onLayoutChanged() override;
    void drawForPrint(int width, int height, int cellSize) override;
    std::vector<KeywordCell> keywordRow() const override;
    // The scanword's pieces and the path grid with its paths.
    void addShownPieces(ShownPieces& pieces) override;
    // The path grid, its stored paths and the path being dragged.
    void drawOwnFeatures(wxDC& dc) override;

    wxRect dragArea() override;
    int pieceAt(int x, int y) override;
    wxPoint piecePosition(int piece, bool relative) override;
    void dropPiece() override;
    void drawDrag(wxDC& dc) override;

    // Paths can be drawn: the page has a path area and a path grid of at
    // least one cell.
    bool pathsEnabled() const { return !area.empty() && pathGrid.usable(); }

    rules::letterpaths::PathArea area;
    double cellWidth = 0, cellHeight = 0;  // of a path-grid cell, in pixels
    CroFile pathLetters;                   // the path grid's letters
    rules::letterpaths::PathGrid pathGrid;
    std::vector<int> currentPath;          // cells of the path being dragged

private:
    SVNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // Path-grid cell sizes for a cell size of the scanword grid.
    void sizePathCells(int cellSize);
    // The path area of a grid geometry in pixels.
    wxRect areaRect(const GridGeometry& cells) const;
    // The path grid, the stored paths (and the dragged one) over an area.
    void drawPathGrid(wxDC& dc, const GridGeometry& cells, int penWidth);
    void drawPaths(wxDC& dc, const GridGeometry& cells, bool withCurrent, const wxColour& colour) const;
};
