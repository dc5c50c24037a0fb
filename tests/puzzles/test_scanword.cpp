// The scanword (type 22): clue spots, arrows, the keyword row and input,
// built through the real factory and history.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/EntryPictureCache.h"
#include "engine/GridLayout.h"
#include "issue/tumDo.h"
#include "puzzles/ArrowShape.h"
#include "puzzles/CluePictureStore.h"
#include "puzzles/ClueTextRenderer.h"
#include "puzzles/SKNet.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// The position is that of the answer's first letter, not of the clue; the clue cell follows from
// the arrow code. The code is kept as a byte, so -1 is stored as 255.
tumi::Json entry(int x, int y, int code, const std::string& text, int fixed = 0, const std::string& answer = "") {
    return {{"x", x}, {"y", y}, {"dir", code & 0xFF}, {"fixed", fixed}, {"answer", answer}, {"text", text}};
}

//      0  1  2  3  4
//  0   C  .  .  .  -     C(0,0): upper "→ (1,0)", lower "↓ (0,1)"
//  1   .  .  -  .  C     C(4,1): "↓ (4,2)"
//  2   .  а  .  .  .     а given in the grid
//  3   .  .  C  у  с     C(2,3): "→ (3,3)", a fixed answer "ус"
// Marks 1 at (1,0) and 2 at (3,1).
tumi::Json scanwordPage(const std::string& keyword = "**") {
    // The clue cells follow from the entries: code 18 puts the clue left of (1,0), code 37 above
    // (0,1), and both give (0,0), which is therefore shared. The fixed answer replaces the two '+'
    // at (3,3) and (4,3) with given letters.
    tumi::Json page = pageJson(22, {" +++-", "++-+ ", "+а+++", "++ ++"},
                               tumi::Json::array({
                                   entry(1, 0, 18, "Домашний\nзверь"),
                                   entry(0, 1, 37, "Река"),
                                   entry(4, 2, 37, "Нота"),
                                   entry(3, 3, 2, "Часть\nлица", 1, "ус"),
                               }),
                               tumi::Json::array({tumi::Json{{"str", keyword}}}));
    page["marks"] = {"01000", "00020", "00000", "00000"};
    return page;
}

// Opens a move before the click, so that whatever is typed afterwards can be undone separately
// from earlier input.
void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

// A point in the upper or lower half of a cell.
wxPoint inCell(const tumNet& page, int col, int row, bool upper) {
    // Aims at the middle of the half, well away from the dividing line: in a cell of 40 pixels
    // that is 10 or 30 pixels down. It needs a painted page, since the layout supplies the
    // position.
    const wxPoint p = page.layout.cellPixel(col, row);
    const int s = page.layout.cellSize;
    return {p.x + s / 2, p.y + (upper ? s / 4 : 3 * s / 4)};
}

}  // namespace

TEST(Scanword, SharedClueCellsPairTheirCluesAndSizeTheirHalves) {
    struct Case {
        int upperLines, lowerLines, upperArea;  // the upper clue's area in a cell of 58 pixels
    };
    // A shared cell is split after the clues' lines, so that a clue of more
    // lines gets more of the cell (two and three lines: 34 of 58 pixels
    // instead of half), within 30 to 70 %; the two areas fill the cell and
    // never overlap.
    const Case cases[] = {{1, 1, 29}, {1, 2, 21}, {2, 1, 37}, {1, 3, 17}, {3, 1, 41},
                          {2, 3, 24}, {3, 2, 34}, {3, 3, 29}, {4, 1, 41}, {2, 2, 29}};
    auto lines = [](int n) {
        std::string t = "а";
        for (int i = 1; i < n; ++i) t += "\nб";
        return t;
    };
    for (const Case& c : cases) {
        PuzzleIssue issue({pageJson(22, {" ++", "+++"},
                                    tumi::Json::array({entry(1, 0, 18, lines(c.upperLines)),
                                                       entry(0, 1, 37, lines(c.lowerLines))}),
                                    tumi::Json::array({tumi::Json{{"str", ""}}}))});
        auto page = issue.build<SKNet>(nullptr);
        ASSERT_TRUE(page);
        const ClueSpot &u = page->spots[0], &l = page->spots[1];
        EXPECT_EQ(u.partner, 1);
        EXPECT_EQ(l.partner, 0);
        EXPECT_TRUE(u.upper);
        EXPECT_FALSE(l.upper);
        EXPECT_EQ(u.cellX, 0);
        EXPECT_EQ(l.cellY, 0);
        EXPECT_EQ(SKNet::areaHeight(u, 58), c.upperArea) << c.upperLines << "+" << c.lowerLines;
        EXPECT_EQ(SKNet::areaHeight(l, 58), 58 - c.upperArea) << c.upperLines << "+" << c.lowerLines;
    }

    // Three clues in one cell: each takes the first later one as partner;
    // a clue alone has the whole cell.
    PuzzleIssue three({pageJson(22, {" ++", "+++"},
                                tumi::Json::array({entry(1, 0, 18, "а"), entry(0, 1, 37, "б"), entry(1, 0, 2, "в"),
                                                   entry(2, 1, 37, "г")}),
                                tumi::Json::array({tumi::Json{{"str", ""}}}))});
    auto page = three.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->spots[0].partner, 1);
    EXPECT_EQ(page->spots[1].partner, 2);
    EXPECT_EQ(page->spots[2].partner, 1);
    EXPECT_EQ(page->spots[3].partner, -1);
    EXPECT_EQ(SKNet::areaHeight(page->spots[3], 58), 58) << "a lone clue has the whole cell";
}

