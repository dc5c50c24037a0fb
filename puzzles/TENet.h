// Tetromino pieces (page type 7). The grid is cut into pieces of four
// cells, each one of the 19 fixed tetromino shapes, each carrying four
// characters of the solution; one word of the grid is given, every other
// letter hidden. The panel lists the pieces of one shape; the player picks
// a piece there and clicks a region of that shape: the piece goes in when
// its characters agree with the grid. A right click takes a piece out.
//
// Page data after the common part: W*H bytes, column-major like the cells,
// the piece number of every cell. A page whose pieces are not all four
// cells of a tetromino is refused (rules::tetromino::readPage).
#pragma once

#include "engine/rules/TetrominoRules.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"

#include <wx/bitmap.h>

#include <array>
#include <vector>

class TENet : public tumNet {
public:
    static constexpr int kShapes = rules::tetromino::kShapes;

    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    int panelTab() override { return 0; }
    void onEntrySelected(int) override {}
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override { advanceShape(currentShape + 1); }
    void onTabsClick(int) override { advanceShape(currentShape + 1); }
    void clearCell() override {}
    void onMouseMove(int x, int y) override;
    void drawForPrint(int width, int height, int cellSize) override;
    // The panel grows with the grid: its pieces' cells are a share of the
    // grid's cells (kPieceShare), wide enough for the widest shape.
    void onLayoutChanged() override;

    static constexpr double kPieceShare = 0.7;
    static constexpr int kSmallestPanel = 100;
    // The side of a piece cell in the panel, for the layout as it is.
    int pieceCell() const;
    // The panel's width for a grid cell size.
    static int panelWidthFor(int cellSize);

    // Makes the shape the panel lists: the first shape from `index` on
    // (modulo 19) that occurs on the page; the current piece is deselected.
    // Nothing changes on a page without pieces.
    void advanceShape(int index);

    using Piece = rules::tetromino::Piece;
    // The piece of a cell, -1 outside the grid.
    int pieceAt(int col, int row) const;
    const Piece& piece(int number) const { return pieces_[size_t(number)]; }
    // The piece an entry stands for.
    int pieceOfEntry(int i) const { return entryPiece_[size_t(i)]; }
    int shapeOfEntry(int i) const { return pieces_[size_t(entryPiece_[size_t(i)])].shape; }
    // The entry sits in the grid: placed (or fixed) at the first cell of a
    // region of its shape whose given letters it agrees with.
    bool inGrid(int i) const { return inGrid_[size_t(i)] != 0; }
    bool hasShape(int shape) const { return shape >= 0 && shape < kShapes && templates_[size_t(shape)].size() == 4; }

    int currentShape = 18;

protected:
    using tumNet::tumNet;
    // Takes the pieces the kind's rule read (rules::tetromino::readPage).
    void setUp(rules::tetromino::OwnData& own);
    // Whether an entry may stand at the region whose first cell is (x, y)
    // (the region's shape; its characters against `cells`).
    bool fitsRegion(int entry, int x, int y, const std::vector<uint8_t>& cells) const;
    // Entry i's piece in the panel at the piece cell size (highlight 1:
    // the current one).
    wxBitmap drawPiecePicture(int i, int highlight) const;
    void drawIcons();
    // The side of a shape's icon in the tab strip, and its top-left pixel.
    int iconSide() const;
    wxPoint iconAt() const;
    // The frame around the grid and the borders between pieces.
    void drawBorders(wxDC& dc, int originX, int originY, int cellSize, int bar) const;

private:
    // The cursor's piece when it has the current shape, with the letters
    // the strip puts into its cells ("++++" for none); else null.
    const Piece* shownCursorPiece(wxString& text);
    std::vector<uint8_t> pieceOf_;       // piece number per cell, column-major
    std::array<Piece, 256> pieces_;
    std::array<std::vector<GridPoint>, kShapes> templates_;  // offsets from the bounding box
    std::array<wxBitmap, kShapes> icons_;
    int iconsSide_ = 0;  // the side the icons were drawn at
    std::vector<int> entryPiece_;
    std::vector<uint8_t> inGrid_;
};
