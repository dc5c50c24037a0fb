/*
 * Writes the fixed and placed answers before copying cells to initialCells, so that the copy
 * includes them.
 */
#include "engine/rules/ScanwordRules.h"

#include "engine/rules/Filling.h"

namespace rules::scanword {

void writeGivenAnswers(const EntryList& entries, CroFile& grid) {
    for (const Entry& e : entries.items)
        if (e.fixed || e.placed) writeAnswer(e, grid);
    grid.initialCells = grid.cells;
}

}  // namespace rules::scanword
