/*
 * Judges a scanword page by clue count, then keyword template, and separately turns its given
 * answers into the grid's starting letters.
 */
#include "engine/rules/ScanwordRules.h"

#include "engine/rules/Filling.h"
#include "platform/ByteReader.h"

namespace rules::scanword {

void writeGivenAnswers(const EntryList& entries, CroFile& grid) {
    for (const Entry& e : entries.items)
        if (e.fixed || e.placed) writeAnswer(e, grid);
    // Copied after the loop, so the letters just written count as initial too.
    grid.initialCells = grid.cells;
}

bool cluesFitGrid(const EntryList& entries, const CroFile& grid) {
    // A 3 x 2 grid passes 6 clues and refuses 7.
    return size_t(entries.count()) <= size_t(grid.width) * size_t(grid.height);
}

bool readPage(const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData, OwnData& own,
              std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        ownData.fail();
        return false;
    };
    // Checked before the read, so this refusal leaves `own` untouched.
    if (!cluesFitGrid(entries, grid)) return refuse("more clues than the grid has cells");
    if (!ownData.pageString(own.keywordTemplate)) return refuse("the keyword template runs past the end of the page");
    return true;
}

}  // namespace rules::scanword
