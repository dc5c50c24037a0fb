// The rules of the scanword with letter paths: the path area in the
// scanword grid and how a dragged path follows the pointer.
#include "engine/rules/LetterPathRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rules::letterpaths;

namespace {

// Rows top to bottom.
CroFile gridOf(const std::vector<std::string>& rows) {
    CroFile g(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) g.cells[size_t(g.index(x, y))] = uint8_t(rows[size_t(y)][size_t(x)]);
    g.initialCells = g.cells;
    return g;
}

}  // namespace

TEST(LetterPathArea, IsTheFirstBlockOfOutlineCellsCountedToTheGridEdge) {
    struct Case {
        std::vector<std::string> rows;
        int left, top, width, height;
    };
    const Case cases[] = {
        {{"+++++", "+---+", "+--++", "+++++"}, 1, 1, 4, 3},  // 3 x 2 block: stored as 4 x 3
        {{"++++", "++--", "++--"}, 2, 1, 3, 3},              // at the right and bottom edges
        {{"---", "---"}, 0, 0, 4, 3},                        // the whole grid
        {{"+ +", "+++"}, 0, 0, 0, 0},                        // none: no area
        {{"+-+", "-++"}, 0, 1, 2, 2},                        // columns outer: (0, 1) first
    };
    for (const Case& c : cases) {
        const PathArea a = findPathArea(gridOf(c.rows));
        EXPECT_EQ(a.left, c.left) << c.rows[0];
        EXPECT_EQ(a.top, c.top) << c.rows[0];
        EXPECT_EQ(a.width, c.width) << c.rows[0];
        EXPECT_EQ(a.height, c.height) << c.rows[0];
        EXPECT_EQ(a.empty(), c.width == 0);
    }
}

TEST(LetterPathDrag, FollowsNeighboursCutsBackAndStopsAtStoredPaths) {
    const PathGrid g{4, 3};  // cells 0..11, row by row
    const std::vector<Path> stored = {{{2, 2}, {3, 2}}};  // cells 10, 11
    struct Case {
        std::vector<int> path;
        int pointer;
        bool changed;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{5}, 6, true, {5, 6}},            // right
        {{5}, 4, true, {5, 4}},            // left
        {{5}, 1, true, {5, 1}},            // up
        {{5}, 9, true, {5, 9}},            // down
        {{5}, 7, false, {5}},              // two cells away
        {{5}, 10, false, {5}},             // diagonal
        {{3}, 4, false, {3}},              // last column to the next row's first
        {{4}, 3, false, {4}},              // and back
        {{5, 6, 7, 3}, 6, true, {5, 6}},   // back over the path: cut to that cell
        {{5, 6}, 6, false, {5, 6}},        // still on the last cell
        {{5, 9}, 10, false, {5, 9}},       // a cell of a stored path
        {{5}, -1, false, {5}},             // outside the path grid
        {{5}, 12, false, {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> path = c.path;
        EXPECT_EQ(followPointer(g, stored, path, c.pointer), c.changed) << c.pointer;
        EXPECT_EQ(path, c.after) << c.pointer;
    }
}

TEST(LetterPathDrag, OnlyPathsOfNeighboursInsideTheGridCanBeStored) {
    const PathGrid g{3, 3};
    EXPECT_TRUE(isValidPath(g, {{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_FALSE(isValidPath(g, {{0, 0}}));                  // one cell
    EXPECT_FALSE(isValidPath(g, {{0, 0}, {2, 0}}));          // a step over a cell
    EXPECT_FALSE(isValidPath(g, {{0, 0}, {1, 1}}));          // diagonal
    EXPECT_FALSE(isValidPath(g, {{0, 0}, {1, 0}, {0, 0}}));  // a cell twice
    EXPECT_FALSE(isValidPath(g, {{2, 0}, {3, 0}}));          // outside
    EXPECT_FALSE(isValidPath(PathGrid{0, 3}, {{0, 0}, {0, 1}}));
    EXPECT_EQ(storedPathThrough({{{0, 0}, {1, 0}}, {{1, 1}, {1, 2}}}, {1, 2}), 1);
    EXPECT_EQ(storedPathThrough({{{0, 0}, {1, 0}}}, {2, 2}), -1);
}
