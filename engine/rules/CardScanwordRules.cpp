/*
 * Builds the starting grid of a clue-card page, sorts cards into panel tabs by their arrow codes,
 * and makes the keyword template from the marked cells.
 */
#include "engine/rules/CardScanwordRules.h"

#include "engine/rules/Filling.h"

#include <initializer_list>
#include <utility>

namespace rules::cards {

void prepareGrid(EntryList& entries, CroFile& grid) {
    for (Entry& e : entries.items)
        if (!e.fixed) e.placed = 0;
    // Rebuilds the cells from initialCells and adds the "-" closers, so the flags have to be
    // settled before it and the "-" replaced after it.
    applyPlacedEntries(entries, grid);
    for (uint8_t& b : grid.cells)
        if (b == '-') b = ' ';
    grid.initialCells = grid.cells;
}

int cardTab(int upperCode, int lowerCode) {
    auto single = [&](int code, std::initializer_list<int> straight) {
        for (int s : straight)
            if (code == s) return true;
        return false;
    };
    // Each half is tried as the single clue: (-1, 37) is skipped as the first pair, then matches
    // as (37, -1) and gives 1.
    for (const auto& [code, other] : {std::pair{upperCode, lowerCode}, std::pair{lowerCode, upperCode}}) {
        if (code == -1 || other != -1) continue;
        if (single(code, {2, 6, 18})) return 0;
        if (single(code, {37, 38, 54})) return 1;
    }
    return 2;
}

wxString keywordTemplate(const CroFile& grid) {
    wxString t;
    for (uint8_t m : grid.marks)
        if (m != 0) t += '*';
    return t;
}

}  // namespace rules::cards
