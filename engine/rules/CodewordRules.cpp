/*
 * Scans a codeword grid column by column and stops at the first letter cell whose code lies past
 * the table.
 */
#include "engine/rules/CodewordRules.h"

namespace rules::codeword {

bool codesFit(const CroFile& grid, std::string* why) {
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            // Marks outside letter cells are ignored; code 32 still passes, 33 is refused.
            if (!grid.isLetterCell(x, y) || grid.mark(x, y) <= kMaxCode) continue;
            if (why)
                *why = "the letter cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has code " +
                       std::to_string(grid.mark(x, y)) + ", past the table's last code " + std::to_string(kMaxCode);
            return false;
        }
    return true;
}

}  // namespace rules::codeword
