// Where the cells of a grid lie in pixels, on screen, on paper and in the
// thumbnails. The grid frame is one cell wider and higher than the cells,
// which sit half a cell in from its top-left corner: cell (col, row) is the
// cellSize x cellSize square whose top-left pixel is
// (originX + cellSize/2 + col*cellSize, originY + cellSize/2 + row*cellSize).
// Cell pictures are drawn a grid line wider than the square, so that
// neighbours share their border line. Cells beyond the grid (the keyword
// row above it, the rulers beside it) are placed by the same rule.
#pragma once

#include <wx/gdicmn.h>

struct GridGeometry {
    int originX = 0, originY = 0;  // top-left pixel of the grid frame
    int cellSize = 1;
    int columns = 0, rows = 0;

    // A grid rendered into a picture of its own (on paper, the cached
    // grid picture): the frame's corner at (0, 0).
    static GridGeometry inPicture(int cellSize, int columns, int rows);
    // The geometry whose cell (0, 0) has its top-left pixel at `firstCell`.
    static GridGeometry fromFirstCell(wxPoint firstCell, int cellSize, int columns, int rows);

    wxPoint cellTopLeft(int col, int row) const;
    wxRect cellRect(int col, int row) const;
    // The centre pixel of a cell (the lower right one of the middle four
    // for an even size).
    wxPoint cellCentre(int col, int row) const;
    // The grid frame: (columns+1) x (rows+1) cells from the origin.
    wxRect frame() const;
    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < columns && row < rows; }

    // The cell whose square holds a pixel, also beyond the grid (a pixel
    // left of or above the first cell gives negative indices); (-1, -1)
    // for a cell size below 1.
    wxPoint cellUnder(int x, int y) const;
    // The grid's cell under a pixel; (-1, -1) off the cells (in the half
    // cell of the frame around them, or anywhere outside).
    wxPoint cellAt(int x, int y) const;
};
