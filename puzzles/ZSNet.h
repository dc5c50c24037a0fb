// Word snakes in letter squares (page type 21). Every word slot of the grid
// has a 4x4 square of letters whose middle 2x2 is missing; the missing
// middles are the entries of the panel. The player selects a slot, picks a
// middle from the panel and, in a tray beside the grid, traces a snake
// through the completed square: side by side cells, none twice, from the
// square's fixed first cell (the tray stands empty while no slot is
// chosen). A snake as long as the slot whose letters
// agree with the grid is entered: the middle is placed at the slot (hatched
// in the panel) and its word is written into the grid.
//
// The grid is derived: the given letters and, for every slot whose middle
// is placed (or given), its snake found again from the placed answer.
#pragma once

#include "engine/tumDragNet.h"
#include "engine/tumNet.h"

#include <map>
#include <utility>
#include <vector>

// A slot's square with its snake.
struct SnakePiece {
    wxString square;  // 16 letters row by row; the middle "+" while unchosen
    wxString middle;  // the square's own middle, as the page gives it
    int x = -1, y = -1;
    bool across = true;
    bool fixed = false;
    int start = -1;          // the snake's first cell, -1 when the word is not in the square
    wxString answer;         // the word entered here ("" for none)
    std::vector<int> path;   // square cells 0..15
    bool entered = false;    // a placed or given middle sits at the slot
};

class ZSNet : public tumNet, public tumDragNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    ~ZSNet() override;

    void moveCursor(int dx, int dy) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& shown) override;
    bool isEntryShown(int i) override;
    void onEntrySelected(int i) override;
    void onLayoutChanged() override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void onOtherClick(int x, int y, bool right) override;
    void onMouseUp(int x, int y) override;
    void onPanelClick(int x, int y, bool right) override;
    void onMouseMove(int x, int y) override;
    void drawForPrint(int width, int height, int cellSize) override;

    wxRect dragArea() override;
    int pieceAt(int x, int y) override;
    wxPoint piecePosition(int piece, bool relative) override;
    void dropPiece() override;
    void drawDrag(wxDC&) override {}
    // The width of the traced snake's band at a cell size.
    static int snakeBandWidth(int cellSize);

    // Cells 5, 6, 9 and 10 of the piece's square := the four letters.
    static void setMiddle(SnakePiece& piece, const wxString& four);
    // Middle "++++", the path back to its first cell, no answer.
    static void clearPath(SnakePiece& piece);
    // The grid: the given letters and the snakes of the entered slots.
    void drawPathsIntoGrid();
    // The piece whose slot is the selection; -1 for none.
    void findCurrentPiece();
    // The placed or given entry at a slot; -1 for none.
    int entryPlacedAt(bool across, int x, int y) const;

    std::vector<SnakePiece> pieces;
    int currentPiece = -1;

private:
    ZSNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The squares, the panel and the tray, once the page stands by
    // rules::snake::squaresWhole (every text a whole square).
    void setUp();
    // Every piece's middle, answer and path from the placed and given entries.
    void rebuildPieces();
    // Takes the current entry (placed, not given) out of its slot.
    void takeOut();
    // Records the snake's word as the current entry's answer; false when
    // the answer cannot hold it.
    bool recordAnswer(const wxString& word);
    SnakePiece* current() { return currentPiece >= 0 ? &pieces[size_t(currentPiece)] : nullptr; }
    // The tray's place beside the grid, whether a slot is chosen or not.
    wxRect trayArea() const;
    // A middle's panel picture for a highlight.
    wxBitmap drawEntryPicture(const Entry& e, int highlight) const;
    // The current square with its letters and snake, drawn again only when
    // what it shows changed.
    const wxBitmap& trayPicture();
    // What the tray picture shows: the square, the snake, whether it is
    // being drawn and the middle offered by the current entry.
    wxString trayKey();
    // Calls cell(x, y, letter) for each cell of the current slot under the
    // snake's word while it is traced ("+" for a cell the word leaves open).
    template <class F>
    void forSnakeWordCells(F cell);

    // A square cell in a style with its letter (0: none), for the cell size.
    const wxBitmap& letterCell(CellStyle style, wchar_t letter);

    wxString trayKey_;
    wxBitmap trayPicture_;
    std::map<std::pair<CellStyle, wchar_t>, wxBitmap> letterCells_;
    int letterCellsFor_ = 0;
};