TEST(ScanwordArrows, EveryCodeLeadsItsArrowIntoTheFirstLetterOfItsAnswer) {
    struct Row {
        int code, dx, dy;
        bool upper, down;
    };
    // First letter seen from the clue cell, half, and head direction.
    const Row rows[] = {
        {1, 1, 1, false, false},   {2, 1, 0, false, false},   {3, 1, -1, false, false},
        {5, 0, 1, false, false},   {6, 1, 0, false, false},   {7, 0, -1, false, false},
        {9, -1, 1, false, false},  {10, -1, 1, false, false}, {11, -1, -1, false, false},
        {12, -1, -1, false, false}, {17, 1, 1, true, false},  {18, 1, 0, true, false},
        {19, 1, -1, true, false},  {21, 0, 1, true, false},   {23, 0, -1, true, false},
        {25, -1, 1, true, false},  {26, -1, -1, true, false}, {27, -1, -1, true, false},
        {33, 1, 1, false, true},   {34, 1, 0, false, true},   {35, 1, -1, false, true},
        {37, 0, 1, false, true},   {38, 0, 1, false, true},   {39, 1, -1, true, true},
        {41, -1, 1, false, true},  {42, -1, 0, false, true},  {43, -1, -1, false, true},
        {49, 1, 1, true, true},    {50, 1, 0, true, true},    {51, 1, -1, true, true},
        {54, 0, 1, false, true},   {55, -1, -1, true, true},  {56, -1, -1, true, true},
        {58, -1, 0, true, true},   {59, -1, -1, true, true},
    };
    // A round cell size keeps the coordinates readable: the cell to the right of the clue cell
    // starts at x = 100.
    const int s = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        ASSERT_TRUE(isKnownArrowCode(r.code));
        const wxPoint first = firstLetterOf(wxPoint(5, 5), r.code);
        EXPECT_EQ(first, wxPoint(5 + r.dx, 5 + r.dy));
        // The two functions must be inverses. Code 18 leads from (5,5) to (6,5) and back; if they
        // disagreed, a clue would be shown in one cell and its arrow start from another.
        EXPECT_EQ(clueCellOf(first, r.code), wxPoint(5, 5));
        EXPECT_EQ(arrowCodeIsUpper(r.code), r.upper);
        const auto a = arrowShape(r.code, s);
        ASSERT_TRUE(a);
        // The tip of the head lies in the first letter's cell, in the band
        // around its letter box, and the head points the answer's way.
        const wxPoint end = a->line[a->linePoints - 1];
        // The middle point of the head is its tip. It must lie beyond the end of the line,
        // straight below it for a downward answer and straight to the right for an across one.
        const wxPoint tip = a->head[1];
        if (r.down)
            EXPECT_TRUE(tip.x == end.x && tip.y > end.y) << tip.x << "," << tip.y;
        else
            EXPECT_TRUE(tip.y == end.y && tip.x > end.x) << tip.x << "," << tip.y;
        // Shape points are relative to the clue cell's corner. Neighbouring cells share a border
        // line, hence s + 1: for code 18 the rectangle covers x from 100 to 200, both borders
        // included.
        const wxRect cell(r.dx * s, r.dy * s, s + 1, s + 1);
        wxRect box = GridLayout::letterBox(s + 1);
        box.Offset(cell.GetPosition());
        EXPECT_TRUE(cell.Contains(tip)) << tip.x << "," << tip.y;
        EXPECT_FALSE(box.Contains(tip)) << tip.x << "," << tip.y;
    }
    // Codes drawn differently share the position of their class.
    const std::pair<int, int> classes[] = {{6, 2}, {10, 9}, {12, 11}, {26, 27}, {38, 37},
                                           {54, 37}, {39, 51}, {55, 59}, {56, 59}, {-1, 255}};
    // Codes of a class agree in first letter and half, but not in the drawn line. Code 39, for
    // example, leads up and to the right from the upper half just as 51 does.
    for (auto [code, cls] : classes) EXPECT_EQ(normaliseArrowCode(code), cls) << code;
    for (int bad : {0, 4, 8, 13, 14, 15, 16, 20, 22, 24, 28, 32, 36, 40, 44, 48, 52, 53, 57, 60, 127, -2}) {
        EXPECT_FALSE(isKnownArrowCode(bad)) << bad;
        EXPECT_FALSE(arrowShape(bad, s)) << bad;
    }
    // -1 is a legal code that means a clue without an arrow, so a missing shape alone doesn't make
    // a code bad.
    EXPECT_TRUE(isKnownArrowCode(-1));
    EXPECT_FALSE(arrowShape(-1, s)) << "-1 has no arrow";
}

