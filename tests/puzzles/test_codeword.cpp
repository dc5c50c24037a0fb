// The codeword (page type 3) built through the real factory and driven as
// the canvas drives it: assignments, the code table, undo and the saved
// solution.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/BWNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// к о т    codes 1 2 3      across "кот", "ток"; down "кит", "ток".
// и   о         4   2       The т of the top row is given, so every cell
// т о к         3 2 1       of code 3 shows it and is given.
tumi::Json codeword(const tumi::Json& entries = tumi::Json::array()) {
    // Each digit is a cell's code counted from 0, one string per row: "301" gives code 3 to (0, 1)
    // and code 1 to (2, 1). The page shows codes one higher, as in the drawing above. The 0 in the
    // middle falls on the block at (1, 1) and counts for nothing.
    tumi::Json page = pageJson(3, {"++т", "+ +", "+++"}, entries);
    page["marks"] = tumi::Json::array({"012", "301", "210"});
    return page;
}

// Joins the rows with '|' so that one string comparison checks every cell. A block stays a space
// and a cell without a letter reads '+', so the untouched page gives "++т|+ +|т++".
std::wstring rows(const tumNet& page) {
    std::wstring out;
    for (int y = 0; y < page.grid->height; ++y) {
        if (y) out += L'|';
        for (int x = 0; x < page.grid->width; ++x) {
            const uint8_t b = page.grid->cell(x, y);
            out += b == ' ' ? L' ' : cellLetter(page, x, y);
        }
    }
    return out;
}

}  // namespace

TEST(Codeword, GivenLettersFillTheirCodeAndTheCodesBecomeNumbers) {
    PuzzleIssue issue({codeword()});
    auto page = issue.build<BWNet>(nullptr);
    ASSERT_TRUE(page);
    // The page data holds a single т, at (2, 0). The cell (0, 2) has the same code 2, so it must
    // take the letter as well.
    EXPECT_EQ(rows(*page), L"++т|+ +|т++");
    EXPECT_TRUE(page->grid->isGiven(0, 2)) << "every cell of a given letter's code is given";
    EXPECT_EQ(page->codeCount(), 4);
    EXPECT_EQ(page->grid->number(0, 1), 4);
    EXPECT_EQ(page->grid->number(1, 1), 0) << "a block has no code";
    EXPECT_EQ(page->grid->mark(0, 1), 0) << "the mark layer is cleared";
}

TEST(Codeword, TypingAssignsTheCodeEverywhereAndMovesALetterBetweenCodes) {
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);

    pressCell(*page, 0, 0);
    typeKey(*page, L'к');
    EXPECT_EQ(rows(*page), L"к+т|+ +|т+к") << "both cells of code 1";
    EXPECT_EQ(gridLetterMoves(*page), 2u) << "one move per changed cell";

    pressCell(*page, 1, 0);
    typeKey(*page, L'к');
    EXPECT_EQ(rows(*page), L"+кт|+ к|тк+") << "к moves from code 1 to code 2";
    // The first letter made 2 moves. The second empties (0, 0) and (2, 2) and fills (1, 0), (2, 1)
    // and (1, 2), so the total is 2 + 2 + 3 = 7. The undo below takes back all five of the later
    // moves in one step, so they must share one move group.
    EXPECT_EQ(gridLetterMoves(*page), 7u) << "two cells emptied, three filled";

    // Undo brings back the letter of both codes everywhere; redo again.
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(rows(*page), L"к+т|+ +|т+к");
    // letterOf counts codes from 0, so this is the code shown as 2. '+' means that it has no
    // letter.
    EXPECT_EQ(page->letterOf(1), '+');
    page->history->redo();
    page->syncFromHistory();
    EXPECT_EQ(rows(*page), L"+кт|+ к|тк+");

    // Typing the letter a code has records nothing.
    const size_t before = gridLetterMoves(*page);
    pressCell(*page, 1, 0);
    typeKey(*page, L'к');
    EXPECT_EQ(gridLetterMoves(*page), before);
}

TEST(Codeword, GivenLettersAndTheirCodesCannotBeReassigned) {
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);
    // The whole cell array is kept because a wrong assignment could change cells far from the
    // cursor.
    const auto start = page->grid->cells;
    pressCell(*page, 0, 0);
    typeKey(*page, L'т');
    EXPECT_EQ(page->grid->cells, start) << "т is given elsewhere";
    // These calls go past the cursor and the keyboard, so assign itself must refuse a given code,
    // both for a new letter and for the '+' that empties it.
    page->assign(page->codeAt(2, 0), L'м');
    page->assign(page->codeAt(2, 0), '+');
    EXPECT_EQ(page->grid->cells, start) << "a given code keeps its letter";
    EXPECT_EQ(gridLetterMoves(*page), 0u);
}

