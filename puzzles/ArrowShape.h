// The arrows of the scanword family: from a clue cell to the first letter
// of its answer. An arrow code (the entry's direction byte) says where the
// first letter lies seen from the clue cell, which half of a shared clue
// cell the clue takes, and whether the answer runs right or down.
//
// Code bits of a normalised code e: first letter at
// (1 - ((e >> 2) & 3), 2 - (e & 3)) from the clue cell, bit 4 the upper
// half, bit 5 the answer runs down.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <optional>

class wxDC;
class wxColour;

// A code that differs only in how its arrow is drawn (6 is 2 drawn at mid
// height, 38 and 54 are 37 drawn left and right) becomes the code of its
// position. Works on the code as an unsigned byte, so -1 becomes 255.
int normaliseArrowCode(int code);

// The clue cell of an answer that starts at `firstLetter` with this code.
wxPoint clueCellOf(wxPoint firstLetter, int code);
// The first letter of an answer whose clue sits in `clueCell` with this code.
wxPoint firstLetterOf(wxPoint clueCell, int code);
// The clue takes the upper half of its cell.
bool arrowCodeIsUpper(int code);

// The code draws an arrow (-1 draws none and is not an error).
bool isKnownArrowCode(int code);

struct ArrowShape {
    wxPoint line[3];  // relative to the clue cell's top-left corner
    int linePoints = 2;
    wxPoint head[3];  // a filled triangle at the line's end
    int code = 0;
    int cellSize = 0;

    // Moves every point of the line and the head.
    void shift(int dx, int dy);
    // The polyline, then the head filled with the brush (odd-even rule),
    // with the clue cell's top-left corner at `origin`; under a clip the
    // same pixels as a whole paint (drawAsUnclipped).
    void draw(wxDC& dc, wxPoint origin) const;
    // The pixels the arrow may touch with a pen of `penWidth`, relative to
    // the clue cell's corner.
    wxRect bounds(int penWidth) const;
};

// Draws smoothed lines and shapes that lie inside `area` so that a paint
// clipped to a region of several rectangles gives the pixels of a whole
// paint. Cairo cuts such a shape along every rectangle of a clip of many
// and rasterises the pieces: their edge pixels come out a few levels off
// (a clip of one rectangle leaves them exact). Under a clip, `draw` draws
// unclipped, in the same coordinates, on a copy of the pixels under
// `area`, and the copy goes back through the clip; unclipped, or on a
// device that cannot be read back, it draws on `dc` directly.
void drawAsUnclipped(wxDC& dc, const wxRect& area, const std::function<void(wxDC&)>& draw);

// The arrow of a code for a cell of `cellSize` pixels; none for -1 and for
// codes that have no arrow. In the grid (`inGrid`) the arrow is fitted to
// end in the band of its first letter's cell, beside the letter; a clue
// card's picture, which has no letter cell, takes the plain shape.
std::optional<ArrowShape> arrowShape(int code, int cellSize, bool inGrid = true);