TEST(ScanwordArrows, NoArrowEntersTheLetterBoxOfItsFirstLetter) {
    // Every code at cell sizes from small to large, drawn as the page draws
    // it: no pixel of the arrow inside the first letter's box, and the
    // arrow still starts at its clue cell. Small cells have a band of a
    // pixel or two and still keep their letters clear.
    for (int s : {6, 8, 9, 11, 13, 15, 17, 18, 19, 20, 24, 27, 30, 33, 51, 67, 100, 150}) {
        // Goes through all the numbers below 64 and skips those without a shape, so a newly added
        // code in that range is covered without touching this test.
        for (int code = 0; code < 64; ++code) {
            const auto a = arrowShape(code, s);
            if (!a) continue;
            SCOPED_TRACE(testing::Message() << "code " << code << ", cell " << s);
            // Five cells each way with the clue in the middle one, (2,2), leave room for a first
            // letter on any side and for a stray stroke beyond it.
            wxBitmap bmp(5 * s, 5 * s, 24);
            {
                // The DC lives in its own block because the bitmap must be released from it before
                // it is converted.
                wxMemoryDC dc(bmp);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                dc.SetPen(*wxBLACK_PEN);
                dc.SetBrush(*wxBLACK_BRUSH);
                a->draw(dc, wxPoint(2 * s, 2 * s));
            }
            const wxImage img = bmp.ConvertToImage();
            const wxPoint first = firstLetterOf(wxPoint(2, 2), code);
            wxRect box = GridLayout::letterBox(s + 1);
            box.Offset(first.x * s, first.y * s);
            int inside = 0;
            // Arrows are the only thing drawn on the white bitmap, so any other colour in the box
            // belongs to the arrow. The right and bottom edges of a wxRect are inclusive.
            for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
                for (int x = box.GetLeft(); x <= box.GetRight(); ++x) inside += pixelAt(img, x, y) != 0xFFFFFF;
            EXPECT_EQ(inside, 0);
            const wxRect clue(0, 0, s + 1, s + 1);
            EXPECT_TRUE(clue.Contains(a->line[0])) << a->line[0].x << "," << a->line[0].y;
        }
    }
}

TEST(Scanword, ClueCellClicksChooseTheWordOfTheHalfUnderThePointer) {
    PuzzleIssue issue({scanwordPage()});
    TestCanvas canvas;
    auto page = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    struct Case {
        int col, row;
        bool upper;
        int entry, startX, startY;
        bool across;
    };
    const Case cases[] = {{0, 0, true, 0, 1, 0, true},  {0, 0, false, 1, 0, 1, false},
                          {4, 1, true, 2, 4, 2, false}, {4, 1, false, 2, 4, 2, false}};
    for (const Case& c : cases) {
        const wxPoint p = inCell(*page, c.col, c.row, c.upper);
        page->onMouseMove(p.x, p.y);
        EXPECT_EQ(page->hoveredSpot, c.entry);
        page->history->beginMove();
        page->handlePress(false, p.x, p.y);
        EXPECT_EQ(page->entries.current, c.entry);
        EXPECT_EQ(page->history->selStart().x, c.startX);
        EXPECT_EQ(page->history->selStart().y, c.startY);
        EXPECT_EQ(page->history->across(), c.across);
    }
    page->onMouseMove(5, 5);
    EXPECT_EQ(page->hoveredSpot, -1);
}

