// Letters rearranged between crossings (type 18), built through the real
// factory and history and driven as the canvas drives it.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/PPNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

//     0 1 2 3 4
// 0   + р о т +     crossings (corners) start empty; the runs between
// 1   а       л     them hold their letters out of order
// 2   з       ь
// 3   + о   и +     a block splits the bottom row into two runs of one
tumi::Json betweenPage() {
    return pageJson(18, {"+рот+", "а   л", "з   ь", "+о и+"},
                    tumi::Json::array({
                        {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "+"}, {"text", "1. Слово"}},
                    }));
}

// A drag with the mouse: press, a move half way, release.
void drag(PPNet& page, wxPoint from, wxPoint to) { dragMouse(page, from, (from + to) / 2, to); }

struct Shown {
    PuzzleIssue issue{betweenPage()};
    TestCanvas canvas;
    std::unique_ptr<PPNet> page = issue.build<PPNet>(canvas.window());
    Shown() {
        if (page) paintPage(*page, 1280, 1024);  // lays the cells out
    }
};

}  // namespace

TEST(Between, LettersAreThePlayersAndCrossingsAreFound) {
    PuzzleIssue issue({betweenPage()});
    auto page = issue.build<PPNet>(nullptr);
    ASSERT_TRUE(page);
    for (uint8_t b : page->grid->initialCells) EXPECT_LT(b, 128) << "no letter counts as given";
    EXPECT_EQ(gridRow(*page, 0), L"+рот+");
    EXPECT_TRUE(page->isCrossing(0, 0));
    EXPECT_TRUE(page->isCrossing(4, 3));
    EXPECT_FALSE(page->isCrossing(2, 0));
    EXPECT_FALSE(page->isCrossing(0, 1));
    EXPECT_FALSE(page->isCrossing(2, 1)) << "a block";
    EXPECT_FALSE(page->isCrossing(7, 0)) << "outside";
}

TEST(Between, ALetterNoMoveCanStoreStartsEmptySoEveryChangeIsUndone) {
    // Capitals on a crossing and between crossings: a move stores a capital
    // as an empty cell, so those cells start empty.
    PuzzleIssue issue({pageJson(18, {"ТРот+", "а   л", "з   ь", "+о и+"},
                                tumi::Json::array({
                                    {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "+"}, {"text", "1. Слово"}},
                                }))});
    auto page = issue.build<PPNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(gridRow(*page, 0), L"++от+");
    const std::vector<uint8_t> built = page->grid->cells;
    click(*page, 0, 0, true);  // empties the crossing
    typeKey(*page, L'к');
    click(*page, 1, 0);
    typeKey(*page, L'о');  // the empty cell has no letter to give for it
    EXPECT_EQ(gridRow(*page, 0), L"к+от+");
    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_EQ(page->grid->cells, built);
}

