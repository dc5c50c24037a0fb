// The letter grid of a shown page: the grid read from the page data plus
// the questions drawing asks of it.
#pragma once

#include "issue/CroFile.h"

#include <vector>

class tumCro : public CroFile {
public:
    using CroFile::CroFile;

    // Cells that get a shadow on paper: every cell that a fill spreading
    // from outside the grid through "-" cells does not reach (so holes of
    // "-" enclosed by cells are shaded too). Column-major like `cells`.
    std::vector<bool> shadedOnPaper() const;
};