TEST(Scanword, TheCursorPassesOverBlockedCellsAndStopsAtClues) {
    PuzzleIssue issue({scanwordPage()});
    auto page = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 1, 1);
    page->moveCursor(1, 0);
    EXPECT_EQ(page->history->cursor().x, 3) << "(2, 1) is blocked";
    EXPECT_EQ(page->history->cursor().y, 1);

    // Left into the shared clue cell: its upper clue; up into it: the lower.
    click(*page, 1, 0);
    page->moveCursor(-1, 0);
    EXPECT_EQ(page->entries.current, 0);
    EXPECT_EQ(page->history->cursor().x, 1);
    click(*page, 0, 1);
    page->moveCursor(0, -1);
    EXPECT_EQ(page->entries.current, 1);
    EXPECT_FALSE(page->history->across());

    // Off the grid nothing changes.
    click(*page, 1, 0);
    const GridPoint before = page->history->cursor();
    page->moveCursor(0, -1);
    EXPECT_EQ(page->history->cursor(), before);

    // Tab turns the word through the cursor.
    click(*page, 1, 2);
    const bool across = page->history->across();
    page->onTab();
    EXPECT_NE(page->history->across(), across);
    EXPECT_EQ(page->history->cursor(), (GridPoint{1, 2}));
}

TEST(Scanword, WithoutACursorKeysChangeNothing) {
    PuzzleIssue issue({scanwordPage()});
    auto page = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    const auto cells = page->grid->cells;
    page->onTab();
    page->moveCursor(1, 0);
    page->moveCursor(0, -1);
    page->clearCell();
    page->typeLetter(L'я');
    EXPECT_EQ(page->history->cursor(), (GridPoint{-1, -1}));
    EXPECT_EQ(page->history->selStart(), (GridPoint{-1, -1}));
    EXPECT_EQ(page->grid->cells, cells);
}

TEST(Scanword, GivenLettersCannotBeOverwritten) {
    PuzzleIssue issue({scanwordPage()});
    auto page = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(cellLetter(*page, 3, 3), L'у') << "a fixed answer is written as given letters";
    EXPECT_EQ(cellLetter(*page, 4, 3), L'с');
    // Being given has two sources, a letter in the grid text as at (1,2) and a fixed answer as at
    // (4,3), and both protect the cell in the same way.
    EXPECT_TRUE(page->grid->isGiven(1, 2));
    EXPECT_TRUE(page->grid->isGiven(4, 3));

    click(*page, 1, 2);
    typeKey(*page, L'о');
    EXPECT_EQ(cellLetter(*page, 1, 2), L'а');
    // The third argument marks a right click, which empties a cell of the player's own letter but
    // must leave a given one.
    click(*page, 3, 3, true);
    EXPECT_EQ(cellLetter(*page, 3, 3), L'у');
    click(*page, 4, 3);
    page->clearCell();
    EXPECT_EQ(cellLetter(*page, 4, 3), L'с');

    click(*page, 0, 2);
    typeKey(*page, L'р');
    EXPECT_EQ(cellLetter(*page, 0, 2), L'р');
    click(*page, 0, 2, true);
    EXPECT_EQ(cellLetter(*page, 0, 2), L'+') << "a right click empties the player's letter";
    // The grid still holds three given letters here. Only the player's letter had counted, and it
    // has just been removed.
    EXPECT_DOUBLE_EQ(page->completionPercent(), 0.0) << "given letters are not the player's";
}

