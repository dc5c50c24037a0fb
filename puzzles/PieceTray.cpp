/*
 * Computes a piece tray's pixel rectangle from the grid's layout and paints the frame around it.
 */
#include "puzzles/PieceTray.h"

#include "engine/GridLayout.h"
#include "engine/PageStyle.h"

#include <wx/dc.h>

#include <cmath>

namespace piecetray {

wxRect place(const GridLayout& layout, int indent, int width, int rows) {
    const int c = layout.cellSize;
    const wxRect frame = layout.geometry().frame();
    const int x = frame.GetRight() + 1 + c + c / 2 + indent;
    // A tray taller than the grid makes the last term negative and starts higher; 6 rows beside 10
    // at cell size 20 start 50 pixels below originY.
    const int y = layout.originY + c / 2 + (layout.rows - rows) * c / 2;
    return wxRect(x, y, width, rows * c);
}

// Rounded up to whole cells, so 4 gives 7.
int rightMargin(double cells) { return int(std::ceil(cells + 2.5)); }

void drawFrame(wxDC& dc, const wxRect& tray, int cellSize, const PageStyle& style) {
    // Same half cell as in place(), so without indent one full cell stays clear beside the grid
    // frame.
    const int h = cellSize / 2;
    dc.SetPen(wxPen(style.trayEdge, 2));
    dc.SetBrush(wxBrush(style.shadow));
    dc.DrawRectangle(tray.x - h, tray.y - h, tray.width + 2 * h, tray.height + 2 * h);
}

}  // namespace piecetray
