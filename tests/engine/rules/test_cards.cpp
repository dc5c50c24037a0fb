// The rules of the scanword with clue cards: the grid the page starts
// from and the card tabs.
#include "engine/rules/CardScanwordRules.h"
#include "engine/rules/Filling.h"

#include <gtest/gtest.h>

using namespace rules::cards;

TEST(CardGrid, GivenAnswersAreWrittenAndCardTextsNever) {
    // 6 x 2: row 0 holds a given answer "кот" at (1, 0); row 1 is empty.
    CroFile g(6, 2);
    for (int x = 0; x < 6; ++x) {
        g.cells[size_t(g.index(x, 0))] = '+';
        g.cells[size_t(g.index(x, 1))] = x == 0 ? '-' : '+';
    }
    g.initialCells = g.cells;
    g.marks[size_t(g.index(2, 1))] = 1;
    g.marks[size_t(g.index(4, 1))] = 2;
    EntryList list;
    Entry given;
    given.x = 1;
    given.y = 0;
    given.across = 1;
    given.fixed = 1;
    given.answer = L"кот";
    // A card as read: placed is set by default, its answer is the lower
    // clue's text, its x and y its arrow codes.
    Entry card;
    card.x = 2;
    card.y = 1;  // codes that read as a cell of the grid
    card.placed = 1;
    card.text = L"Домашний зверь";
    card.answer = L"ах";
    list.items = {given, card};

    prepareGrid(list, g);
    EXPECT_EQ(list.items[1].placed, 0) << "every card starts in the panel";
    EXPECT_EQ(list.items[0].placed, 1);
    // "-" before and after the answer, each then a clue cell.
    const uint8_t row0[6] = {' ', 0xEA, 0xEE, 0xF2, ' ', '+'};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(g.cell(x, 0), row0[x]) << x;
    EXPECT_EQ(g.cell(0, 1), ' ') << "a \"-\" cell is a clue cell";
    for (int x = 1; x < 6; ++x) EXPECT_EQ(g.cell(x, 1), '+') << "no card text in the grid at " << x;
    EXPECT_EQ(g.initialCells, g.cells);
    EXPECT_TRUE(g.isGiven(1, 0));
    EXPECT_EQ(keywordTemplate(g), wxString("**"));
    EXPECT_DOUBLE_EQ(rules::completionPercent(g), 0.0);
}

TEST(CardGrid, TabsFollowTheArrowsOfSingleCards) {
    struct Case {
        int upper, lower, tab;
    };
    const Case cases[] = {
        {2, -1, 0}, {6, -1, 0}, {18, -1, 0}, {-1, 2, 0},   // straight right
        {37, -1, 1}, {38, -1, 1}, {54, -1, 1}, {-1, 54, 1},  // straight down
        {2, 37, 2},  {18, 2, 2},  {1, -1, 2},  {50, -1, 2},  // double, or bent
        {-1, -1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(cardTab(c.upper, c.lower), c.tab) << c.upper << " " << c.lower;
}