TEST(ScanwordKeyword, TheRowSpellsTheMarkedLettersAsTheyAreTyped) {
    // Stars take the marked cells in the order of their marks: the first shows (1,0), the second
    // (3,1). The hyphen between them is copied as it stands and gets no frame.
    PuzzleIssue issue({scanwordPage("*-*")});
    auto page = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    // Asks the page for the row each time, since it is derived from the grid and changes with each
    // letter typed or undone.
    auto spelled = [&] {
        wxString s;
        for (const KeywordCell& c : page->keywordRow()) s += wxUniChar(c.ch);
        return s;
    };
    EXPECT_EQ(spelled(), "+-+");
    click(*page, 1, 0);
    typeKey(*page, L'к');
    EXPECT_EQ(spelled(), L"к-+");
    click(*page, 3, 1);
    typeKey(*page, L'т');
    EXPECT_EQ(spelled(), L"к-т");
    // Takes back only the second letter, because each click opened a move of its own.
    page->history->undo();
    EXPECT_EQ(spelled(), L"к-+");
    const std::vector<KeywordCell> row = page->keywordRow();
    EXPECT_TRUE(row[0].framed);
    EXPECT_FALSE(row[1].framed);
}

TEST(ScanwordKeyword, StarsBeyondTheLastMarkStayEmptyCells) {
    // Four stars against two marks: the third and fourth have no cell to read from and must show
    // '+', without reading past the last mark.
    PuzzleIssue issue({scanwordPage("****")});
    TestCanvas canvas;
    auto page = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(page);
    click(*page, 1, 0);
    typeKey(*page, L'ж');
    const std::vector<KeywordCell> row = page->keywordRow();
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].ch, L'ж');
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(row[i].ch, L'+') << i;
        EXPECT_TRUE(row[i].framed) << i;
    }
    // Drawn as four keyword cells centred over the grid, two rows above it.
    const wxImage img = paintPage(*page, 640, 480).ConvertToImage();
    const int s = page->layout.cellSize;
    // The grid itself begins half a cell below originY, and the row stands two cells above that.
    const int top = page->layout.originY + s / 2 - 2 * s;
    for (int i = 0; i < 4; ++i) {
        // (5 - 4 + 1) / 2 = 1, so four keyword cells over five columns start at column 1. The odd
        // cell of space is left on the left side.
        const int left = page->layout.originX + s / 2 + ((5 - 4 + 1) / 2 + i) * s;
        // Probes just below the top border, where neither the frame nor a letter should matter;
        // the pixel only has to differ from the page background.
        EXPECT_NE(pixelAt(img, left + s / 2, top + 2), 0xE0E4E8u) << "keyword cell " << i;
    }
}

TEST(ScanwordArrows, ABadCodeIsToldOnceWhenThePageIsBuiltAndDrawsNoArrow) {
    // Has to exist before the page is built, as the message is given during the build.
    tumtest::RecordingPrompt prompt;
    PuzzleIssue issue({pageJson(22, {" ++", "+++"},
                                tumi::Json::array({entry(1, 0, 18, "а"), entry(0, 1, 0, "б"), entry(2, 1, -1, "в")}),
                                tumi::Json::array({tumi::Json{{"str", ""}}}))});
    TestCanvas canvas;
    auto page = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(page);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, wxString(SKNet::kBadArrowText));
    EXPECT_EQ(prompt.told[0].caption, wxString(SKNet::kBadArrowCaption));
    // Only entry 1, with code 0, is reported. Entry 2 has -1, which is a clue without an arrow and
    // no error.
    EXPECT_EQ(page->badArrows(), std::vector<int>{1});
    paintPage(*page, 640, 480);
    paintPage(*page, 800, 600);
    EXPECT_EQ(prompt.told.size(), 1u) << "painting tells nothing";

    // Built without a canvas (the solved share), the page tells nothing.
    auto quiet = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(prompt.told.size(), 1u);
}

