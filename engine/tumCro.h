// The letter grid of a shown page: the grid read from the page data plus
// the questions drawing asks of it.
#pragma once

#include "issue/CroFile.h"

#include <vector>

class tumCro : public CroFile {
public:
    using CroFile::CroFile;

    // Every "-" of the grid is a black cell of the puzzle, given or found,
    // never the outline (a kind whose grid is a full rectangle).
    bool blackCellsAreBlocks = false;
    // The cell is drawn as a block: " ", or a "-" where the puzzle's shape
    // has a cell (a black cell marked or given, a block or empty cell beside
    // a placed word), so that the grid keeps its shape whatever is found.
    bool drawnAsBlock(int x, int y) const;
    // A "-" drawn as no cell at all: the grid's outline.
    bool isHole(int x, int y) const { return cell(x, y) == '-' && !drawnAsBlock(x, y); }

    // Cells that get a shadow on paper: every cell that a fill spreading
    // from outside the grid through "-" cells does not reach (so holes of
    // "-" enclosed by cells are shaded too). Column-major like `cells`.
    std::vector<bool> shadedOnPaper() const;
};
