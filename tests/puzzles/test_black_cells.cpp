// The grid with black cells to find, listed by line (page type 10), built
// through the real factory and driven as the canvas drives it.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/MBNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// к о т - у с     the across words of row 0 and row 2, the down word of
// о               column 0; мак is fixed (given with its black cell after
// м а к -         it), the с of row 0 comes with the page data.
tumi::Json blackCellsPage(int columns = 6) {
    const std::string more(size_t(columns - 6), '+');
    const std::vector<std::string> rows = {"+++++с" + more, "++++++" + more, "++++++" + more};
    return pageJson(10, rows,
                    tumi::Json::array({
                        {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "кот"}, {"text", "КОТ"}},
                        {{"x", 4}, {"y", 0}, {"dir", 1}, {"answer", "ус"}, {"text", "УС"}},
                        {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "ком"}, {"text", "КОМ"}},
                        {{"x", 0}, {"y", 2}, {"dir", 1}, {"fixed", 1}, {"answer", "мак"}, {"text", "МАК"}},
                    }));
}

std::vector<int> shown(tumNet& page) {
    std::vector<int> out;
    for (int i = 0; i < page.entries.count(); ++i)
        if (page.isEntryShown(i)) out.push_back(i);
    return out;
}

}  // namespace

TEST(BlackCells, OnlyFixedEntriesAndThePageDataGiveLetters) {
    PuzzleIssue issue({blackCellsPage()});
    auto page = issue.build<MBNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->grid->cell(0, 0), '+') << "the answer of a word to find is not written in";
    EXPECT_EQ(cellLetter(*page, 1, 2), L'а');
    EXPECT_TRUE(page->grid->isGiven(1, 2));
    EXPECT_EQ(page->grid->cell(3, 2), '-') << "the fixed word's black cell";
    EXPECT_TRUE(page->grid->isGiven(5, 0));
}

TEST(BlackCells, ThePanelListsTheWordsOfTheCursorsLine) {
    PuzzleIssue issue({blackCellsPage()});
    TestCanvas canvas;
    auto page = issue.build<MBNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(shown(*page), (std::vector<int>{0, 1, 2, 3})) << "nothing selected: every word";
    pressCell(*page, 1, 0);
    EXPECT_EQ(page->history->selStart(), (GridPoint{0, 0})) << "the whole row";
    EXPECT_EQ(shown(*page), (std::vector<int>{0, 1}));
    EXPECT_EQ(page->entryHighlight(0), 1) << "no letter at the cursor: no word through it";
    typeKey(*page, L'о');
    pressCell(*page, 0, 0);
    EXPECT_EQ(page->entries.current, -1) << "(0, 0) is empty yet";
    typeKey(*page, L'к');
    pressCell(*page, 0, 0);
    EXPECT_EQ(page->entryHighlight(0), 2) << "the word through the cursor";
    EXPECT_EQ(page->entryHighlight(1), 1);
    EXPECT_EQ(page->entries.current, 0);

    page->onTab();
    EXPECT_FALSE(page->history->across());
    EXPECT_EQ(page->history->cursor(), (GridPoint{0, 0})) << "Tab keeps the cursor";
    pressCell(*page, 0, 1);
    EXPECT_EQ(shown(*page), (std::vector<int>{2}));
    EXPECT_EQ(page->history->selStart(), (GridPoint{0, 0})) << "the whole column";

    page->history->beginMove();
    page->onOtherClick(5, 5, false);
    EXPECT_EQ(shown(*page).size(), 4u);
    EXPECT_EQ(page->entryHighlight(0), 0);
}

TEST(BlackCells, EnterAndRightClicksMarkAndEmptyBlackCells) {
    PuzzleIssue issue({blackCellsPage()});
    TestCanvas canvas;
    auto page = issue.build<MBNet>(canvas.window());
    ASSERT_TRUE(page);
    page->history->beginMove();
    page->onEnter();
    for (const MoveRecord& m : page->history->moves)
        EXPECT_NE(m.code, MOVE_GRID_LETTER) << "Enter without a selection records nothing";

    pressCell(*page, 3, 0);
    page->history->beginMove();
    page->onEnter();
    EXPECT_EQ(page->grid->cell(3, 0), '-');
    EXPECT_EQ(page->history->cursor(), (GridPoint{4, 0})) << "Enter moves on";

    pressCell(*page, 3, 0, true);
    EXPECT_EQ(page->grid->cell(3, 0), '+') << "a right click on a black cell empties it";
    pressCell(*page, 5, 0, true);
    EXPECT_EQ(cellLetter(*page, 5, 0), L'с') << "a given letter stays";
    pressCell(*page, 3, 2, true);
    EXPECT_EQ(page->grid->cell(3, 2), '-') << "a given black cell stays";
    pressCell(*page, 2, 1, true);
    EXPECT_EQ(page->grid->cell(2, 1), '-');

    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(page->grid->cell(2, 1), '+');
    page->history->redo();
    page->syncFromHistory();
    const auto cells = page->grid->cells;
    page.reset();
    page = issue.build<MBNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->grid->cells, cells) << "the saved solution gives the same grid";
}

// A marked black cell and the given one look like blocks: the grid keeps its
// shape, and a hole would tell where black cells are.
TEST(BlackCells, MarkedAndGivenBlackCellsAreDrawnAsBlocks) {
    PuzzleIssue issue({blackCellsPage()});
    TestCanvas canvas;
    auto page = issue.build<MBNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    pressCell(*page, 2, 1, true);
    ASSERT_EQ(page->grid->cell(2, 1), '-');
    pressCell(*page, 0, 2);  // the selection away from the cells looked at
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const wxImage block = page->layout.cellPicture(CellStyle::Dark).ConvertToImage();
    const int s = page->layout.cellSize;
    for (const GridPoint c : {GridPoint{2, 1}, GridPoint{3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const wxPoint at = page->layout.cellPixel(c.x, c.y);
        int differing = 0;
        for (int y = 2; y < s - 2; ++y)
            for (int x = 2; x < s - 2; ++x)
                differing += pixelAt(img, at.x + x, at.y + y) != pixelAt(block, x, y);
        EXPECT_EQ(differing, 0) << "the block's pixels";
    }
}

// Columns beyond the alphabet are named by their numbers; the printed
// list gets a picture of at least one pixel even when the grid leaves no
// room under it.
TEST(BlackCells, PrintsHeadersGridAndListAtAnySize) {
    for (int columns : {6, 30}) {
        SCOPED_TRACE(columns);
        PuzzleIssue issue({blackCellsPage(columns)});
        auto page = issue.build<MBNet>(nullptr);
        ASSERT_TRUE(page);
        for (const auto& [w, h] : {std::pair<int, int>{1240, 1754}, {1754, 200}}) {
            const std::vector<wxBitmap> printed = page->printPage(w, h, 150, 40);
            ASSERT_GE(printed.size(), 4u);
            for (const wxBitmap& b : printed) EXPECT_GE(b.GetHeight(), 1);
        }
    }
}
