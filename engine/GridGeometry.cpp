/*
 * Converts between grid cells and pixels: cellRect and cellCentre build on cellTopLeft, and
 * cellUnder inverts it by measuring from cell (0, 0), so both directions share one half-cell
 * inset.
 */
#include "engine/GridGeometry.h"

namespace {

// Division rounding towards minus infinity, for pixels left of or above
// the first cell.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

GridGeometry GridGeometry::inPicture(int cellSize, int columns, int rows) {
    return GridGeometry{0, 0, cellSize, columns, rows};
}

// Subtracts the same truncated half that cellTopLeft adds, so odd sizes come back exact:
// firstCell.x 0 at size 15 gives originX -7, and -7 + 7 is 0.
GridGeometry GridGeometry::fromFirstCell(wxPoint firstCell, int cellSize, int columns, int rows) {
    return GridGeometry{firstCell.x - cellSize / 2, firstCell.y - cellSize / 2, cellSize, columns, rows};
}

wxPoint GridGeometry::cellTopLeft(int col, int row) const {
    return {originX + cellSize / 2 + col * cellSize, originY + cellSize / 2 + row * cellSize};
}

wxRect GridGeometry::cellRect(int col, int row) const {
    return wxRect(cellTopLeft(col, row), wxSize(cellSize, cellSize));
}

wxPoint GridGeometry::cellCentre(int col, int row) const {
    return cellTopLeft(col, row) + wxPoint(cellSize / 2, cellSize / 2);
}

wxRect GridGeometry::frame() const {
    return wxRect(originX, originY, cellSize * (columns + 1), cellSize * (rows + 1));
}

wxPoint GridGeometry::cellUnder(int x, int y) const {
    if (cellSize < 1) return {-1, -1};
    const wxPoint first = cellTopLeft(0, 0);
    // Truncating division would put offset -1 in column 0; at size 10 floorDiv gives -1, which
    // cellAt then rejects.
    return {floorDiv(x - first.x, cellSize), floorDiv(y - first.y, cellSize)};
}

wxPoint GridGeometry::cellAt(int x, int y) const {
    const wxPoint cell = cellUnder(x, y);
    if (cellSize < 1 || !contains(cell.x, cell.y)) return {-1, -1};
    return cell;
}
