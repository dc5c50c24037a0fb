// The rules of the piece puzzles without a display: the snake's path
// through its square, piece swaps and words laid into slots.
#include "engine/rules/PieceRules.h"
#include "issue/CroFile.h"

#include <gtest/gtest.h>

namespace snake = rules::snake;

TEST(SnakeRules, FindPathBacktracksAndFindsNothingWithoutAWholeSquare) {
    struct Case {
        const wchar_t *square, *word;
        std::vector<int> path;
    };
    const Case cases[] = {
        // From а the first б (right) is a dead end; the one below leads on.
        {L"абкк" L"бккк" L"вккк" L"кккк", L"абв", {0, 4, 8}},
        // The first а (cell 3) starts no snake; cell 12 does.
        {L"ккка" L"кккк" L"бккк" L"аккк", L"аб", {12, 8}},
        // No cell twice: "аба" needs a second а next to б.
        {L"абкк" L"кккк" L"кккк" L"кккк", L"аба", {}},
        {L"абкк" L"кккк" L"кккк" L"кккк", L"", {}},
        {L"абкк" L"кккк" L"кккк" L"ккк", L"аб", {}},
        {L"абкк" L"кккк" L"кккк" L"кккк", L"аббббббббббббббббб", {}},
        // One letter everywhere and a last letter that is not there: the
        // search gives up rather than walk every snake of the square.
        {L"аааа" L"аааа" L"аааа" L"аааа", L"аааааааааааааааб", {}},
        {L"аааа" L"аааа" L"аааа" L"аааа", L"аааа", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.square).utf8_string() + " / " + wxString(c.word).utf8_string());
        EXPECT_EQ(snake::findPath(c.square, c.word), c.path);
    }
    EXPECT_EQ(snake::neighbours(5), (std::vector<int>{4, 6, 1, 9}));
    EXPECT_EQ(snake::neighbours(0), (std::vector<int>{1, 4}));
    EXPECT_EQ(snake::neighbours(15), (std::vector<int>{14, 11}));
    EXPECT_TRUE(snake::neighbours(16).empty());
}

TEST(SnakeRules, ExtendPathAppendsNeighboursAndCutsBack) {
    struct Case {
        std::vector<int> path;
        int k;
        std::vector<int> after;
        bool changed;
    };
    const Case cases[] = {
        {{4}, 5, {4, 5}, true},        {{4, 5}, 9, {4, 5, 9}, true},  {{4, 5, 9}, 5, {4, 5}, true},
        {{4, 5, 9}, 4, {4}, true},     {{4, 5, 9}, 9, {4, 5, 9}, false}, {{4, 5}, 15, {4, 5}, false},
        {{4, 5}, 7, {4, 5}, false},    {{3}, 4, {3}, false},          {{}, 0, {}, false},
        {{4}, -1, {4}, false},
    };
    for (const Case& c : cases) {
        std::vector<int> path = c.path;
        EXPECT_EQ(snake::extendPath(path, c.k), c.changed) << c.k;
        EXPECT_EQ(path, c.after) << c.k;
    }
}

TEST(PieceRules, SwapsChangeOnlyLettersThatMove) {
    using Changes = std::vector<std::pair<int, wchar_t>>;
    EXPECT_EQ(rules::pieceSwap(L"лиракоса", 0, 2, 2), (Changes{{0, L'к'}, {4, L'л'}, {1, L'о'}, {5, L'и'}}));
    EXPECT_EQ(rules::pieceSwap(L"лиракоса", 1, 3, 2), (Changes{{2, L'с'}, {6, L'р'}}));
    EXPECT_EQ(rules::pieceSwap(L"ЁРШлёд", 0, 4, 1), (Changes{{0, L'ё'}, {4, L'Ё'}}));
    EXPECT_TRUE(rules::pieceSwap(L"лиракоса", 2, 2, 2).empty());
    EXPECT_TRUE(rules::pieceSwap(L"лиракоса", 0, 4, 2).empty()) << "a piece past the text";
    EXPECT_TRUE(rules::pieceSwap(L"лиракос", 0, 3, 2).empty()) << "half a piece";
    for (int n : {0, 1, 2, 3, 4, 7, 8}) EXPECT_EQ(rules::piecesPerRow(n), std::max(1, (n + 1) / 2)) << n;
}

// The tray's pages hold as many pairs as the history can number twice, and
// no more (the pages of either size through every place are in
// tests/puzzles/test_page_validity.cpp).
TEST(PieceRules, ATrayPageHoldsAsManyPairsAsTheHistoryNumbersTwice) {
    EntryList entries;
    entries.items.resize(size_t(rules::kMaxTrayPairs));
    EXPECT_TRUE(rules::trayPairsFit(entries));
    entries.items.emplace_back();
    std::string why;
    EXPECT_FALSE(rules::trayPairsFit(entries, &why));
    EXPECT_EQ(why, "32768 word pairs, more than the 32767 a page holds");
}

TEST(PieceRules, AWordFitsItsSlotWhereTheGridAgreesAndKeepsItsYo) {
    CroFile g(5, 1);
    const char* row = "+\xb8+ -";  // "+", ё, "+", a block, no cell
    for (int x = 0; x < 5; ++x) g.cells[size_t(x)] = uint8_t(row[x]);
    g.initialCells = g.cells;
    struct Case {
        int x;
        const wchar_t* word;
        bool fits;
    };
    const Case cases[] = {
        {0, L"мёд", true}, {0, L"МЁД", true}, {0, L"мед", false}, {0, L"мё", true},
        {0, L"мёда", false},  // into the block
        {2, L"д", true},      {3, L"а", false}, {0, L"м+д", false}, {0, L"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::wordFitsSlot(g, GridPoint{c.x, 0}, true, c.word), c.fits) << wxString(c.word).utf8_string();
    EXPECT_EQ(rules::slotLength(g, GridPoint{0, 0}, true), 3);
    EXPECT_EQ(rules::slotLength(g, GridPoint{3, 0}, true), 0);
    rules::writeWord(g, GridPoint{0, 0}, true, L"ЁЖИКИ");
    EXPECT_EQ(std::string(g.cells.begin(), g.cells.begin() + 5), std::string("\xb8\xe6\xe8\xea\xe8"));
}
