// Tetromino pieces (type 7) through the real factory and history: the 19
// shapes, the shape tabs, placing and taking out pieces, blanks against
// blocks, pages that break the piece rules, placements read back from the
// solution file, printing.
#include "MoveCheck.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/GridLayout.h"
#include "issue/tumDo.h"
#include "puzzles/TENet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// Solution and pieces (4 x 5):
//   с л о н    0 0 0 1    piece 0 ###/.#.   слои
//   а и р о    2 0 1 1    piece 1 .#/##/.#  нрот
//   д а р т    2 2 2 1    piece 2 #../###   адар
//   к о т -    3 3 3 3    piece 3 ####      кот-   (кот is the given word)
//   м о с т    4 4 4 4    piece 4 ####      мост
const std::vector<std::string> kSolution = {"слон", "аиро", "дарт", "кот-", "мост"};
const std::vector<std::vector<int>> kPieces = {{0, 0, 0, 1}, {2, 0, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 3}, {4, 4, 4, 4}};

tumi::Json ownBlock(const std::vector<std::vector<int>>& rows) {
    tumi::Json own = tumi::Json::array();
    for (size_t x = 0; x < rows[0].size(); ++x)
        for (size_t y = 0; y < rows.size(); ++y) own.push_back({{"u8", rows[y][x]}});  // column-major
    return own;
}

tumi::Json tetrominoPage(const std::vector<std::vector<int>>& pieces = kPieces, bool givenWord = true) {
    tumi::Json entries = tumi::Json::array();
    if (givenWord) {
        entries.push_back({{"x", 0}, {"y", 3}, {"dir", 1}, {"answer", "кот"}, {"text", ""}});
        entries.push_back({{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "лишнее"}, {"text", "отбрасывается"}});
    }
    tumi::Json page = pageJson(7, kSolution, entries, ownBlock(pieces));
    page["marks"] = {"0000", "0100", "0000", "0000", "0000"};
    return page;
}

}  // namespace

TEST(Tetromino, TheNineteenShapesHaveTheirKeysAndIndexes) {
    const struct {
        const char* rows;
        int key, index;
    } shapes[] = {
        {"#/#/#/#", 207, 0},  {"####", 63, 1},       {"##/#./#.", 151, 2},  {"##/.#/.#", 155, 3},
        {"###/..#", 107, 4},  {"###/#..", 103, 5},   {"#./#./##", 157, 6},  {".#/.#/##", 158, 7},
        {"#../###", 109, 8},  {"..#/###", 110, 9},   {"#./##/.#", 153, 10}, {".#/##/#.", 150, 11},
        {"##./.##", 105, 12}, {".##/##.", 102, 13},  {"#./##/#.", 149, 14}, {".#/##/.#", 154, 15},
        {".#./###", 108, 16}, {"###/.#.", 99, 17},   {"##/##", 95, 18},
        // Not tetrominoes: apart, too few, too many.
        {"##/.#/#.", 151, -1}, {"#..#/....", 63, -1}, {"###", 47, -1}, {"##/##/#.", 151, -1},
    };
    for (const auto& s : shapes) {
        std::vector<GridPoint> cells;
        int x = 0, y = 3;  // anywhere in the grid
        for (const char* p = s.rows; *p; ++p) {
            if (*p == '/') {
                ++y;
                x = 0;
                continue;
            }
            if (*p == '#') cells.push_back(GridPoint{x + 5, y});
            ++x;
        }
        EXPECT_EQ(rules::tetromino::shapeKey(cells), s.key) << s.rows;
        EXPECT_EQ(rules::tetromino::shapeOf(cells), s.index) << s.rows;
    }
}

TEST(Tetromino, LoadingHidesTheSolutionAndGivesTheWord) {
    PuzzleIssue issue({tetrominoPage(), tetrominoPage(kPieces, false)});
    TestCanvas canvas;
    auto page = issue.build<TENet>(canvas.window(), 0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.count(), 5) << "one entry per piece, the given word's entry and the rest dropped";
    const wchar_t* chars[] = {L"слои", L"нрот", L"адар", L"кот-", L"мост"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(page->entries.items[size_t(i)].answer, wxString(chars[i])) << i;
    EXPECT_EQ(rowText(*page, 0), "++++");
    EXPECT_EQ(rowText(*page, 3), "кот ") << "the word and a block after it";
    EXPECT_TRUE(page->grid->isGiven(1, 3));
    EXPECT_EQ(page->grid->mark(1, 1), 0) << "the marks are not used by this type";

    // Without entries there is no given word.
    auto bare = issue.build<TENet>(canvas.window(), 1);
    ASSERT_TRUE(bare);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(rowText(*bare, y), "++++") << y;
    EXPECT_EQ(bare->entries.count(), 5);
}

TEST(Tetromino, TabCyclesThroughTheShapesThatOccur) {
    PuzzleIssue issue({tetrominoPage()});
    TestCanvas canvas;
    auto page = issue.build<TENet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentShape, 1) << "no squares: the first shape the page has";
    for (int want : {8, 15, 17, 1, 8}) {
        page->onTab();
        EXPECT_EQ(page->currentShape, want);
    }
    page->onTabsClick(3);
    EXPECT_EQ(page->currentShape, 15);
    page->advanceShape(18);
    EXPECT_EQ(page->currentShape, 1) << "from the squares on, wrapping";
    page->advanceShape(2);
    EXPECT_EQ(page->currentShape, 8);
    std::vector<int> shown;
    for (int i = 0; i < page->entries.count(); ++i)
        if (page->isEntryShown(i)) shown.push_back(i);
    EXPECT_EQ(shown, std::vector<int>{2});
    // A click on a piece of another shape shows that shape.
    click(*page, 0, 0);
    EXPECT_EQ(page->currentShape, 17);
}

