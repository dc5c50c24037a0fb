// Cursor, selection and word queries on a small grid with blocks (" ")
// and outline ("-") cells.
#include "engine/rules/Words.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands outside the unnamed
// namespace, beside the type it prints. A failed comparison then shows coordinates such as (2, 1).
void PrintTo(const GridPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

// Rows top to bottom; "+" an empty letter cell.
CroFile gridOf(const std::vector<std::string>& rows) {
    CroFile g(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) g.cells[size_t(g.index(x, y))] = uint8_t(rows[size_t(y)][size_t(x)]);
    g.initialCells = g.cells;
    // The clue numbers depend on the blocks, so they are computed after the cells are filled;
    // entriesByNumber takes its keys from them.
    g.computeNumbers();
    return g;
}

//   x: 01234
const std::vector<std::string> kRows = {
    "+++ +",  // y 0
    "+ +++",  // y 1
    "+++ -",  // y 2
    "-+ ++",  // y 3
};

Entry entry(int x, int y, bool across, const wchar_t* answer) {
    Entry e;
    e.x = x;
    e.y = y;
    e.across = across;
    e.answer = answer;
    return e;
}

// The tests refer to these entries by index. Entries 0 and 3 share a start and a direction on
// purpose, to show which of the two each query picks.
EntryList someEntries() {
    EntryList list;
    list.items = {entry(0, 0, true, L"абв"), entry(0, 0, false, L"ааа"), entry(2, 1, true, L"ггг"),
                  entry(0, 0, true, L"ддд")};
    return list;
}

TEST(Words, WordStartAndSelectionStart) {
    const CroFile g = gridOf(kRows);
    // Going down, (1, 3) leads back to (1, 2), because (1, 1) is a block. The point (-1, -1)
    // stands for no word, which takes at least two open cells in the direction asked for.
    const struct {
        bool across;
        int col, row;
        GridPoint want;
    } starts[] = {
        {true, 2, 0, {0, 0}},    {true, 0, 0, {0, 0}},  {true, 4, 1, {2, 1}},
        {true, 4, 0, {-1, -1}},  // a single cell between a block and the edge is no word
        {true, 0, 1, {-1, -1}},  {false, 0, 2, {0, 0}}, {false, 1, 3, {1, 2}},
        {false, 1, 0, {-1, -1}},  // a block below
    };
    for (const auto& c : starts)
        EXPECT_EQ(rules::wordStartAt(g, c.across, c.col, c.row), c.want)
            << (c.across ? "across " : "down ") << c.col << "," << c.row;

    // With the whole line asked for, blocks do not matter: (3, 2) is itself a block, and the start
    // is still the first cell of its row or column.
    EXPECT_EQ(rules::selectionStartAt(g, true, true, 3, 2), (GridPoint{0, 2})) << "the whole row";
    EXPECT_EQ(rules::selectionStartAt(g, false, true, 3, 2), (GridPoint{3, 0})) << "the whole column";
    // The same cell gives no word in wordStartAt above, but a selection may consist of a single
    // cell.
    EXPECT_EQ(rules::selectionStartAt(g, true, false, 4, 0), (GridPoint{4, 0})) << "nothing before: the cell";
    EXPECT_EQ(rules::selectionStartAt(g, true, false, 2, 2), (GridPoint{0, 2}));
    EXPECT_EQ(rules::selectionStartAt(g, false, false, 2, 2), (GridPoint{2, 0}));
    EXPECT_EQ(rules::selectionStartAt(g, false, false, 1, 3), (GridPoint{1, 2})) << "a block above";
}

TEST(Words, SelectionAndEntryContainCells) {
    const CroFile g = gridOf(kRows);
    EXPECT_TRUE(rules::selectionContains(g, {0, 0}, true, false, 2, 0));
    EXPECT_FALSE(rules::selectionContains(g, {0, 0}, true, false, 4, 0)) << "past the block";
    EXPECT_FALSE(rules::selectionContains(g, {0, 0}, true, false, 0, 1)) << "another row";
    // The cell is a block and lies before the start in column 2; for a whole line only the row has
    // to match.
    EXPECT_TRUE(rules::selectionContains(g, {2, 1}, true, true, 1, 1)) << "a whole line holds its blocks";
    // A missing start comes before the whole-line flag, so nothing is contained.
    EXPECT_FALSE(rules::selectionContains(g, {-1, -1}, true, true, 0, 0)) << "no selection";
    EXPECT_TRUE(rules::selectionContains(g, {0, 0}, false, false, 0, 2));
    EXPECT_FALSE(rules::selectionContains(g, {0, 0}, false, false, 0, 3)) << "outline ends the word";

    const EntryList list = someEntries();
    EXPECT_TRUE(rules::entryContainsCell(g, list.items[2], 4, 1));
    EXPECT_TRUE(rules::entryContainsCell(g, list.items[2], 2, 1));
    EXPECT_FALSE(rules::entryContainsCell(g, list.items[2], 1, 1)) << "a block before the start";
    EXPECT_TRUE(rules::entryContainsCell(g, list.items[1], 0, 2));
    EXPECT_FALSE(rules::entryContainsCell(g, list.items[1], 0, 3));
    // Entry 0 begins in this row too, but the block in column 3 ends its word before column 4.
    EXPECT_FALSE(rules::entryContainsCell(g, list.items[0], 4, 0)) << "another word of the row";
}

TEST(Words, CursorSteps) {
    const CroFile g = gridOf(kRows);
    // Without skipBlocks the result may be a block or a point outside the grid, so the caller has
    // to check it. With skipBlocks the step goes on to the next open cell, as from (3, 3) over (2,
    // 3) to (1, 3), or gives no value when the edge comes first.
    const struct {
        GridPoint from;
        int dx, dy;
        bool skipBlocks;
        bool moves;
        GridPoint want;
    } steps[] = {
        {{0, 0}, 1, 0, true, true, {1, 0}},
        {{2, 0}, 1, 0, true, true, {4, 0}},    // over the block
        {{4, 0}, 1, 0, true, false, {}},       // the edge: no move
        {{4, 0}, 1, 0, false, true, {5, 0}},   // past the edge: outside the grid
        {{2, 0}, 1, 0, false, true, {3, 0}},   // onto the block
        {{1, 0}, 0, 1, true, true, {1, 2}},
        {{3, 3}, -1, 0, true, true, {1, 3}},
        {{0, 3}, -1, 0, true, false, {}},
        {{-1, -1}, 1, 0, true, false, {}},     // no cursor
        {{0, 0}, 0, 0, true, false, {}},
    };
    for (const auto& c : steps) {
        const std::optional<GridPoint> to = rules::stepCursor(g, c.from, c.dx, c.dy, c.skipBlocks);
        // Stops at a wrong yes or no before the target is read; cases that do not move leave their
        // target unset.
        ASSERT_EQ(to.has_value(), c.moves) << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
        if (to) {
            EXPECT_EQ(*to, c.want) << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
        }
    }
}

TEST(Words, EntriesAtACell) {
    const CroFile g = gridOf(kRows);
    EntryList list = someEntries();
    // Only an exact start in the same direction matches, and the grid is not consulted; of two
    // equal entries the lower index wins.
    EXPECT_EQ(rules::entryStartingAt(list, true, {0, 0}), 0) << "the first of two";
    EXPECT_EQ(rules::entryStartingAt(list, false, {0, 0}), 1);
    EXPECT_EQ(rules::entryStartingAt(list, false, {2, 1}), -1) << "the other direction";
    EXPECT_EQ(rules::entryStartingAt(list, true, {-1, -1}), -1) << "no selection";

    // Here the grid leads from the cell to the start of its word, (4, 1) to (2, 1), and the entry
    // starting there is taken.
    EXPECT_EQ(rules::entryThroughCell(g, list, true, 4, 1), 2);
    EXPECT_EQ(rules::entryThroughCell(g, list, true, 1, 0), 0);
    EXPECT_EQ(rules::entryThroughCell(g, list, false, 0, 2), 1);
    EXPECT_EQ(rules::entryThroughCell(g, list, true, 1, 1), -1) << "a block";
    EXPECT_EQ(rules::entryThroughCell(g, list, true, 0, 2), -1) << "no entry on that word";

    // No grid is passed, so the reach comes from the answer's length: three letters from column 0
    // cover columns 0 to 2.
    EXPECT_EQ(rules::entryCoveringCell(list, true, 2, 0), 0);
    EXPECT_EQ(rules::entryCoveringCell(list, true, 3, 0), -1) << "past the answer";
    EXPECT_EQ(rules::entryCoveringCell(list, true, 4, 1), 2);
    EXPECT_EQ(rules::entryCoveringCell(list, false, 0, 2), 1);
    EXPECT_EQ(rules::entryCoveringCell(list, false, 0, 3), -1);

    // Keys: clue number of the start, + 100 down; a later entry at the same
    // start takes the place of an earlier one.
    const std::map<int, Entry*> byNumber = rules::entriesByNumber(g, list);
    // Four entries give three keys, since entries 0 and 3 share one. The map points into
    // list.items, so the list must outlive it and must not grow meanwhile.
    ASSERT_EQ(byNumber.size(), 3u);
    auto it = byNumber.begin();
    EXPECT_EQ(it->first, 1);
    EXPECT_EQ(it->second, &list.items[3]);
    // Starts are numbered row by row: (0, 0) is 1, (2, 0) is 2, (4, 0) is 3 and (2, 1) is 4. The
    // map is walked in ascending key order, so the down entry at (0, 0), 1 + 100, comes last.
    EXPECT_EQ((++it)->first, 4);
    EXPECT_EQ(it->second, &list.items[2]);
    EXPECT_EQ((++it)->first, 101);
    EXPECT_EQ(it->second, &list.items[1]);
}

}  // namespace
