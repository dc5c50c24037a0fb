// The scanword with letter paths (type 23): the path area, paths dragged
// through the path grid and stored in the history, the keyword row filled
// by position, built through the real factory and history.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/SVNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

//      0  1  2  3  4  5
//  0   +  +  +  +  +  +      a 3 x 3 block of "-" at (1, 1): the path area
//  1   +  -  -  -  +  +      with a 3 x 3 path grid
//  2   +  -  -  -  +  +        К И Т
//  3   +  -  -  -  +  +        О С А
//  4   +  +  +  +  +  +        Т О Р
// Marks 1 at (0, 0), 2 at (5, 4) and 9 (past the template) at (0, 4).
tumi::Json pathPage(const tumi::Json& pathGrid = tumi::Json::array({"кит", "оса", "тор"}),
                    std::vector<std::string> rows = {"++++++", "+---++", "+---++", "+---++", "++++++"}) {
    tumi::Json page = pageJson(23, rows, tumi::Json::array(),
                               tumi::Json::array({tumi::Json{{"grid", pathGrid}}, tumi::Json{{"str", "+*+"}}}));
    if (rows.size() == 5) page["marks"] = {"100000", "000000", "000000", "000000", "900002"};
    return page;
}

// A path-grid cell's centre in canvas pixels.
wxPoint pathCell(SVNet& page, int col, int row) {
    const wxRect area = page.dragArea();
    return {area.x + int((col + 0.5) * page.cellWidth), area.y + int((row + 0.5) * page.cellHeight)};
}

// The mouse as the canvas passes it on: a press opens a move group.
void press(tumNet& page, wxPoint p, bool right = false) {
    page.history->beginMove();
    page.handlePress(right, p.x, p.y);
}

void drag(SVNet& page, const std::vector<wxPoint>& cells) {
    press(page, pathCell(page, cells[0].x, cells[0].y));
    for (size_t i = 1; i < cells.size(); ++i) page.onMouseMove(pathCell(page, cells[i].x, cells[i].y).x,
                                                               pathCell(page, cells[i].x, cells[i].y).y);
    const wxPoint last = pathCell(page, cells.back().x, cells.back().y);
    page.onMouseUp(last.x, last.y);
}

std::vector<int> codesOf(const tumDo& h) {
    std::vector<int> codes;
    for (size_t i = 0; i < h.position; ++i)
        if (h.moves[i].code != MOVE_MARKER) codes.push_back(h.moves[i].code);
    return codes;
}

const Path kKit = {{0, 0}, {1, 0}, {2, 0}};  // К И Т

}  // namespace

TEST(LetterPaths, TheAreaAndItsCellsComeFromTheOutlineBlockAtLayout) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->area.left, 1);
    EXPECT_EQ(page->area.top, 1);
    EXPECT_EQ(page->area.width, 4);
    EXPECT_EQ(page->area.height, 4);
    EXPECT_TRUE(page->pathsEnabled());
    paintPage(*page, 800, 600);
    const int s = page->layout.cellSize;
    EXPECT_DOUBLE_EQ(page->cellWidth, s);  // 3 cells of the grid over 3 path cells
    EXPECT_DOUBLE_EQ(page->cellHeight, s);
    EXPECT_EQ(page->dragArea(), wxRect(page->layout.cellPixel(1, 1), wxSize(3 * s, 3 * s)));
}

TEST(LetterPaths, ADraggedPathIsStoredRemovedAndSurvivesUndoAndTheSolutionFile) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    {
        auto page = issue.build<SVNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 800, 600);
        drag(*page, {{0, 0}, {1, 0}, {2, 0}});
        ASSERT_EQ(page->history->paths.size(), 1u);
        EXPECT_EQ(page->history->getPath(0), kKit);
        EXPECT_EQ(codesOf(*page->history), (std::vector<int>{MOVE_PATH_START, MOVE_PATH_POINT, MOVE_PATH_POINT}));
        EXPECT_FALSE(page->dragging());
        EXPECT_TRUE(page->currentPath.empty());

        page->history->undo();
        page->syncFromHistory();
        EXPECT_TRUE(page->history->paths.empty());
        page->history->redo();
        page->syncFromHistory();
        ASSERT_EQ(page->history->paths.size(), 1u);

        // A right click on any of its cells removes it; undo brings it back.
        press(*page, pathCell(*page, 1, 0), true);
        EXPECT_TRUE(page->history->paths.empty());
        EXPECT_EQ(codesOf(*page->history).back(), MOVE_PATH_REMOVE);
        page->history->undo();
        ASSERT_EQ(page->history->paths.size(), 1u);
        EXPECT_EQ(page->history->getPath(0), kKit);
        ASSERT_TRUE(page->history->save());
    }
    // Built again from the solution file: the path is there and drawn.
    auto again = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->history->paths.size(), 1u);
    EXPECT_EQ(again->history->getPath(0), kKit);
    const wxImage img = paintPage(*again, 800, 600).ConvertToImage();
    const wxPoint a = pathCell(*again, 0, 0), b = pathCell(*again, 2, 0), c = pathCell(*again, 1, 2);
    EXPECT_EQ(pixelAt(img, (a.x + b.x) / 2 + 3, a.y), 0xFF0000u) << "the red line through its cells";
    EXPECT_NE(pixelAt(img, c.x, c.y), 0xFF0000u);
}