TEST(Codeword, ClearingAndRightClicksEmptyTheWholeCode) {
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);
    // The code of (0, 1) has this one cell, while the code of (1, 2) has three, so the test clears
    // a code of each kind.
    pressCell(*page, 0, 1);
    typeKey(*page, L'и');
    pressCell(*page, 1, 2);
    typeKey(*page, L'о');
    EXPECT_EQ(rows(*page), L"+от|и о|то+");
    pressCell(*page, 1, 0);
    // clearCell is called directly here, so the test opens the move group itself, as the canvas
    // does before a click.
    page->history->beginMove();
    page->clearCell();
    EXPECT_EQ(rows(*page), L"++т|и +|т++");
    // The last argument makes this a right click, which must empty the code without a separate
    // clear command.
    pressCell(*page, 0, 1, true);
    EXPECT_EQ(rows(*page), L"++т|+ +|т++");
}

// The table is taken from the grid before each assignment: after an undo a
// new assignment never writes the undone letter back from an older table.
TEST(Codeword, AnUndoneAssignmentStaysUndone) {
    // An older table would still hold к for code 0 when и is typed, and the grid would then read
    // "к+т|и +|т+к" instead of the string expected below.
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);
    pressCell(*page, 0, 0);
    typeKey(*page, L'к');
    page->history->undo();  // no syncFromHistory: the page must not rely on it
    pressCell(*page, 0, 1);
    typeKey(*page, L'и');
    EXPECT_EQ(rows(*page), L"++т|и +|т++");
    page->history->undo();
    page->syncFromHistory();
    // After the second undo no code but the given one may have a letter. The code of the given т
    // is looked up from its cell (2, 0) and left out.
    for (int code = 0; code < page->codeCount(); ++code)
        if (code != page->codeAt(2, 0)) {
            EXPECT_EQ(page->letterOf(code), '+') << code;
        }
}

TEST(Codeword, TheSavedSolutionRebuildsTheSameGrid) {
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    std::vector<uint8_t> cells;
    {
        // The first page lives only inside this block. It is destroyed before the same page is
        // built again, so the letters have to come back through the issue's saved solution.
        auto page = issue.build<BWNet>(canvas.window());
        ASSERT_TRUE(page);
        pressCell(*page, 0, 0);
        typeKey(*page, L'к');
        pressCell(*page, 1, 0);
        typeKey(*page, L'о');
        pressCell(*page, 0, 1);
        typeKey(*page, L'к');  // moves к to code 4
        cells = page->grid->cells;
    }
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->grid->cells, cells);
    EXPECT_EQ(rows(*page), L"+от|к о|то+");
    // Code 3 is the one shown as 4, and 0xEA is the Windows-1251 byte of к. The grid alone would
    // not show whether the table was filled again.
    EXPECT_EQ(page->letterOf(3), 0xEA) << "the table is rebuilt from the replayed grid";
}

TEST(Codeword, TheTableMovesTheCursorAndClearsACode) {
    PuzzleIssue issue({codeword()});
    TestCanvas canvas;
    auto page = issue.build<BWNet>(canvas.window());
    ASSERT_TRUE(page);
    // The table's place follows from the size of the painted window, so the page is painted before
    // tableRect is read.
    paintPage(*page, 1280, 1024);
    const wxRect table = page->tableRect();
    ASSERT_FALSE(table.IsEmpty());
    const int a = page->tableCell();
    // The grid has three rows, so four cell heights leave at least one cell of space between it
    // and the table.
    EXPECT_LE(page->layout.originY + page->layout.cellSize * 4, table.y) << "the table is below the grid";

    page->history->beginMove();
    // The table is a header half a box high above a row of boxes of side a. Box 3 spans x from 3a
    // to 4a and y from a/2 to 3a/2, so this point is its centre.
    page->handlePress(false, table.x + 3 * a + a / 2, table.y + a);
    EXPECT_EQ(page->history->cursor(), (GridPoint{0, 1})) << "the first cell of code 4";
    typeKey(*page, L'и');
    EXPECT_EQ(cellLetter(*page, 0, 1), L'и');

    // The letter is shown in the table's box of its code.
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    int dark = 0;
    // Only the middle half of the box is searched in each direction, so that its border lines are
    // not taken for the letter.
    for (int y = table.y + a / 2 + a / 4; y < table.y + a + a / 2 - a / 4; ++y)
        for (int x = table.x + 3 * a + a / 4; x < table.x + 4 * a - a / 4; ++x)
            if (img.GetRed(x, y) < 140) ++dark;
    EXPECT_GT(dark, 5);

    page->history->beginMove();
    page->handlePress(true, table.x + 3 * a + a / 2, table.y + a);
    EXPECT_EQ(cellLetter(*page, 0, 1), L'+') << "a right click clears the code";
    page->history->beginMove();
    page->handlePress(false, 2, 2);
    EXPECT_EQ(page->history->cursor(), (GridPoint{-1, -1})) << "a click elsewhere leaves no cell selected";
}