TEST(Tetromino, PiecesArePlacedWhereTheyAgreeAndTakenOutByARightClick) {
    PuzzleIssue issue({tetrominoPage()});
    TestCanvas canvas;
    auto page = issue.build<TENet>(canvas.window());
    ASSERT_TRUE(page);
    std::vector<std::function<void()>> moves = {
        [&] { page->onCellClick(0, 0, false); },  // shape 17
        [&] { page->makeEntryCurrent(0); },
        [&] { page->onCellClick(1, 1, false); },  // слои
        [&] { page->onCellClick(0, 3, false); },  // shape 1
        [&] { page->makeEntryCurrent(4); },
        [&] { page->onCellClick(2, 3, false); },  // мост over кот: refused
        [&] { page->makeEntryCurrent(3); },
        [&] { page->onCellClick(2, 3, false); },  // кот- : its blank agrees with the block
        [&] { page->makeEntryCurrent(4); },
        [&] { page->onCellClick(1, 4, false); },
        [&] { page->onCellClick(2, 0, true); },   // слои goes out
        [&] { page->onCellClick(2, 2, true); },   // no piece there: only deselects
    };
    const auto states = checkMovesSurvive(*page, moves, [&] { return std::unique_ptr<tumNet>(issue.buildPage(nullptr, 0)); });
    EXPECT_EQ(describe(states[6]), describe(states[5])) << "a clash changes nothing";
    EXPECT_EQ(rowText(*page, 0), "++++");
    EXPECT_EQ(rowText(*page, 1), "++++");
    EXPECT_EQ(rowText(*page, 3), "кот-") << "the blank of the piece";
    EXPECT_EQ(rowText(*page, 4), "мост");
    EXPECT_TRUE(page->inGrid(3));
    EXPECT_FALSE(page->inGrid(0));
    page->history->beginMove();
    page->clearCell();
    typeKey(*page, L'я');
    EXPECT_EQ(rowText(*page, 4), "мост") << "keys change nothing";
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0 * 4 / 16) << "of 16 cells to fill, мост's 4 hold letters";
}

TEST(Tetromino, PagesThatBreakThePieceRulesAreRefused) {
    const std::vector<std::vector<std::vector<int>>> bad = {
        {{0, 0, 0, 1}, {2, 0, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 3}, {4, 4, 4, 3}},  // five cells, three
        {{0, 0, 0, 1}, {2, 0, 1, 1}, {2, 2, 2, 1}, {3, 4, 3, 4}, {4, 3, 4, 3}},  // four cells apart
        {{0, 0, 0, 1}, {2, 0, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 5}, {4, 4, 4, 4}},  // three cells
    };
    for (const auto& pieces : bad) {
        PuzzleIssue issue({tetrominoPage(pieces)});
        EXPECT_FALSE(issue.build<TENet>(nullptr));
    }
    // Own data cut short.
    tumi::Json shortPage = tetrominoPage();
    shortPage["own"].erase(shortPage["own"].size() - 1);
    PuzzleIssue cut({shortPage});
    EXPECT_FALSE(cut.build<TENet>(nullptr));
    // A page with no cells (so no pieces) is refused as well.
    PuzzleIssue empty({tumi::Json{{"type", 7}, {"name", "Пусто"}, {"data", "0000 0000"}}});
    EXPECT_FALSE(empty.build<TENet>(nullptr));
}

TEST(Tetromino, PlacementsFromTheSolutionFileAreCheckedFirst) {
    PuzzleIssue issue({tetrominoPage()});
    {
        TestCanvas canvas;
        auto page = issue.build<TENet>(canvas.window());
        ASSERT_TRUE(page);
        // Moves no click makes: мост over the given кот, слои at a cell that
        // is not the first of its region, нрот on a region of another shape.
        for (auto [entry, x, y] : {std::tuple{4, 0, 3}, std::tuple{0, 1, 0}, std::tuple{1, 0, 1}}) {
            page->history->beginMove();
            page->history->selectEntry(entry);
            page->history->placeEntry(true, x, y);
        }
        page->history->selectEntry(-1);
        ASSERT_TRUE(page->history->save());
    }
    auto page = issue.build<TENet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(rowText(*page, 3), "кот ");
    for (int y = 0; y < 3; ++y) EXPECT_EQ(rowText(*page, y), "++++") << y;
    for (int i = 0; i < page->entries.count(); ++i) EXPECT_FALSE(page->inGrid(i)) << i;
    EXPECT_EQ(page->entries.items[4].placed, 1) << "placed as the file says, but not in the grid";
}