TEST(Scanword, CluePicturesExistOnlyForACanvasAndCellsAboveThreePixels) {
    PuzzleIssue issue({scanwordPage()});
    auto hidden = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(hidden);
    for (const Entry& e : hidden->entries.items)
        EXPECT_TRUE(!e.pictureCache || e.pictureCache->pictures.empty());

    TestCanvas canvas;
    auto page = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(page);
    // Too small to show any text, so the page must not spend time on rendering clues.
    paintPage(*page, 20, 20);  // a cell of 2 pixels
    ASSERT_LE(page->layout.cellSize, 3);
    for (const Entry& e : page->entries.items)
        EXPECT_TRUE(!e.pictureCache || e.pictureCache->pictures.empty());
    paintPage(*page, 800, 600);
    for (const Entry& e : page->entries.items) {
        ASSERT_TRUE(e.pictureCache);
        // Keys 2 and 3 are the pictures at cell size, plain and highlighted; 0 and 1 are kept for
        // the enlarged clue. The width is one less than the cell, which leaves out a border line.
        for (int key : {2, 3}) EXPECT_EQ(e.pictureCache->pictures.count(key), 1u) << key;
        // The reference size is built only for a clue shown enlarged.
        for (int key : {0, 1}) EXPECT_EQ(e.pictureCache->pictures.count(key), 0u) << key;
        EXPECT_EQ(e.pictureCache->pictures.at(2).GetWidth(), page->layout.cellSize - 1);
    }
    // Hovering asks for the enlarged clue, and only then is key 0 filled. Its width of 199 follows
    // the same rule, for a reference cell of 200.
    page->hoveredSpot = 1;
    paintPage(*page, 800, 600);
    EXPECT_EQ(page->entries.items[1].pictureCache->pictures.count(0), 1u);
    EXPECT_EQ(page->entries.items[1].pictureCache->pictures.at(0).GetWidth(), 199);
}

TEST(Scanword, CluePicturesFollowTheClueCellsNotTheEntryCount) {
    // More clues than cells: no scanword (3000 clues once took 23 s to show).
    {
        tumi::Json entries = tumi::Json::array();
        for (int i = 0; i < 21; ++i) entries.push_back(entry(1, 0, 18, "Лишняя"));
        PuzzleIssue issue({pageJson(22, {" +++-", "++-+ ", "+а+++", "++ ++"}, entries,
                                    tumi::Json::array({tumi::Json{{"str", ""}}}))});
        EXPECT_FALSE(issue.build<SKNet>(nullptr));
        entries.erase(entries.begin());
        PuzzleIssue fits({pageJson(22, {" +++-", "++-+ ", "+а+++", "++ ++"}, entries,
                                   tumi::Json::array({tumi::Json{{"str", ""}}}))});
        EXPECT_TRUE(fits.build<SKNet>(nullptr));
    }
    // As many clues as cells, all of them in one clue cell or in cells that
    // are no clue cells: only the two clues a cell can show get pictures.
    tumi::Json entries = tumi::Json::array();
    // (Texts of their own: the same text in the same half is rendered once.)
    for (int i = 0; i < 18; ++i) entries.push_back(entry(1, 0, 18, "Та же " + std::to_string(i)));
    entries.push_back(entry(2, 0, 18, "Буква"));  // its clue cell (1,0) holds a letter
    entries.push_back(entry(9, 9, 18, "Вне"));    // off the grid
    PuzzleIssue issue({pageJson(22, {" +++-", "++-+ ", "+а+++", "++ ++"}, entries,
                                tumi::Json::array({tumi::Json{{"str", ""}}}))});
    TestCanvas canvas;
    clearCluePictures();  // none kept from another test
    auto page = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    int shown = 0;
    for (int i = 0; i < page->entries.count(); ++i) shown += page->clueIsShown(i) ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(page->clueIsShown(0));
    EXPECT_TRUE(page->clueIsShown(1));
    EXPECT_EQ(page->cluePicturesRendered(), 4u);  // two clues, plain and highlighted
    // Showing clues enlarged one after another keeps few large pictures.
    for (int i = 0; i < page->entries.count(); ++i) {
        page->hoveredSpot = i;
        paintPage(*page, 800, 600);
    }
    EXPECT_LE(page->cluePicturesRendered(), 4u + 2u);
    // A new cell size renders the same clues again, no more.
    paintPage(*page, 1000, 800);
    EXPECT_LE(page->cluePicturesRendered(), 4u + 2u + 4u);
}

