/*
 * Checks whether a word fits at a cell and rebuilds the grid of a page whose words are placed by
 * lines. The rebuild writes the placed words first, then takes a snapshot of what each cell is,
 * and finally turns empty cells into "-" where the lines around them leave no room for a letter.
 * The blocking steps only ever write "-" over "+", so letters survive them.
 */
#include "engine/rules/LinePlacementRules.h"

#include "engine/rules/Filling.h"
#include "platform/Cp1251.h"

#include <vector>

namespace rules::lines {

namespace {

bool isLetterByte(uint8_t b) { return b != ' ' && b != '+' && b != '-'; }

}  // namespace

// Returns the word with each "+" replaced by the letter in its cell, or nothing when it does not
// fit. "A+C" over cells "+", "B", "C" gives "ABC"; with the middle cell still "+" it gives
// nothing. Letters directly before or after the word also refuse it, since it would run on into
// them.
std::optional<wxString> completedAt(const CroFile& grid, const wxString& word, bool across, GridPoint start) {
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    if (word.empty() || !grid.inside(start.x, start.y)) return std::nullopt;
    if (grid.holdsLetter(start.x - dx, start.y - dy)) return std::nullopt;
    wxString done;
    int x = start.x, y = start.y;
    for (wxUniChar c : word) {
        if (!grid.isLetterCell(x, y)) return std::nullopt;  // a block, no cell, or past the edge
        const uint8_t cell = grid.cell(x, y);
        if (c == '+') {
            if (!isLetterByte(cell)) return std::nullopt;  // an unknown letter must be read off the grid
            done += wxUniChar(tum::cp1251::letterChar(cell));
        } else {
            // An empty cell accepts the letter, and a filled one must already hold the same
            // letter, as at a crossing.
            if (isLetterByte(cell) && cell != tum::cp1251::gridByte(wchar_t(c.GetValue()))) return std::nullopt;
            done += c;
        }
        x += dx;
        y += dy;
    }
    if (grid.holdsLetter(x, y)) return std::nullopt;
    return done;
}

namespace {

enum Kind : uint8_t { Outside = 0, Letter = 1, Empty = 2, Blocked = 255 };

// Cell kinds as they were when this was built. Later setCell calls do not change them, so tests
// through at() and closed() give the same answer whatever has been blocked since.
struct Classes {
    const CroFile& grid;
    std::vector<uint8_t> kinds;
    explicit Classes(const CroFile& g) : grid(g), kinds(g.cells.size()) {
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                const uint8_t b = g.cell(x, y);
                kinds[size_t(g.index(x, y))] = b == ' ' ? Outside : b == '+' ? Empty : b == '-' ? Blocked : Letter;
            }
    }
    Kind at(int x, int y) const { return grid.inside(x, y) ? Kind(kinds[size_t(grid.index(x, y))]) : Blocked; }
    // No letter can stand beyond it: a black cell, a cell outside the
    // puzzle, or the edge.
    bool closed(int x, int y) const {
        const Kind k = at(x, y);
        return k == Blocked || k == Outside;
    }
};

// One line of cells: the n cells (x0 + i*dx, y0 + i*dy).
void blockLine(CroFile& grid, const Classes& kinds, int x0, int y0, int dx, int dy, int n, bool allPlaced) {
    // With no word left for this line, a letter beside a placed one would lengthen that word, so
    // in "A++" the "+" next to A becomes "-".
    if (allPlaced) {
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i * dx, y = y0 + i * dy;
            if (grid.cell(x, y) != '+') continue;
            if (grid.holdsLetter(x - dx, y - dy) || grid.holdsLetter(x + dx, y + dy)) grid.setCell(x, y, '-');
        }
    }
    // Looks for runs of exactly two cells, closed at both ends. If one holds a letter and the
    // other is empty, the empty one is blocked: "-A+-" becomes "-A--". Two empty cells or two
    // letters are left alone.
    for (int i = 0; i + 1 < n; ++i) {
        const int x = x0 + i * dx, y = y0 + i * dy;
        if (!kinds.closed(x - dx, y - dy) || !kinds.closed(x + 2 * dx, y + 2 * dy)) continue;
        const Kind a = kinds.at(x, y), b = kinds.at(x + dx, y + dy);
        if (a == Letter && b == Empty) grid.setCell(x + dx, y + dy, '-');
        if (a == Empty && b == Letter) grid.setCell(x, y, '-');
    }
}

}  // namespace

// applyPlacedEntries has to run first, because it resets all cells and would wipe out any blocking
// done before it. The snapshot comes next, so it includes the placed words and their closing "-".
void rebuildGrid(const EntryList& entries, CroFile& grid) {
    applyPlacedEntries(entries, grid, UnknownLetters::InPlace);
    const Classes kinds(grid);

    // Words still to place, by line.
    std::vector<int> rowsLeft(size_t(grid.height), 0), columnsLeft(size_t(grid.width), 0);
    for (const Entry& e : entries.items) {
        if (e.placed || e.fixed) continue;
        // The range check keeps an entry that starts outside the grid from indexing past the
        // counters. A line without any entries also counts as fully placed.
        if (e.across && e.y >= 0 && e.y < grid.height) ++rowsLeft[size_t(e.y)];
        if (!e.across && e.x >= 0 && e.x < grid.width) ++columnsLeft[size_t(e.x)];
    }
    for (int x = 0; x < grid.width; ++x) blockLine(grid, kinds, x, 0, 0, 1, grid.height, columnsLeft[size_t(x)] == 0);
    for (int y = 0; y < grid.height; ++y) blockLine(grid, kinds, 0, y, 1, 0, grid.width, rowsLeft[size_t(y)] == 0);
    // Blocks single empty cells shut in on all four sides. Sides are judged by the snapshot, so a
    // "-" written by the two loops above does not count as closing one.
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y)
            if (kinds.at(x, y) == Empty && kinds.closed(x - 1, y) && kinds.closed(x + 1, y) && kinds.closed(x, y - 1) &&
                kinds.closed(x, y + 1))
                grid.setCell(x, y, '-');
}

}  // namespace rules::lines