TEST(LetterPaths, OnlyDragsOfNeighboursOutsideStoredPathsAreStored) {
    struct Case {
        const char* what;
        std::vector<wxPoint> pointer;
        std::vector<Path> stored;
    };
    const Case cases[] = {
        {"released on its start cell", {{0, 0}, {1, 0}, {0, 0}}, {}},
        {"a single cell", {{1, 1}}, {}},
        {"a step over a cell", {{0, 0}, {2, 0}}, {}},
        {"a diagonal step", {{0, 0}, {1, 1}}, {}},
        {"back over the path: cut", {{0, 1}, {0, 2}, {1, 2}, {0, 2}}, {{{0, 1}, {0, 2}}}},
        {"into a stored path", {{2, 1}, {2, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({pathPage()});
        TestCanvas canvas;
        auto page = issue.build<SVNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 800, 600);
        // "into a stored path" starts beside a path through (2, 2).
        if (std::string(c.what) == "into a stored path") drag(*page, {{1, 2}, {2, 2}});
        const size_t before = page->history->paths.size();
        drag(*page, c.pointer);
        std::vector<Path> added(page->history->paths.begin() + std::ptrdiff_t(before), page->history->paths.end());
        EXPECT_EQ(added, c.stored);
    }
}

TEST(LetterPaths, ARightClickOffEveryPathRecordsNothing) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    drag(*page, {{0, 0}, {1, 0}});
    const size_t position = page->history->position;
    press(*page, pathCell(*page, 2, 2), true);
    EXPECT_EQ(page->history->paths.size(), 1u);
    EXPECT_EQ(codesOf(*page->history).size(), 2u) << "no path removed";
    EXPECT_LE(page->history->position, position + 1);
}

// The hit test finds a path cell only over the path grid: no wrapping into
// the next row, no clamping to row or column 0.
TEST(LetterPaths, PixelsOffThePathGridHitNoCell) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    const wxRect r = page->dragArea();
    struct Case {
        int x, y, piece;
    };
    const Case cases[] = {
        {r.x, r.y, 0},
        {r.GetRight(), r.y, 2},
        {r.x, r.GetBottom(), 6},
        {r.GetRight(), r.GetBottom(), 8},
        {r.x - 1, r.y, -1},                // left of column 0 (was column 0)
        {r.x, r.y - 1, -1},                // above row 0 (was row 0)
        {r.x - r.width / 4, r.y + 5, -1},  // a quarter cell to the left
        {r.GetRight() + 1, r.y, -1},       // right of the last column (was the next row)
        {r.x, r.GetBottom() + 1, -1},      // below the last row
    };
    for (const Case& c : cases) EXPECT_EQ(page->pieceAt(c.x, c.y), c.piece) << c.x - r.x << "," << c.y - r.y;

    // A drag that starts beside the grid in the area's row starts nothing.
    press(*page, {r.x - 2, r.y + 2});
    EXPECT_FALSE(page->dragging());
}

// A pointer that slips off the square while tracing keeps the path traced
// so far, and the release stores it wherever it happens.
TEST(LetterPaths, APointerOffTheSquareKeepsThePathAndTheReleaseStoresIt) {
    struct Case {
        const char* what;
        std::vector<wxPoint> traced;
        int dx, dy;  // from the square's right edge and bottom, where the pointer goes
        std::vector<Path> stored;
    };
    const Case cases[] = {
        {"off to the right", {{0, 0}, {1, 0}, {2, 0}}, 20, -40, {kKit}},
        {"off below", {{0, 0}, {1, 0}, {2, 0}}, -5, 20, {kKit}},
        {"one cell only", {{1, 1}}, 20, -40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({pathPage()});
        TestCanvas canvas;
        auto page = issue.build<SVNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 800, 600);
        const wxRect r = page->dragArea();
        const wxPoint off(r.GetRight() + c.dx, r.GetBottom() + c.dy);
        ASSERT_EQ(page->pieceAt(off.x, off.y), -1);
        press(*page, pathCell(*page, c.traced[0].x, c.traced[0].y));
        for (size_t i = 1; i < c.traced.size(); ++i) {
            const wxPoint p = pathCell(*page, c.traced[i].x, c.traced[i].y);
            page->onMouseMove(p.x, p.y);
        }
        page->onMouseMove(off.x, off.y);
        EXPECT_EQ(page->currentPath.size(), c.traced.size()) << "the trace stays";
        page->onMouseUp(off.x, off.y);
        EXPECT_EQ(page->history->paths, c.stored);
        EXPECT_FALSE(page->dragging());
    }
}