// The clue pictures are kept for the process: the page built again (a visit)
// and a cell size it had before render no clue, and show the same pixels.
TEST(Scanword, AVisitAndAFormerCellSizeRenderNoClueAgain) {
    tumi::Json entries = tumi::Json::array({entry(1, 0, 18, "Кеплер\nзвездочёт"), entry(3, 3, 18, "Угол")});
    PuzzleIssue issue({pageJson(22, {" +++-", "++-+ ", "+а+++", "++ ++"}, entries,
                                tumi::Json::array({tumi::Json{{"str", ""}}}))});
    TestCanvas canvas;
    clearCluePictures();
    auto first = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(first);
    first->hoveredSpot = 0;  // its enlarged clue too
    const wxImage before = paintPage(*first, 800, 600).ConvertToImage();
    EXPECT_GT(first->cluePicturesRendered(), 0u);
    first.reset();

    auto again = issue.build<SKNet>(canvas.window());
    ASSERT_TRUE(again);
    again->hoveredSpot = 0;
    const wxImage after = paintPage(*again, 800, 600).ConvertToImage();
    EXPECT_EQ(again->cluePicturesRendered(), 0u);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_TRUE(std::equal(before.GetData(), before.GetData() + size_t(before.GetWidth()) * before.GetHeight() * 3,
                           after.GetData()));

    const int cell = again->layout.cellSize;
    paintPage(*again, 1000, 800);
    ASSERT_NE(again->layout.cellSize, cell);
    const size_t resized = again->cluePicturesRendered();
    EXPECT_GT(resized, 0u);  // a new cell size renders its pictures once
    paintPage(*again, 800, 600);
    EXPECT_EQ(again->cluePicturesRendered(), resized);
}

TEST(ScanwordPrint, BothCluesOfASharedCellArePrinted) {
    PuzzleIssue issue({scanwordPage()});
    auto page = issue.build<SKNet>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<wxBitmap> pictures = page->printPage(2480, 3508, 300, 100);
    ASSERT_EQ(pictures.size(), 1u);
    const wxImage img = pictures[0].ConvertToImage();
    const int a = tumNet::maxPrintCell(300);  // a small scanword fills the sheet up to the largest cell
    EXPECT_EQ(img.GetWidth(), a * 6);
    // Dark text pixels in the upper and in the lower part of clue cell (0, 0).
    auto darkIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = a / 2 + 6; x < a / 2 + a - 6; ++x)
                if (img.GetRed(x, y) < 100) ++n;
        return n;
    };
    const int top = a / 2;
    EXPECT_GT(darkIn(top + 6, top + a / 2 - 6), 20) << "upper clue";
    EXPECT_GT(darkIn(top + a / 2 + 6, top + a - 6), 20) << "lower clue";
}

TEST(ClueText, SqueezedRowsKeepTheirEndsAndFlatColours) {
    // A flat row stays flat; the ends of a row survive the squeeze.
    std::vector<uint8_t> row;
    // Three bytes a pixel, so ten equal pixels make 30 bytes, and seven target pixels make 21.
    for (int i = 0; i < 10; ++i) row.insert(row.end(), {200, 100, 50});
    std::vector<uint8_t> out = ClueTextRenderer::squeezeRow(row.data(), 10, 7);
    ASSERT_EQ(out.size(), 21u);
    for (size_t i = 0; i < out.size(); i += 3) EXPECT_EQ(out[i], 200) << i;
    // Byte 27 is the red of the tenth pixel. It must come out unmixed in byte 18, the red of the
    // seventh and last target pixel.
    row[27] = 0;  // a dark last pixel stays the last target pixel
    out = ClueTextRenderer::squeezeRow(row.data(), 10, 7);
    EXPECT_EQ(out[18], 0);
    EXPECT_EQ(out[0], 200);

    // Blank lines and a trailing line break don't count as lines, so they can't push a clue into a
    // larger class.
    EXPECT_EQ(ClueTextRenderer::lines(L"а\n\nб\n").size(), 2u);
    EXPECT_EQ(ClueTextRenderer::pointSize(200, 96), 29);
    EXPECT_EQ(ClueTextRenderer::pointSize(200, 0), 29) << "an unreadable resolution counts as 96";

    ClueTextRenderer r;
    // One word without a space can't be wrapped, so it has to be squeezed to fit: 95% of 60 is 57.
    const wxBitmap& wide = r.render(L"оченьдлинноесловобезпробелов", 60, *wxBLACK, wxNullColour, false);
    EXPECT_EQ(wide.GetWidth(), 57) << "squeezed to 95%";
    // Even a width of one pixel has to give a valid picture, not one of width zero.
    EXPECT_EQ(r.render(L"а\nб", 1, *wxBLACK, wxNullColour, false).GetWidth(), 1);
}

