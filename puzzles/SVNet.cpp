#include "puzzles/SVNet.h"

#include "engine/GridGeometry.h"
#include "engine/PageStyle.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"
#include "puzzles/ArrowShape.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace rules::letterpaths;

tumNet* SVNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<SVNet> page(new SVNet(history, pageData, canvas, traits));
    OwnData own;
    if (!page->loaded() || !readPage(*page->grid, page->entries, pageData, own)) {
        pageData.fail();
        return nullptr;
    }
    page->buildScanword();
    page->area = findPathArea(*page->grid);
    // An empty path grid leaves the page a plain scanword: no cell to
    // divide the area into, no path to draw.
    page->pathLetters = std::move(own.pathLetters);
    page->pathGrid = own.pathGrid;
    page->keywordTemplate = own.keywordTemplate;
    page->buildMarkOrder();
    return page.release();
}

SVNet::SVNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : SKNet(h, pageData, c, t) {
    dragFrom = dragTo = -1;
    dragX = dragY = grabX = grabY = -1;
}

// ---- geometry --------------------------------------------------------------------

void SVNet::sizePathCells(int s) {
    if (!pathsEnabled() || s < 1) {
        cellWidth = cellHeight = 0;
        return;
    }
    // The drawn area runs from the corner of its first cell to the corner of its last, hence width
    // - 1. An area 5 cells wide at 32 pixels with 8 path columns gives 32 * 4 / 8 = 16 pixels a
    // column. The sizes stay fractional so that rounding errors do not add up across the grid.
    cellWidth = double(s) * (area.width - 1) / pathGrid.columns;
    cellHeight = double(s) * (area.height - 1) / pathGrid.rows;
}

void SVNet::onLayoutChanged() {
    SKNet::onLayoutChanged();
    sizePathCells(layout.cellSize);
}

wxRect SVNet::areaRect(const GridGeometry& cells) const {
    if (area.empty()) return wxRect();
    // These corners must match the width - 1 and height - 1 in sizePathCells, or pointer, letters
    // and lines no longer meet.
    const wxPoint a = cells.cellTopLeft(area.left, area.top);
    const wxPoint b = cells.cellTopLeft(area.left + area.width - 1, area.top + area.height - 1);
    return wxRect(a, wxSize(b.x - a.x, b.y - a.y));
}

wxRect SVNet::dragArea() { return pathsEnabled() ? areaRect(layout.geometry()) : wxRect(); }

int SVNet::pieceAt(int x, int y) {
    if (!pathsEnabled()) return -1;
    // drawPathGrid writes the same two sizes for whatever geometry it is given, so the screen's
    // are set again before the division.
    sizePathCells(layout.cellSize);
    const wxRect r = areaRect(layout.geometry());
    // Rounded down, so that a pixel left of or above the path grid finds
    // no cell (rather than one in column or row 0).
    const double col = std::floor((x - r.x) / cellWidth), row = std::floor((y - r.y) / cellHeight);
    // With 16-pixel cells a pointer 5 pixels left of the grid gives -5 / 16 = -0.31, floored to
    // -1, and ends here.
    if (col < 0 || row < 0 || col >= pathGrid.columns || row >= pathGrid.rows) return -1;
    return int(col) + int(row) * pathGrid.columns;
}

wxPoint SVNet::piecePosition(int piece, bool relative) {
    if (!pathGrid.contains(piece)) return relative ? wxPoint() : dragArea().GetTopLeft();
    sizePathCells(layout.cellSize);
    const GridPoint p = pathGrid.pointOf(piece);
    const wxPoint at(int(p.x * cellWidth), int(p.y * cellHeight));
    return relative ? at : at + areaRect(layout.geometry()).GetTopLeft();
}

// ---- mouse -----------------------------------------------------------------------

void SVNet::onCellClick(int col, int row, bool right) {
    if (!grid->inside(col, row) || grid->cell(col, row) != '-') {
        SKNet::onCellClick(col, row, right);
        return;
    }
    if (!right) {
        currentPath.clear();
        // col and row are too coarse for the path grid, so the pointer's pixel position is used.
        // The path opens with the cell the drag began in and stays empty when no drag begins.
        if (beginDrag(lastMouse.x, lastMouse.y) && dragFrom != -1) currentPath.push_back(dragFrom);
        refresh();
        return;
    }
    const int piece = pieceAt(lastMouse.x, lastMouse.y);
    if (piece != -1) {
        const int path = storedPathThrough(history->paths, pathGrid.pointOf(piece));
        if (path != -1) history->removePath(size_t(path));
    }
    refresh();
}

void SVNet::onMouseMove(int x, int y) {
    if (dragFrom == -1) {
        SKNet::onMouseMove(x, y);
        return;
    }
    dragX = x;
    dragY = y;
    // A pointer that slips off the letter square leaves the path as it is.
    const int n = pieceAt(x, y);
    if (n != -1) {
        dragTo = n;
        followPointer(pathGrid, history->paths, currentPath, dragTo);
    }
    refresh();
}

void SVNet::onMouseUp(int, int) {
    if (dragFrom == -1) return;
    // The path traced so far is stored, wherever the button is released.
    if (currentPath.size() >= 2) dropPiece();
    currentPath.clear();
    dragFrom = dragTo = -1;
    refresh();
}

void SVNet::dropPiece() {
    Path points;
    for (int cell : currentPath) points.push_back(pathGrid.pointOf(cell));
    // The drag builds only valid paths; a path that is not (one cell, a
    // stored path crossed meanwhile) is not stored.
    if (isValidPath(pathGrid, points)) {
        // Every cell is checked before addPath, so a path is stored whole or not at all. The early
        // return leaves currentPath filled; onMouseUp empties it.
        for (const GridPoint& p : points)
            if (storedPathThrough(history->paths, p) != -1) return;
        history->addPath(points);
    }
    currentPath.clear();
}