TEST(Codeword, FixedEntriesGiveLettersAndOtherAnswersStayOut) {
    // The fixed answer "ки" runs down from (0, 0) and fills two cells, and к also reaches (2, 2)
    // through its code. The second entry is not fixed: its о would show at (1, 2) if it got into
    // the grid.
    PuzzleIssue issue({codeword(tumi::Json::array({
        {{"x", 0}, {"y", 0}, {"dir", 0}, {"fixed", 1}, {"answer", "ки"}, {"text", "1"}},
        {{"x", 0}, {"y", 2}, {"dir", 1}, {"fixed", 0}, {"answer", "ток"}, {"text", "2"}},
    }))});
    auto page = issue.build<BWNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(rows(*page), L"к+т|и +|т+к") << "no end marker, no solution answer";
    EXPECT_TRUE(page->grid->isGiven(2, 2));
}

// Codes go up to 32: the cell of code 32 shows its number 33 and no letter;
// a larger code refuses the page; a page without letter cells has no table
// and divides by nothing.
TEST(Codeword, CodesAreCheckedWhenThePageIsBuilt) {
    // The codes are given as numbers because the digit strings used above hold one character per
    // cell, too few for 32.
    tumi::Json high = pageJson(3, {"++"}, tumi::Json::array());
    high["marks"] = tumi::Json::array({tumi::Json::array({0, 32})});
    tumi::Json tooHigh = high;
    tooHigh["marks"] = tumi::Json::array({tumi::Json::array({0, 33})});
    tumi::Json none = pageJson(3, {"  "}, tumi::Json::array());
    PuzzleIssue issue({high, tooHigh, none});
    TestCanvas canvas;

    auto page = issue.build<BWNet>(canvas.window(), 0);
    ASSERT_TRUE(page);
    // The count is the highest code plus one, not the number of codes in use: only 0 and 32 occur
    // here, yet the table has 33 boxes.
    EXPECT_EQ(page->codeCount(), 33);
    EXPECT_EQ(page->grid->cell(1, 0), '+');
    EXPECT_EQ(page->grid->number(1, 0), 33);
    paintPage(*page, 1280, 1024);
    const int c = page->layout.cellSize;
    // The boxes shrink to fit the width. With c = 60, (1280 - 60) / 33 gives boxes of 36 pixels,
    // and 33 of them take 1188.
    EXPECT_EQ(page->tableCell(), std::min(c, (1280 - c) / 33)) << "half a grid cell of margin either side";
    EXPECT_GE(page->tableRect().x, c / 2);
    EXPECT_LE(page->tableRect().GetRight(), 1280 - c / 2);

    EXPECT_FALSE(issue.build<BWNet>(canvas.window(), 1)) << "code 33 has no place in the table";

    auto empty = issue.build<BWNet>(canvas.window(), 2);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->codeCount(), 0);
    paintPage(*empty, 800, 600);
    EXPECT_TRUE(empty->tableRect().IsEmpty());
    empty->history->beginMove();
    // The press lands near the bottom of the 600 pixel window, below the middle, and must pass
    // without a box size to divide by.
    empty->handlePress(false, 400, 590);
    EXPECT_EQ(empty->printPage(1240, 1754, 150, 40).size(), 1u) << "the grid only";
}

TEST(Codeword, PrintsTheGridAndTheCodeTableWithoutACanvas) {
    PuzzleIssue issue({codeword()});
    auto page = issue.build<BWNet>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    ASSERT_EQ(printed.size(), 2u);
    // The printable area is the page less the 40 pixel margin on both sides: 1240 - 80 = 1160 and
    // 1754 - 80 = 1674.
    const int a = page->printCellSize(1160, 1674, 150);
    EXPECT_EQ(printed[1].GetWidth(), a * 4);
    EXPECT_EQ(printed[1].GetHeight(), a + a / 2);
    const wxImage table = printed[1].ConvertToImage();
    EXPECT_EQ(pixelAt(table, 2, 2), 0u) << "black header";
    // The point (a/2, a) is the centre of the first box. Code 0 has no letter yet, so nothing dark
    // is drawn there.
    EXPECT_EQ(pixelAt(table, a / 2, a), 0xFFFFFFu) << "white box";
}