// A clue fitted into its area: the picture is the area, the text dark and
// clear of the area's edges, as large as the area allows (growing with a
// larger cell up to the largest size asked for), and a word too long for
// the area is narrowed rather than cut.
TEST(ClueText, FittedTextTakesItsAreaAndGrowsWithTheCell) {
    struct Ink {
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
        int height() const { return bottom - top + 1; }
    };
    auto inkOf = [](const wxBitmap& picture) {
        const wxImage image = picture.ConvertToImage();
        Ink ink;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 128) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    };
    int before = 0;
    for (int cell : {40, 56, 80, 120}) {
        const wxSize area(cell - 1, cell - 1);
        const wxBitmap p = ClueTextRenderer::fitted(L"Здание\nсо сценой", area, *wxBLACK, *wxWHITE, 11,
                                                   std::clamp(cell * 3 / 10, 11, 22));
        ASSERT_EQ(p.GetSize(), area) << cell;
        const Ink ink = inkOf(p);
        ASSERT_GE(ink.right, 0) << "the text is drawn, in a dark ink";
        EXPECT_GT(ink.left, 0) << cell;
        EXPECT_LT(ink.right, area.x - 1) << cell;
        EXPECT_GE(ink.top, 0);
        EXPECT_LT(ink.bottom, area.y) << cell;
        // Two lines of at least 11 pixels: their ink is well over one size.
        EXPECT_GE(ink.height(), 16) << cell;
        // (The face may change with the room, and its ink a few pixels.)
        EXPECT_GE(ink.height() + 3, before) << "a larger cell never shrinks its text";
        before = ink.height();
    }
    const wxBitmap largest = ClueTextRenderer::fitted(L"Монах", wxSize(399, 399), *wxBLACK, *wxWHITE, 11, 22);
    EXPECT_LE(inkOf(largest).height(), 22) << "at most the largest size";

    const wxSize half(55, 27);
    const wxBitmap squeezed =
        ClueTextRenderer::fitted(L"Перечередованиеперечередование", half, *wxBLACK, *wxWHITE, 11, 16);
    ASSERT_EQ(squeezed.GetSize(), half);
    const Ink ink = inkOf(squeezed);
    EXPECT_GT(ink.left, 0) << "a long word is narrowed to the area, not cut";
    EXPECT_LT(ink.right, half.x - 1);
}

// The keyword row stands right of the grid where the window is wide enough
// for that to give larger cells than two rows above it, and above it in a
// narrow window; it and the enlarged clue then lie in the window, beside
// the grid and over none of its cells.
TEST(Scanword, TheKeywordRowTakesThePlaceThatGivesTheLargerCells) {
    tumtest::RecordingPrompt prompt;
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    struct Case {
        int width, height;
        KeywordPlace place;
    };
    for (const Case& c : {Case{1280, 1024, KeywordPlace::Right}, Case{1920, 1080, KeywordPlace::Right},
                          Case{700, 1024, KeywordPlace::Above}, Case{800, 600, KeywordPlace::Right}}) {
        TestCanvas canvas(c.width, c.height);
        std::unique_ptr<tumNet> built(issue.buildPage(canvas.window(), 2));
        auto* page = dynamic_cast<SKNet*>(built.get());
        ASSERT_TRUE(page);
        paintPage(*page, c.width, c.height);
        EXPECT_EQ(page->keywordPlace, c.place) << c.width << "x" << c.height;
        const int s = page->layout.cellSize, cols = page->grid->width, rows = page->grid->height;
        const int n = int(page->keywordRow().size());
        const int above = std::min(c.width / (cols + 1), c.height / (rows + 3));
        EXPECT_EQ(s, std::max(above, std::min(c.width / (cols + n + 2), c.height / (rows + 1))))
            << "the larger of the two cell sizes";
        const wxRect grid(page->layout.cellPixel(0, 0), wxSize(cols * s + 1, rows * s + 1));
        const wxRect window(0, 0, c.width, c.height);
        EXPECT_TRUE(window.Contains(grid));
        ShownPieces pieces;
        page->addShownPieces(pieces);
        // The keyword row's cells follow the clue cells' pieces.
        for (size_t k = page->spots.size(); k < page->spots.size() + size_t(n); ++k) {
            EXPECT_TRUE(window.Contains(pieces[k].area)) << k;
            EXPECT_FALSE(grid.Intersects(wxRect(pieces[k].area).Deflate(1))) << k;
        }
        page->makeEntryCurrent(0);
        const wxRect enlarged = page->enlargedClueArea(0);
        EXPECT_TRUE(window.Contains(enlarged)) << c.width << "x" << c.height;
        if (c.place == KeywordPlace::Right) {
            EXPECT_FALSE(grid.Intersects(enlarged)) << c.width << "x" << c.height;
        }
    }
}