// Stored points that lie outside the path grid (a damaged or foreign
// solution file) are not drawn and hit nothing.
TEST(LetterPaths, StoredPointsOutsideThePathGridAreIgnored) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    {
        auto page = issue.build<SVNet>(canvas.window());
        ASSERT_TRUE(page);
        page->history->beginMove();
        page->history->addPath({{2, 2}, {9, 0}, {200, 200}});
        ASSERT_TRUE(page->history->save());
    }
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->history->paths.size(), 1u);
    paintPage(*page, 800, 600);
    page->printPage(1240, 1754, 150, 40);
    // The path's one cell inside the grid is still its cell.
    press(*page, pathCell(*page, 2, 2), true);
    EXPECT_TRUE(page->history->paths.empty());
}

TEST(LetterPaths, AnEmptyPathGridOrNoAreaLeavesAPlainScanword) {
    struct Case {
        const char* what;
        tumi::Json page;
    };
    const Case cases[] = {
        {"no columns", [] {
             tumi::Json p = pathPage();
             p["own"][0] = tumi::Json{{"hex", "0003"}};  // 0 x 3: no cells
             return p;
         }()},
        {"no outline block", pathPage(tumi::Json::array({"ab"}), {"+++", "+++"})},
        {"a block at the grid's corner", pathPage(tumi::Json::array({"ab", "cd"}), {"+++", "+--", "+--"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tumi::Json p = c.page;
        PuzzleIssue issue({p});
        TestCanvas canvas;
        auto page = issue.build<SVNet>(canvas.window());
        ASSERT_TRUE(page);
        // Hit tests before the first layout, then drawn and clicked.
        EXPECT_GE(page->pieceAt(10, 10), -1);
        paintPage(*page, 800, 600);
        const wxRect r = page->dragArea();
        if (std::string(c.what) == "a block at the grid's corner") {
            EXPECT_TRUE(page->pathsEnabled());
            EXPECT_EQ(r.GetSize(), wxSize(2 * page->layout.cellSize, 2 * page->layout.cellSize));
            drag(*page, {{0, 0}, {1, 0}, {1, 1}});
            EXPECT_EQ(page->history->paths.size(), 1u);
        } else {
            EXPECT_FALSE(page->pathsEnabled());
            EXPECT_TRUE(r.IsEmpty());
            EXPECT_EQ(page->pieceAt(page->layout.cellPixel(1, 1).x, page->layout.cellPixel(1, 1).y), -1);
            press(*page, page->layout.cellPixel(1, 1) + wxPoint(2, 2));
            EXPECT_FALSE(page->dragging());
        }
    }
}

TEST(LetterPaths, TheKeywordIsFilledByPositionAndIgnoresMarksPastTheTemplate) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    auto row = [&] {
        std::wstring s;
        for (const KeywordCell& c : page->keywordRow()) s += c.ch;
        return s;
    };
    EXPECT_EQ(row(), L"+++");
    press(*page, page->layout.cellPixel(0, 0) + wxPoint(3, 3));
    typeKey(*page, L'м');
    press(*page, page->layout.cellPixel(5, 4) + wxPoint(3, 3));
    typeKey(*page, L'р');
    press(*page, page->layout.cellPixel(0, 4) + wxPoint(3, 3));
    typeKey(*page, L'я');
    EXPECT_EQ(row(), L"мр+") << "mark 9 lies past the template";
    const std::vector<KeywordCell> cells = page->keywordRow();
    EXPECT_TRUE(cells[0].framed && cells[1].framed && cells[2].framed);
    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_EQ(row(), L"+++");
}

TEST(LetterPaths, ThePrintedPageShowsThePathGridAndItsPaths) {
    PuzzleIssue issue({pathPage()});
    TestCanvas canvas;
    auto page = issue.build<SVNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    const std::vector<wxBitmap> before = page->printPage(1240, 1754, 150, 40);
    ASSERT_FALSE(before.empty());
    drag(*page, {{0, 0}, {0, 1}, {0, 2}});
    const std::vector<wxBitmap> after = page->printPage(1240, 1754, 150, 40);
    ASSERT_FALSE(after.empty());
    // The path is drawn in black on paper: pixels that turned black.
    const wxImage a = before[0].ConvertToImage(), b = after[0].ConvertToImage();
    ASSERT_EQ(a.GetSize(), b.GetSize());
    int turned = 0, coloured = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) {
            if (pixelAt(b, x, y) == 0u && pixelAt(a, x, y) != 0u) ++turned;
            if (b.GetRed(x, y) != b.GetGreen(x, y) || b.GetGreen(x, y) != b.GetBlue(x, y)) ++coloured;
        }
    EXPECT_GT(turned, 20);
    EXPECT_EQ(coloured, 0);
    // The screen's path cells come back after printing.
    const int s = page->layout.cellSize;
    EXPECT_DOUBLE_EQ(page->cellWidth, s);
}
