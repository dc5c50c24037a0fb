// Where the pictures of a printed page go on the sheets: pictures that fit
// a sheet are packed left to right and top to bottom with a small stack of
// free positions; a picture larger than a sheet is cut into overlapping
// tiles on sheets of their own. Plain arithmetic on sizes, no toolkit, so
// the same layout serves the printer, PDF files and tests.
#pragma once

#include <cstddef>
#include <vector>

namespace printing {

// The printable part of a sheet, in device pixels.
struct SheetArea {
    int width = 0;    // page width minus both margins
    int height = 0;   // page height minus both margins
    int margin = 0;   // one fifth of an inch; the origin sits at (margin, margin)
    int overlap = 0;  // a quarter inch: what neighbouring tiles share
};

// The area of a page of `pageWidth` x `pageHeight` pixels at `dpi`.
SheetArea sheetAreaFor(int pageWidth, int pageHeight, int dpi);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// One picture drawn on one sheet: its top left corner at (x, y) relative to
// the origin, showing only what falls inside the clip rectangle.
struct Placement {
    int sheet = 0;
    size_t picture = 0;
    int x = 0, y = 0;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool tile = false;
};

struct SheetLayout {
    int sheets = 0;  // sheets with something on them
    std::vector<Placement> placements;  // by sheet, in drawing order
};

// Places the pictures in order. Pictures without width or height are left
// out; so is everything on a sheet too small to tile.
SheetLayout layOutPictures(const std::vector<PictureSize>& pictures, const SheetArea& area);

}  // namespace printing