// ---- drawing ---------------------------------------------------------------------

void SVNet::drawOwnFeatures(wxDC& dc) {
    if (!pathsEnabled()) return;
    drawPathGrid(dc, layout.geometry(), 1);
    // The paths' smoothed lines, the same under any clip.
    drawAsUnclipped(dc, wxRect(areaRect(layout.geometry())).Inflate(layout.cellSize / 8 + 2), [&](wxDC& to) {
        drawPaths(to, layout.geometry(), false, style->pathLine);
        if (dragging()) drawDrag(to);
    });
}

void SVNet::drawDrag(wxDC& dc) { drawPaths(dc, layout.geometry(), true, style->pathLine); }

void SVNet::drawPathGrid(wxDC& dc, const GridGeometry& cells, int p) {
    sizePathCells(cells.cellSize);
    const wxRect r = areaRect(cells);
    dc.SetPen(wxPen(style->gridLine, p));
    dc.SetBrush(wxBrush(style->lightOf(CellStyle::Plain)));
    dc.DrawRectangle(r);

    std::vector<bool> used(size_t(pathGrid.columns) * size_t(pathGrid.rows), false);
    for (const Path& path : history->paths)
        for (const GridPoint& q : path)
            if (pathGrid.contains(q)) used[size_t(pathGrid.indexOf(q))] = true;  // others ignored

    const int letterSize = std::max(1, int(std::min(cellWidth, cellHeight)));
    for (int i = 0; i < pathGrid.columns; ++i)
        for (int j = 0; j < pathGrid.rows; ++j) {
            const double x = r.x + i * cellWidth, y = r.y + j * cellHeight;
            if (used[size_t(pathGrid.indexOf({i, j}))]) {
                // Shaded in the selection's colour: the plain cells' middle
                // colour is too close to white to tell a used cell.
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(style->middleOf(CellStyle::Selected)));
                dc.DrawRectangle(int(x) + 1, int(y) + 1, int(cellWidth), int(cellHeight));
            }
            const uint8_t b = pathLetters.cell(i, j);
            // Letters in upper case, centred in their cell.
            const int ch = b >= 0xE0 ? b - 32 : b;
            layout.drawLetter(dc, int(x + (cellWidth - letterSize) / 2), int(y + (cellHeight - letterSize) / 2),
                              letterSize, CellStyle::Plain, ch, 0);
        }

    dc.SetPen(wxPen(style->gridLine, p));
    for (int g = 1; g < pathGrid.columns; ++g) {
        const int x = r.x + int(g * cellWidth);
        dc.DrawLine(x, r.y, x, r.GetBottom() + 1);
    }
    for (int h = 1; h < pathGrid.rows; ++h) {
        const int y = r.y + int(h * cellHeight);
        dc.DrawLine(r.x, y, r.GetRight() + 1, y);
    }
}

void SVNet::drawPaths(wxDC& dc, const GridGeometry& cells, bool withCurrent, const wxColour& colour) const {
    const wxRect r = areaRect(cells);
    const double cw = double(cells.cellSize) * (area.width - 1) / pathGrid.columns;
    const double chh = double(cells.cellSize) * (area.height - 1) / pathGrid.rows;
    auto centre = [&](const GridPoint& q) {
        return wxPoint(int(r.x + q.x * cw + cw / 2), int(r.y + q.y * chh + chh / 2));
    };
    dc.SetPen(wxPen(colour, std::max(1, cells.cellSize / 16)));
    auto drawOne = [&](const Path& path) {
        // Points outside the path grid (from a damaged solution file) are
        // left out together with the lines to them.
        for (size_t i = 1; i < path.size(); ++i)
            if (pathGrid.contains(path[i - 1]) && pathGrid.contains(path[i]))
                dc.DrawLine(centre(path[i - 1]), centre(path[i]));
    };
    if (withCurrent) {
        Path points;
        for (int c : currentPath) points.push_back(pathGrid.pointOf(c));
        drawOne(points);
        return;
    }
    for (const Path& path : history->paths) drawOne(path);
}

// Filled by position.
std::vector<KeywordCell> SVNet::keywordRow() const { return keywordByPosition(keywordTemplate, markOrder, *grid); }

void SVNet::addShownPieces(ShownPieces& pieces) {
    SKNet::addShownPieces(pieces);
    if (!pathsEnabled()) return;
    // The path grid shades the cells of stored paths and draws them, and
    // the path being dragged.
    wxString key;
    for (const Path& path : history->paths) {
        for (const GridPoint& p : path) key << p.x << ',' << p.y << ' ';
        key << ';';
    }
    key << '|';
    if (dragging())
        for (int c : currentPath) key << c << ' ';
    pieces.push_back({wxRect(areaRect(layout.geometry())).Inflate(2), key});
}

// ---- printing --------------------------------------------------------------------

void SVNet::drawForPrint(int /*width*/, int /*height*/, int a) {
    wxBitmap picture = scanwordOnPaper(a);
    if (pathsEnabled()) {
        wxMemoryDC dc(picture);
        const GridGeometry cells = GridGeometry::inPicture(a, grid->width, grid->height);
        drawPathGrid(dc, cells, std::max(1, printDpi / 72));
        drawPaths(dc, cells, false, *wxBLACK);  // black on paper
        sizePathCells(layout.cellSize);
    }
    printPictures.push_back(picture);
}