TEST(Between, TypingSwapsLettersInTheRunAndCrossingsTakeOneLetter) {
    struct Case {
        const char* what;
        int x, y;
        wchar_t typed;
        const wchar_t* top;       // row 0 after the key
        size_t recorded;          // records of the key
        int cursorX, cursorY;     // where the cursor is then
    } cases[] = {
        {"a crossing takes the letter and the cursor moves on", 0, 0, L'т', L"трот+", 1, 1, 0},
        {"a later letter is fetched (one swap)", 1, 0, L'т', L"+тор+", 2, 2, 0},
        {"an earlier letter is fetched", 3, 0, L'р', L"+тор+", 2, 4, 0},
        {"the letter already there: the cursor moves only", 2, 0, L'о', L"+рот+", 0, 3, 0},
        {"a letter not in the run: the cursor moves only", 1, 0, L'ж', L"+рот+", 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({betweenPage()});
        auto page = issue.build<PPNet>(nullptr);
        ASSERT_TRUE(page);
        click(*page, c.x, c.y);
        ASSERT_TRUE(page->history->across());
        const size_t before = records(*page);
        typeKey(*page, c.typed);
        EXPECT_EQ(gridRow(*page, 0), c.top);
        EXPECT_EQ(records(*page) - before, c.recorded);
        EXPECT_EQ(page->history->cursor().x, c.cursorX);
        EXPECT_EQ(page->history->cursor().y, c.cursorY);
        // One key is one undo step.
        undo(*page);
        EXPECT_EQ(gridRow(*page, 0), L"+рот+");
    }
}

TEST(Between, DeleteEmptiesOnlyCrossings) {
    PuzzleIssue issue({betweenPage()});
    auto page = issue.build<PPNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    typeKey(*page, L'т');
    click(*page, 0, 0);
    page->clearCell();
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+');
    click(*page, 2, 0);
    page->clearCell();
    EXPECT_EQ(gridRow(*page, 0), L"+рот+") << "a letter between crossings stays";
    click(*page, 0, 0, true);
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+') << "a right click empties a crossing";
}

TEST(Between, DraggingSwapsWithinTheRunOnly) {
    Shown shown;
    PPNet& page = *shown.page;
    ASSERT_TRUE(shown.page);

    drag(page, centreOf(page, 1, 0), centreOf(page, 3, 0));
    EXPECT_EQ(gridRow(page, 0), L"+тор+");
    EXPECT_FALSE(page.dragging());
    EXPECT_EQ(records(page), 2u);
    page.history->undo();
    EXPECT_EQ(gridRow(page, 0), L"+рот+") << "the drop is one undo step";
    page.history->redo();
    EXPECT_EQ(gridRow(page, 0), L"+тор+");

    struct Case {
        const char* what;
        wxPoint from, to;
    } nothing[] = {
        {"dropped on a block", centreOf(page, 2, 0), centreOf(page, 2, 1)},
        {"dropped outside the grid", centreOf(page, 2, 0), {2, 2}},
        {"dropped on a crossing", centreOf(page, 2, 0), centreOf(page, 4, 0)},
        {"dropped on its own cell", centreOf(page, 2, 0), centreOf(page, 2, 0)},
        {"picked up on a crossing", centreOf(page, 0, 0), centreOf(page, 1, 0)},
        // A run stops at a block: the letters on either side are in runs of
        // their own, and a letter never goes into the block.
        {"across a block", centreOf(page, 1, 3), centreOf(page, 2, 3)},
        {"over a block to the next run", centreOf(page, 1, 3), centreOf(page, 3, 3)},
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.what);
        const size_t before = records(page);
        const std::vector<uint8_t> cells = page.grid->cells;
        drag(page, c.from, c.to);
        EXPECT_EQ(records(page), before);
        EXPECT_EQ(page.grid->cells, cells);
        EXPECT_FALSE(page.dragging());
    }
}

TEST(Between, TabTurnsWithoutStartingADrag) {
    Shown shown;
    PPNet& page = *shown.page;
    ASSERT_TRUE(shown.page);
    // A letter of the top run: a press picks it up, Tab does not.
    click(page, 2, 0);
    EXPECT_TRUE(page.dragging());
    page.onMouseUp(0, 0);
    ASSERT_FALSE(page.dragging());
    page.history->beginMove();
    page.onTab();
    EXPECT_FALSE(page.dragging()) << "no button is held";
    EXPECT_TRUE(page.history->across()) << "no down word through (2, 0)";
    // On a crossing Tab turns the direction.
    click(page, 0, 0);
    const bool across = page.history->across();
    page.history->beginMove();
    page.onTab();
    EXPECT_NE(page.history->across(), across);
    EXPECT_FALSE(page.dragging());
}

TEST(Between, TheSolutionFileRebuildsThePage) {
    PuzzleIssue issue({betweenPage()});
    TestCanvas canvas;
    std::vector<uint8_t> cells;
    {
        auto page = issue.build<PPNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 1280, 1024);
        click(*page, 0, 0);
        typeKey(*page, L'т');
        typeKey(*page, L'т');  // fetched into (1, 0)
        page->onMouseUp(0, 0);
        drag(*page, centreOf(*page, 4, 1), centreOf(*page, 4, 2));
        cells = page->grid->cells;
        EXPECT_EQ(gridRow(*page, 0), L"ттор+");
        EXPECT_EQ(cellLetter(*page, 4, 1), L'ь');
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<PPNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->grid->cells, cells);
    EXPECT_EQ(again->history->faults(), 0);
}
