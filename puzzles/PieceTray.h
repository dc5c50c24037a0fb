// The tray of pieces beside the grid, shared by the piece puzzles (the
// two-word trays and the word snakes): where it lies and its frame.
#pragma once

#include <wx/gdicmn.h>

class GridLayout;
class PageStyle;
class wxDC;

namespace piecetray {

// The tray's place: `width` pixels wide and `rows` cells high, its left
// edge a cell and a half right of the grid frame, pushed right by `indent`
// pixels, and centred on the grid's rows.
wxRect place(const GridLayout& layout, int indent, int width, int rows);
// Cells a page keeps right of its grid frame for a tray `cells` wide: the
// gap, the tray and its frame.
int rightMargin(double cells);
// The tray's frame: the tray grown by half a cell on every side, filled
// with the shadow colour and outlined in the tray edge colour, 2 pixels wide.
void drawFrame(wxDC& dc, const wxRect& tray, int cellSize, const PageStyle& style);

}  // namespace piecetray