TEST(Tetromino, PrintingShowsTheGridAndEveryPiece) {
    PuzzleIssue issue({tetrominoPage()});
    TestCanvas canvas;
    auto page = issue.build<TENet>(canvas.window());
    ASSERT_TRUE(page);
    click(*page, 3, 4);
    page->makeEntryCurrent(4);
    click(*page, 3, 4);
    ASSERT_EQ(rowText(*page, 4), "мост");
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    ASSERT_EQ(printed.size(), 2u);
    // The grid shows the given word only, not the player's pieces.
    const int c = page->printCellSize(1240 - 80, 1754 - 80, 150);
    EXPECT_EQ(printed[0].GetWidth(), c * 5);
    // A border between two pieces stands out from a line inside a piece:
    // the dark pixels across each line between two columns, in the middle
    // of each row.
    const wxImage grid = printed[0].ConvertToImage();
    int line = 1 << 20, border = 1 << 20;
    for (int y = 0; y < page->grid->height; ++y)
        for (int x = 0; x + 1 < page->grid->width; ++x) {
            const int lineX = c / 2 + (x + 1) * c, middleY = c / 2 + y * c + c / 2;
            int dark = 0;
            for (int px = lineX - c / 6; px <= lineX + c / 6; ++px)
                dark += grid.GetRed(px, middleY) < 128;
            int& thinnest = page->pieceAt(x, y) == page->pieceAt(x + 1, y) ? line : border;
            thinnest = std::min(thinnest, dark);
        }
    ASSERT_GT(line, 0) << "a line inside a piece";
    ASSERT_LT(border, 1 << 20) << "a border between two pieces";
    EXPECT_GE(border, 3 * line) << border << " px borders beside " << line << " px lines";
    // Five pieces, twenty squares outlined in black.
    const wxImage pieces = printed[1].ConvertToImage();
    int black = 0;
    for (int y = 0; y < pieces.GetHeight(); ++y)
        for (int x = 0; x < pieces.GetWidth(); ++x)
            if (pieces.GetRed(x, y) < 60 && pieces.GetGreen(x, y) < 60) ++black;
    EXPECT_GT(black, 20 * 2 * (c * 2 / 3)) << "the squares' outlines";
    printed[0].SaveFile(TUMAR_BINARY_DIR "/tetromino-print-grid.png", wxBITMAP_TYPE_PNG);
    printed[1].SaveFile(TUMAR_BINARY_DIR "/tetromino-print-pieces.png", wxBITMAP_TYPE_PNG);
}

// The pieces in the panel grow with the grid: a player reads their letters
// to tell pieces of one shape apart.
TEST(Tetromino, ThePanelsLettersAreAtLeastThreeFifthsOfTheGridsLetters) {
    for (const wxSize size : {wxSize(1280, 1024), wxSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        PuzzleIssue issue({tetrominoPage()});
        TestCanvas canvas(size.x, size.y);
        auto page = issue.build<TENet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, size.x, size.y);
        page->history->beginMove();
        page->makeEntryCurrent(4);  // мост, drawn as the current piece
        ASSERT_EQ(page->currentShape, 1);
        const wxImage img = paintPage(*page, size.x, size.y).ConvertToImage();
        // The ink rows of what matches in a rectangle.
        auto inkHeight = [&](const wxRect& r, auto ink) {
            int top = -1, bottom = -1;
            for (int y = r.y; y <= r.GetBottom(); ++y)
                for (int x = r.x; x <= r.GetRight(); ++x)
                    if (ink(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y))) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            return top < 0 ? 0 : bottom - top + 1;
        };
        const int s = page->layout.cellSize;
        // The given о of кот in the grid, dark; the piece's letters, blue.
        const wxRect cell(page->layout.cellPixel(1, 3) + wxPoint(s / 8, s / 8), wxSize(s * 3 / 4, s * 3 / 4));
        const int grid = inkHeight(cell, [](int r, int g, int b) { return r + g + b < 400; });
        // кот- (not placed) and мост, the current one, are the shape's pieces.
        const wxRect panel(page->layout.panelX(), page->layout.panelTop() + page->layout.tabsHeight(),
                           page->layout.panelWidth,
                           page->entryHeight(3) + page->entryHeight(4));
        const int pieces = inkHeight(panel, [](int r, int g, int b) { return b - r > 30 && r + g + b < 560; });
        ASSERT_GT(grid, 0);
        EXPECT_GE(pieces * 10, grid * 6) << pieces << " px letters beside " << grid << " px ones";
        EXPECT_GE(page->layout.panelX(), page->layout.geometry().frame().GetRight()) << "the panel beside the grid";
    }
}
