// The keyword row of the scanword family: a row of cells two cells above
// the grid that spells a word from the letters of marked grid cells. The
// mark layer numbers the cells (1 = first keyword letter); a template gives
// one character per keyword cell, "*" for a cell that shows a grid letter.
#pragma once

#include "engine/ShownPieces.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <vector>

class CroFile;
class GridLayout;
struct GridGeometry;
class wxDC;

// For every mark value in the grid's mark layer (0 included), the cell that
// holds it; a value met more than once keeps the cell met last, scanning
// rows outer and columns inner.
using MarkOrder = std::map<int, wxPoint>;
MarkOrder buildMarkOrder(const CroFile& grid);

// The character a grid cell shows in the keyword row: its letter (bytes
// from 0x80 as Cyrillic), "+" for an empty cell, 0 outside the grid.
wchar_t keywordLetterAt(const CroFile& grid, wxPoint cell);

struct KeywordCell {
    wchar_t ch = ' ';
    bool framed = false;  // drawn on a keyword cell picture
};

// The row filled in mark order: each "*" takes the letter of the next mark
// value after the smallest one (0, the unmarked cells). A "*" beyond the
// last mark value stays an empty keyword cell. Other characters are shown
// as they are.
std::vector<KeywordCell> keywordInOrder(const wxString& pattern, const MarkOrder& order,
                                        const CroFile& grid);

// The row filled by position: mark value k (k >= 1) puts the letter of its
// cell at template position k - 1, over whatever character stood there; a
// value past the template's end is ignored. A cell is framed when it shows
// a letter (a code above 128) or "+" (a keyword cell with no letter yet).
std::vector<KeywordCell> keywordByPosition(const wxString& pattern, const MarkOrder& order,
                                           const CroFile& grid);

// Where the row lies: centred over the grid, two cells above it (a row
// longer than the grid reaches past its left edge), or beside the grid's
// top row, a cell right of the grid.
enum class KeywordPlace { Above, Right };

// Draws the row at its place by the grid of `cells`, with the cell
// pictures and letters of `look` (a layout at the same cell size).
void drawKeywordRow(wxDC& dc, const GridGeometry& cells, const GridLayout& look,
                    const std::vector<KeywordCell>& row, KeywordPlace place = KeywordPlace::Above);
// The row's cells as pieces of what the page shows (partial repaint).
void addKeywordRowPieces(ShownPieces& pieces, const GridGeometry& cells, const std::vector<KeywordCell>& row,
                         KeywordPlace place = KeywordPlace::Above);
