#include "puzzles/PPNet.h"

#include "engine/GridPicture.h"
#include "platform/Cp1251.h"
#include "puzzles/LetterSwap.h"

#include <wx/dc.h>

#include <memory>

tumNet* PPNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<PPNet> page(new PPNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    // The letters of the page are all the player's to move: none counts as
    // given, and every one is drawn as a player's letter. A byte that no
    // move can store (a capital, a sign of the code page) is kept as a move
    // would store it, an empty cell: otherwise the first change of its cell
    // could not be undone.
    tumCro& g = *page->grid;
    for (size_t i = 0; i < g.cells.size(); ++i) {
        if (g.cells[i] <= 128) continue;
        g.cells[i] = tum::cp1251::gridByte(tum::cp1251::letterChar(g.cells[i]));
        g.initialCells[i] = '+';
    }
    return page.release();
}

PPNet::PPNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

bool PPNet::isCrossing(int col, int row) const {
    const tumCro& g = *grid;
    return g.isLetterCell(col, row) && (g.isLetterCell(col - 1, row) || g.isLetterCell(col + 1, row)) &&
           (g.isLetterCell(col, row - 1) || g.isLetterCell(col, row + 1));
}

std::vector<GridPoint> PPNet::cursorRun(int* at) const {
    const GridPoint c = history->cursor();
    std::vector<GridPoint> run;
    if (at) *at = -1;
    if (!grid->isLetterCell(c.x, c.y) || isCrossing(c.x, c.y)) return run;
    const int dx = history->across() ? 1 : 0, dy = history->across() ? 0 : 1;
    // Only letter cells that are not crossings belong to a run: a block or
    // a "no cell" ends it as a crossing does, so no drop ever moves one.
    auto inRun = [&](int x, int y) { return grid->isLetterCell(x, y) && !isCrossing(x, y); };
    int x = c.x, y = c.y;
    while (inRun(x - dx, y - dy)) {
        x -= dx;
        y -= dy;
    }
    for (; inRun(x, y); x += dx, y += dy) {
        if (x == c.x && y == c.y && at) *at = int(run.size());
        run.push_back(GridPoint{x, y});
    }
    return run;
}

wchar_t PPNet::letterAt(int col, int row) const {
    if (!grid->holdsLetter(col, row)) return 0;
    return tum::cp1251::letterChar(grid->cell(col, row));
}

std::vector<wchar_t> PPNet::lettersOf(const std::vector<GridPoint>& run) const {
    std::vector<wchar_t> letters;
    letters.reserve(run.size());
    for (const GridPoint& p : run) letters.push_back(letterAt(p.x, p.y));
    return letters;
}

// ---- input -----------------------------------------------------------------------

void PPNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    if (right) {
        clearCell();
        return;
    }
    const GridPoint c = history->cursor();
    if (history->selStart().x == -1 || !grid->inside(c.x, c.y) || isCrossing(c.x, c.y)) return;
    // The letter is picked up where the mouse holds it (the press was on
    // the cursor cell), so it does not jump when the mouse moves.
    const wxRect cell(layout.cellPixel(c.x, c.y), wxSize(layout.cellSize, layout.cellSize));
    const wxPoint at = cell.Contains(lastMouse) ? lastMouse : cell.GetTopLeft();
    if (beginDrag(at.x, at.y)) refresh();
}

void PPNet::onTab() {
    // A second press on the cursor cell without the mouse: it turns the
    // direction, and no drag starts, since no button is held.
    const GridPoint c = history->cursor();
    if (grid->inside(c.x, c.y)) setCursor(false, c.x, c.y);
    refresh();
}

void PPNet::onOtherClick(int, int, bool) { selectWord(history->across(), -1, -1, -1, -1); }

void PPNet::onMouseMove(int x, int y) {
    if (followDrag(x, y)) refresh();
}

void PPNet::onMouseUp(int x, int y) {
    if (endDrag(x, y)) refresh();
}

void PPNet::clearCell() {
    const GridPoint c = history->cursor();
    if (isCrossing(c.x, c.y)) history->putGridLetter(c.x, c.y, '+');
    refresh();
}

