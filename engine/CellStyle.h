// The looks a cell is drawn in: each has its cell picture (light edge,
// middle line: PageStyle::styleLight, styleMiddle) and its letter colour
// (PageStyle::styleLetter), in this order.
#pragma once

enum class CellStyle : int {
    Shadow = -1,   // the shadow under a ruler's letters (a letter colour only)
    Plain = 0,     // an open cell
    Selected = 1,  // a cell of the selected word
    Current = 2,   // the cursor cell; where a word would go; a dragged letter
    Clash = 3,     // a letter that does not agree
    Marked = 4,    // a marked cell
    Dark = 5,      // a block's picture; the colour of a given letter
    Wrong = 6,     // a cell the check found wrong, until its letter changes
};

constexpr int kCellStyles = 7;  // the styles with a cell picture (Plain..Wrong)

// The style's place in the colour tables and the cell pictures.
constexpr int styleIndex(CellStyle style) { return static_cast<int>(style); }
