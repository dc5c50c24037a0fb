// The crossword with hidden black cells (type 1) through the real factory
// and history: the counts of black cells still missing by line, Enter and
// right clicks that blacken, the line panel and printing.
#include "PuzzleFixture.h"

#include "LineTestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/ASNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// к о т -      row 1: "кот"        column А: "кит"
// и - а р      row 2: "ар" (given) column В: "тау"
// т - у с      row 3: "ус"         column Г: "рс" is no word: none listed
tumi::Json hiddenBlacksPage() {
    // Here x is the column and y the row, both from 0; dir 1 runs across and 0 down. Later tests
    // name entries by their place in this list: 0 to 2 are the rows, 3 and 4 the columns А and В.
    return pageJson(1, {"кот-", "и-ар", "т-ус"},
                    tumi::Json::array({
                        {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "кот"}, {"text", "1. Мурлыка"}},
                        {{"x", 2}, {"y", 1}, {"dir", 1}, {"fixed", 1}, {"answer", "ар"}, {"text", "2. Сотка"}},
                        {{"x", 2}, {"y", 2}, {"dir", 1}, {"answer", "ус"}, {"text", "3. Растёт у кота"}},
                        {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "кит"}, {"text", "А. Морской великан"}},
                        {{"x", 2}, {"y", 0}, {"dir", 0}, {"answer", "тау"}, {"text", "В. Буква греков"}},
                    }));
}

}  // namespace

TEST(HiddenBlacks, AFreshPageShowsTheSolutionsBlackCellsAndOnlyTheGivenWord) {
    PuzzleIssue issue({hiddenBlacksPage()});
    auto page = issue.build<ASNet>(nullptr);
    ASSERT_TRUE(page);
    // Rows 1..3, then columns А..Г: the given word's black cell before it
    // is in place already.
    EXPECT_EQ(page->missingBlacks(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(gridRows(*page), (std::vector<std::string>{"++++", "+-ар", "++++"}))
        << "the words the player finds leave no trace in the grid";
    // The page data carries these answers, yet a built entry holds only "+", so nothing that reads
    // the entry can give the word away.
    for (const Entry& e : page->entries.items) {
        if (e.fixed) continue;
        EXPECT_EQ(e.answer, "+");
    }
}

TEST(HiddenBlacks, EnterAndRightClicksBlackenThroughTheHistory) {
    PuzzleIssue issue({hiddenBlacksPage()});
    TestCanvas canvas;
    std::vector<std::vector<std::string>> states;
    {
        // This page lives in its own scope, so it is gone before the second one is built and the
        // two share no history in memory.
        auto page = issue.build<ASNet>(canvas.window());
        ASSERT_TRUE(page);
        enter(*page);
        EXPECT_EQ(gridRows(*page)[0], "++++") << "Enter without a selection does nothing";

        // One action and the state expected right after it. The steps share one page, so each
        // starts from the grid the previous one left and their order matters.
        struct Step {
            const char* what;
            std::function<void(ASNet&)> act;
            std::vector<std::string> grid;
            std::vector<int> missing;
        };
        // The numbers are the solution's black cells in a line minus those in the grid, wherever
        // they stand. Row 1 has its black cell at (3, 0), yet blackening (1, 0) already brings it
        // from 1 to 0, and column Б with it. A second one at (2, 0) gives -1 for the row and for
        // column В, so a negative number means too many.
        const std::vector<Step> steps = {
            {"click, then Enter blackens the cursor cell and moves on",
             [](ASNet& p) { click(p, 1, 0); enter(p); },
             {"+-++", "+-ар", "++++"}, {0, 0, 1, 0, 0, 0, 1}},
            {"the cursor moved along the row",
             [](ASNet& p) { enter(p); },
             {"+--+", "+-ар", "++++"}, {-1, 0, 1, 0, 0, -1, 1}},
            {"right click on a black cell empties it",
             [](ASNet& p) { click(p, 2, 0, true); },
             {"+-++", "+-ар", "++++"}, {0, 0, 1, 0, 0, 0, 1}},
            {"a typed letter, then a right click blackens it",
             [](ASNet& p) { click(p, 3, 2); typeKey(p, L'с'); click(p, 3, 0, true); click(p, 3, 2, true); },
             {"+-+-", "+-ар", "+++-"}, {-1, 0, 0, 0, 0, 0, -1}},
            {"given letters and the given black cell stay",
             [](ASNet& p) { click(p, 2, 1, true); click(p, 1, 1, true); click(p, 2, 1); enter(p); },
             {"+-+-", "+-ар", "+++-"}, {-1, 0, 0, 0, 0, 0, -1}},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*page);
            EXPECT_EQ(gridRows(*page), s.grid);
            EXPECT_EQ(page->missingBlacks(), s.missing);
            // The last step changes nothing, so the last two states are equal.
            states.push_back(gridRows(*page));
        }
        expectUndoRedoWalk(*page, states);
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<ASNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(gridRows(*again), states.back()) << "rebuilt from the solution file";
    EXPECT_EQ(again->missingBlacks(), (std::vector<int>{-1, 0, 0, 0, 0, 0, -1}));
}

TEST(HiddenBlacks, ThePanelListsTheDirectionAndHighlightsTheSelectedLine) {
    PuzzleIssue issue({hiddenBlacksPage()});
    TestCanvas canvas;
    auto page = issue.build<ASNet>(canvas.window());
    ASSERT_TRUE(page);
    // Cell (3, 2) is the second letter of "ус", so entry 2 is current while the direction is
    // across.
    click(*page, 3, 2);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(currentEntries(*page), (std::vector<int>{2}));
    page->history->beginMove();
    page->onTab();
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{3, 4}));
    EXPECT_TRUE(currentEntries(*page).empty()) << "no clue in column Г";
    page->history->beginMove();
    // Entry 4 starts at (2, 0). The cursor comes from (3, 2), so only its column changes.
    page->makeEntryCurrent(4);
    EXPECT_EQ(page->history->selStart(), (GridPoint{2, 0}));
    EXPECT_EQ(page->history->cursor(), (GridPoint{2, 2})) << "the cursor keeps its row on the new column";
    EXPECT_EQ(currentEntries(*page), (std::vector<int>{4}));
    page->history->beginMove();
    // Back to across: the line through (2, 2) is row 3, whose clue is entry 2.
    page->onTabsClick(5);
    EXPECT_TRUE(page->history->across());
    EXPECT_EQ(currentEntries(*page), (std::vector<int>{2}));
}

TEST(HiddenBlacks, PrintedListsNameEveryLineAndKeepGivenWordsBold) {
    PuzzleIssue issue({hiddenBlacksPage()});
    auto page = issue.build<ASNet>(nullptr);
    ASSERT_TRUE(page);
    // The number is split from the clue's text and is bold for each entry; the text is bold only
    // for the fixed one. The closing full stop is added outside the bold part.
    EXPECT_EQ(page->rowListHtml(), wxString(L"<b>1.</b> Мурлыка. <b>2.</b> <b>Сотка</b>. <b>3.</b> Растёт у кота."));
    // Columns Б and Г have no clue and are left out, without an empty heading.
    EXPECT_EQ(page->columnListHtml(), wxString(L"<b>А.</b> Морской великан. <b>В.</b> Буква греков."));
}