bool PPNet::putLetter(wchar_t ch) {
    const GridPoint c = history->cursor();
    if (!grid->isLetterCell(c.x, c.y)) return false;
    if (isCrossing(c.x, c.y)) {
        history->putGridLetter(c.x, c.y, ch);
        return true;
    }
    const bool across = history->across();
    int at = -1;
    const std::vector<GridPoint> run = cursorRun(&at);
    const std::vector<wchar_t> letters = lettersOf(run);
    const int from = at < 0 || letters[size_t(at)] == ch
                         ? -1
                         : letterswap::sourceOf(letters, at, ch, letterswap::Before::Nearest);
    if (from < 0) {
        // The letter is there already, or the run has no such letter.
        moveCursor(across ? 1 : 0, across ? 0 : 1);
        return false;
    }
    return letterswap::recordSwap(*history, letters, from, at, [&](int place, wchar_t letter) {
        const GridPoint p = run[size_t(place)];
        return history->putGridLetter(p.x, p.y, letter);
    });
}

// ---- dragging --------------------------------------------------------------------

wxRect PPNet::dragArea() {
    const std::vector<GridPoint> run = history->selStart().x == -1 ? std::vector<GridPoint>() : cursorRun();
    if (run.size() < 2) return wxRect();
    const int s = layout.cellSize;
    const wxPoint a = layout.cellPixel(run.front().x, run.front().y);
    const wxPoint b = layout.cellPixel(run.back().x, run.back().y);
    return wxRect(a, wxPoint(b.x + s - 1, b.y + s - 1));
}

int PPNet::pieceAt(int x, int y) {
    if (!dragArea().Contains(x, y)) return -1;
    const wxPoint cell = layout.cellAt(x, y);
    if (!grid->inside(cell.x, cell.y)) return -1;
    return cell.x + cell.y * grid->width;
}

wxPoint PPNet::piecePosition(int piece, bool relative) {
    if (piece < 0 || grid->width < 1) return wxPoint(0, 0);
    wxPoint p = layout.cellPixel(piece % grid->width, piece / grid->width);
    if (relative) p -= dragArea().GetTopLeft();
    return p;
}

void PPNet::dropPiece() {
    if (dragFrom < 0 || dragTo < 0 || grid->width < 1) return;
    const GridPoint from{dragFrom % grid->width, dragFrom / grid->width};
    const GridPoint to{dragTo % grid->width, dragTo / grid->width};
    // Both cells hold a letter of the run, or nothing moves.
    const std::vector<GridPoint> run = cursorRun();
    int a = -1, b = -1;
    for (size_t i = 0; i < run.size(); ++i) {
        if (run[i] == from) a = int(i);
        if (run[i] == to) b = int(i);
    }
    if (a < 0 || b < 0) return;
    letterswap::recordSwap(*history, lettersOf(run), a, b, [&](int place, wchar_t letter) {
        const GridPoint p = run[size_t(place)];
        return history->putGridLetter(p.x, p.y, letter);
    });
}

// ---- drawing -----------------------------------------------------------------------

void PPNet::drawDrag(wxDC& dc) {
    const GridPoint c = history->cursor();
    if (!grid->inside(c.x, c.y) || dragTo < 0) return;
    const int s = layout.cellSize;
    const wxPoint home = layout.cellPixel(c.x, c.y);
    dc.DrawBitmap(layout.cellPicture(CellStyle::Current), home);
    const GridPoint to{dragTo % grid->width, dragTo / grid->width};
    if (to != c) {
        dc.DrawBitmap(layout.cellPicture(CellStyle::Current), layout.cellPixel(to.x, to.y));
        layout.drawLetter(dc, home.x, home.y, s + 1, CellStyle::Current, grid->cell(to.x, to.y), 0);
    }
    const int x = dragX - grabX, y = dragY - grabY;
    dc.DrawBitmap(layout.cellPicture(CellStyle::Current), x, y);
    layout.drawLetter(dc, x, y, s, CellStyle::Current, grid->cell(c.x, c.y), 0);
}

void PPNet::addShownPieces(ShownPieces& pieces) {
    // The home cell shows the letter of the cell the piece is over.
    const int s = layout.cellSize;
    const GridPoint c = history->cursor();
    pieces.push_back({dragging() && grid->inside(c.x, c.y) ? wxRect(layout.cellPixel(c.x, c.y), wxSize(s + 1, s + 1))
                                                           : wxRect(),
                      wxString::Format("%d %d %d", dragTo, c.x, c.y)});
    addDragPieces(pieces, wxSize(s + 1, s + 1));
}

void PPNet::drawPage(wxDC& dc) {
    if (dragging()) drawDrag(dc);
}

void PPNet::drawForPrint(int, int, int) {
    // The grid with its letters, then an empty grid to write the answer in.
    const bool letters = lettersOnPaper;
    lettersOnPaper = true;
    printPictures.push_back(gridOnPaper());
    lettersOnPaper = false;
    printPictures.push_back(gridOnPaper());
    lettersOnPaper = letters;
}
