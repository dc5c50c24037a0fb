/*
 * Finds the path area in the scanword grid, checks and extends paths over the path grid, and reads
 * the page's own data. Paths come in two forms: stored ones hold points, the one being dragged
 * holds cell indexes, and PathGrid converts between them. followPointer keeps the dragged path
 * free of repeats and of stored cells by testing every new cell before it is added.
 */
#include "engine/rules/LetterPathRules.h"

#include "engine/rules/ScanwordRules.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace rules::letterpaths {

PathArea findPathArea(const CroFile& grid) {
    PathArea area;
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            if (grid.cell(x, y) != '-') continue;
            area.left = x;
            area.top = y;
            int w = 0, h = 0;
            while (grid.inside(x + w, y) && grid.cell(x + w, y) == '-') ++w;
            while (grid.inside(x, y + h) && grid.cell(x, y + h) == '-') ++h;
            area.width = w + 1;
            area.height = h + 1;
            return area;
        }
    return area;
}

bool isNeighbourStep(const PathGrid& grid, int from, int to) {
    if (!grid.contains(from) || !grid.contains(to)) return false;
    const GridPoint a = grid.pointOf(from), b = grid.pointOf(to);
    // Compares coordinates, not indexes: with 4 columns, cells 3 and 4 are (3, 0) and (0, 1), at
    // distance 4, so they are no neighbours.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

bool isValidPath(const PathGrid& grid, const Path& path) {
    if (path.size() < 2) return false;
    std::set<int> seen;
    for (size_t i = 0; i < path.size(); ++i) {
        // Has to come before indexOf, which would give a point outside the grid the index of some
        // other cell.
        if (!grid.contains(path[i])) return false;
        if (!seen.insert(grid.indexOf(path[i])).second) return false;
        if (i > 0 && !isNeighbourStep(grid, grid.indexOf(path[i - 1]), grid.indexOf(path[i]))) return false;
    }
    return true;
}

int storedPathThrough(const std::vector<Path>& paths, const GridPoint& cell) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (std::find(paths[i].begin(), paths[i].end(), cell) != paths[i].end()) return int(i);
    return -1;
}

bool followPointer(const PathGrid& grid, const std::vector<Path>& stored, std::vector<int>& path, int n) {
    if (!grid.contains(n) || storedPathThrough(stored, grid.pointOf(n)) != -1) return false;
    const auto at = std::find(path.begin(), path.end(), n);
    if (at != path.end()) {
        // The pointer is still on the last cell, so nothing changes and the caller gets false.
        if (at + 1 == path.end()) return false;
        // Going back over the path shortens it: 5, 6, 7 with the pointer on 5 leaves only 5.
        path.erase(at + 1, path.end());
        return true;
    }
    // An empty path is never started here; the caller has to put in the first cell.
    if (path.empty() || !isNeighbourStep(grid, path.back(), n)) return false;
    path.push_back(n);
    return true;
}

bool readPage(const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData, OwnData& own,
              std::string* why) {
    // Also fails the reader, so a caller that looks only at the reader's state sees the refusal
    // too.
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        ownData.fail();
        return false;
    };
    if (!scanword::cluesFitGrid(entries, grid)) return refuse("more clues than the grid has cells");
    uint8_t w = 0, h = 0;
    const uint8_t* cells = nullptr;
    const uint8_t* marks = nullptr;
    if (!ownData.u8(w) || !ownData.u8(h)) return refuse("the path grid is missing");
    const size_t n = size_t(w) * size_t(h);
    // The marks are read although nothing uses them, because the keyword template starts right
    // after them.
    if (!ownData.bytes(n, cells) || !ownData.bytes(n, marks)) return refuse("the path grid runs past the end of the page");
    own.pathLetters.resize(w, h);
    own.pathLetters.cells.assign(cells, cells + n);
    own.pathLetters.initialCells = own.pathLetters.cells;
    // If either size is 0, no bytes are taken for the grid and PathGrid is not usable, so it
    // contains no index.
    own.pathGrid = PathGrid{w, h};
    if (!ownData.pageString(own.keywordTemplate)) return refuse("the keyword template runs past the end of the page");
    return true;
}

}  // namespace rules::letterpaths
