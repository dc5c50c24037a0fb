// Word snakes in letter squares (ZSNet, type 21), built through the real
// factory and history and played with the mouse as the canvas sends it.
#include "PiecePages.h"
#include "PuzzleFixture.h"

#include "engine/GridLayout.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/ZSNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// dir is 1 for an across word and 0 for a down word; a nonzero fixed makes the word a given one.
tumi::Json entry(int x, int y, int dir, const std::string& answer, const std::string& text, int fixed = 0) {
    return {{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", answer}, {"text", text}};
}

// Square A (across at (0,0)):   б в г д     "лампа": 4 5 6 10 11
//                               л а м е     middle "амоп"
//                               ж о п а
//                               з и к р
// Square B (down at (2,0)):     м о в к     "мост": 0 1 5 6
//                               л с т н     middle "стие"
//                               р и е ш
//                               у ф х ц
const char* const kSquareA = "бвгдламежопазикр";
const char* const kSquareB = "мовклстнриешуфхц";

// The two slots share cell (2,0): the third letter of "лампа" and the first of "мост" are both
// "м", so the answers agree there. With fixedB 1, "мост" stands in the grid from the start.
tumi::Json snakePage(int fixedB = 0) {
    return pageJson(21, {"+++++", "--+--", "--+--", "--+--"},
                    tumi::Json::array({entry(0, 0, 1, "лампа", kSquareA), entry(2, 0, 0, "мост", kSquareB, fixedB)}));
}

using Built = PiecePage<ZSNet>;

Built build(const tumi::Json& json) { return Built(json); }

// Opens a move group before the click, so whatever the click records belongs to a group of its
// own.
void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

// A press on the first entry the panel shows.
void panelClick(tumNet& page, bool right = false) {
    // The tests click a slot before they call this helper, so the press picks from the panel as it
    // stands for that slot.
    page.history->beginMove();
    page.handlePress(right, page.layout.panelX() + 20, page.layout.panelTop() + GridLayout::kTabsHeight + 10);
}

// Cells are numbered row by row, 0 to 15, four to a row. piecePosition gives a cell's top left
// corner, and half a cell each way leads to its centre.
wxPoint cellCentre(ZSNet& page, int k) {
    return page.piecePosition(k, false) + wxPoint(page.layout.cellSize / 2, page.layout.cellSize / 2);
}

// A snake traced from the first cell over `cells` and let go on the last.
void trace(ZSNet& page, const std::vector<int>& cells) {
    const wxPoint start = cellCentre(page, cells.front());
    // The press, the moves and the release share this one group, so a single undo takes an entered
    // word out again.
    page.history->beginMove();
    page.handlePress(false, start.x, start.y);
    // The loop starts with the pressed cell itself; moving over the first cell leaves the path as
    // it is.
    for (int k : cells) {
        const wxPoint at = cellCentre(page, k);
        page.onMouseMove(at.x, at.y);
    }
    const wxPoint end = cellCentre(page, cells.back());
    page.onMouseUp(end.x, end.y);
}

// Reads the across slot with "+" for an empty cell, so with only "мост" entered the result is
// "++м++".
wxString row0(const tumNet& page) {
    wxString s;
    for (int x = 0; x < page.grid->width; ++x) s += cellLetter(page, x, 0);
    return s;
}

wxString column2(const tumNet& page) {
    wxString s;
    for (int y = 0; y < page.grid->height; ++y) s += cellLetter(page, 2, y);
    return s;
}

// Counts up to history position, so moves that were undone and wait for a redo are left out.
int recordsOf(const tumDo& h, uint8_t code) {
    int n = 0;
    for (size_t i = 0; i < h.position; ++i) n += h.moves[i].code == code;
    return n;
}

}  // namespace

TEST(Snakes, LoadingFindsEachSnakeAndHidesTheMiddles) {
    Built b = build(snakePage());
    ASSERT_TRUE(b.page);
    ZSNet& p = *b.page;
    ASSERT_EQ(p.pieces.size(), 2u);
    // An untraced snake keeps just the first cell of its answer: "л" is cell 4 of square A, "м" is
    // cell 0 of square B.
    EXPECT_EQ(p.pieces[0].path, std::vector<int>{4});
    EXPECT_EQ(p.pieces[1].path, std::vector<int>{0});
    // The inner cells 5, 6, 9 and 10 read "+" until the middle is chosen. Their letters, taken row
    // by row, make the entry's text "амоп".
    EXPECT_EQ(p.pieces[0].square, wxString::FromUTF8("бвгдл++еж++азикр"));
    EXPECT_EQ(p.entries.items[0].text, wxString(L"амоп"));
    EXPECT_EQ(p.entries.items[1].text, wxString(L"стие"));
    // The page data starts the words at (0,0) and (2,0), yet an entry that is not placed has x at
    // -1; it takes the slot's start when its snake is entered.
    for (const Entry& e : p.entries.items) {
        EXPECT_EQ(e.placed, 0);
        EXPECT_EQ(e.x, -1);
    }
    EXPECT_EQ(row0(p), wxString(L"+++++"));
    EXPECT_EQ(p.currentPiece, -1);
}

TEST(Snakes, ASquareShorterThanSixteenLettersIsRefusedAndAWordNotInItIsHarmless) {
    struct Case {
        std::string text, answer;
        bool loads;
    };
    const Case cases[] = {
        {"бвгдламежопазик", "лампа", false},   // 15 letters
        {"", "", false},
        {"бвгдламежопазикр", "слон", true},    // no path: the square cannot be traced
        {"бвгдламежопазикр", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.answer);
        Built b = build(pageJson(21, {"+++++"}, tumi::Json::array({entry(0, 0, 1, c.answer, c.text)})));
        ASSERT_EQ(bool(b.page), c.loads);
        if (!b.page) continue;
        ZSNet& p = *b.page;
        // Neither "слон", whose "с" is not in the square, nor an empty answer gives a first cell,
        // so the path stays empty and the trace below has nothing to pick up.
        EXPECT_TRUE(p.pieces[0].path.empty());
        click(p, 1, 0);
        EXPECT_EQ(p.currentPiece, 0);
        panelClick(p);
        trace(p, {4, 5, 6, 10, 11});
        EXPECT_EQ(p.entries.items[0].placed, 0);
        // Painting must also cope with a piece whose path has no cells.
        paintPage(p, 1280, 1024);
        EXPECT_EQ(row0(p), wxString(L"+++++"));
    }
}

TEST(Snakes, DraggingExtendsAndShortensTheSnake) {
    Built b = build(snakePage());
    ZSNet& p = *b.page;
    click(p, 1, 0);
    ASSERT_EQ(p.currentPiece, 0);
    panelClick(p);
    ASSERT_EQ(p.entries.current, 0);
    EXPECT_EQ(p.pieces[0].square, wxString::FromUTF8("бвгдламежопазикр")) << "the chosen middle fills the square";

    const auto move = [&](int k) {
        const wxPoint at = cellCentre(p, k);
        p.onMouseMove(at.x, at.y);
    };
    // A press elsewhere than the snake's first cell picks nothing up.
    const wxPoint other = cellCentre(p, 5);
    p.history->beginMove();
    p.handlePress(false, other.x, other.y);
    EXPECT_FALSE(p.dragging());

    const wxPoint start = cellCentre(p, 4);
    p.history->beginMove();
    p.handlePress(false, start.x, start.y);
    ASSERT_TRUE(p.dragging());
    // From 4 the mouse goes right to 5 and 6, then down to 10; each step enters a cell that shares
    // a side with the end of the snake.
    for (int k : {5, 6, 10}) move(k);
    EXPECT_EQ(p.pieces[0].path, (std::vector<int>{4, 5, 6, 10}));
    // Cell 15 (column 3, row 3) touches cell 10 (column 2, row 2) at a corner, which does not
    // count as next to it.
    move(15);  // not next to the end
    EXPECT_EQ(p.pieces[0].path, (std::vector<int>{4, 5, 6, 10}));
    // Going back to a cell already in the path cuts off what follows it: 4 5 6 10 becomes 4 5.
    move(5);  // back over the snake
    EXPECT_EQ(p.pieces[0].path, (std::vector<int>{4, 5}));
    move(4);
    EXPECT_EQ(p.pieces[0].path, (std::vector<int>{4}));
    p.onMouseUp(start.x, start.y);
    EXPECT_FALSE(p.dragging());
    // Markers aside, the history holds entry selections and nothing else. The full size of moves
    // can be compared with recordsOf because nothing has been undone here.
    EXPECT_EQ(p.history->moves.size() - size_t(recordsOf(*p.history, MOVE_MARKER)),
              size_t(recordsOf(*p.history, MOVE_SELECT_ENTRY)))
        << "following the mouse records nothing";

    // Off the square the snake waits; let go there, nothing is entered.
    p.history->beginMove();
    p.handlePress(false, start.x, start.y);
    // These five cells spell "лампа" and fit the slot, so the place of the release is what refuses
    // the word below.
    for (int k : {5, 6, 10, 11}) move(k);
    const wxPoint outside = p.dragArea().GetTopLeft() - wxPoint(30, 30);
    p.onMouseMove(outside.x, outside.y);
    EXPECT_EQ(p.pieces[0].path, (std::vector<int>{4, 5, 6, 10, 11}));
    p.onMouseUp(outside.x, outside.y);
    EXPECT_EQ(recordsOf(*p.history, MOVE_PLACE), 0);
    EXPECT_EQ(p.pieces[0].path, std::vector<int>{4});
    EXPECT_EQ(row0(p), wxString(L"+++++"));
}

TEST(Snakes, ASnakeIsEnteredOnlyAtTheSlotsLengthAndWhereTheGridAgrees) {
    struct Case {
        const char* name;
        bool downFirst;
        std::vector<int> cells;
        const wchar_t* row;
    };
    // The slot has five cells. The path 4 5 9 10 11 spells "лаопа": its third letter "о" clashes
    // with the "м" of "мост", but on an empty grid it is entered although it is not the answer.
    // Agreement with the grid decides, not the answer.
    const Case cases[] = {
        {"one short", false, {4, 5, 6, 10}, L"+++++"},
        {"one long", false, {4, 5, 6, 10, 11, 7}, L"+++++"},
        {"clashes with м", true, {4, 5, 9, 10, 11}, L"++м++"},
        {"fits empty cells", false, {4, 5, 9, 10, 11}, L"лаопа"},
        {"fits the crossing", true, {4, 5, 6, 10, 11}, L"лампа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b = build(snakePage());
        ZSNet& p = *b.page;
        if (c.downFirst) {
            click(p, 2, 1);
            ASSERT_EQ(p.currentPiece, 1);
            panelClick(p);
            trace(p, {0, 1, 5, 6});
            ASSERT_EQ(column2(p), wxString(L"мост"));
        }
        click(p, 1, 0);
        ASSERT_EQ(p.currentPiece, 0);
        panelClick(p);
        trace(p, c.cells);
        // A word was entered if the expected row differs from what stood there before the trace:
        // "++м++" after "мост", else five empty cells.
        const bool entered = wxString(c.row) != (c.downFirst ? L"++м++" : L"+++++");
        EXPECT_EQ(row0(p), wxString(c.row));
        EXPECT_EQ(p.entries.items[0].placed, entered ? 1 : 0);
        EXPECT_EQ(p.entries.items[0].mark, entered ? 1 : 0) << "an entered middle is marked (dimmed in the panel)";
        if (!entered) {
            EXPECT_EQ(p.pieces[0].path, std::vector<int>{4}) << "a refused snake goes back to its first cell";
        } else {
            EXPECT_EQ(p.entries.items[0].x, 0);
            EXPECT_EQ(p.entries.current, -1);
            // After the rebuild the page is reached through b.page, not through the reference p
            // taken before it. The entered word and its mark must both survive.
            b.rebuild();
            EXPECT_EQ(row0(*b.page), wxString(c.row));
            EXPECT_EQ(b.page->entries.items[0].mark, 1);
        }
    }
}

TEST(Snakes, UndoRightClicksAndThePanelTakeAnEnteredWordOut) {
    enum How { Undo, GridRight, PanelRight };
    for (How how : {Undo, GridRight, PanelRight}) {
        SCOPED_TRACE(int(how));
        Built b = build(snakePage());
        ZSNet* p = b.page.get();
        click(*p, 1, 0);
        panelClick(*p);
        trace(*p, {4, 5, 6, 10, 11});
        ASSERT_EQ(row0(*p), wxString(L"лампа"));
        if (how == Undo) {
            // Undo works on the history; syncFromHistory then brings the page in line with it, so
            // the two calls go together, and likewise for redo.
            p->history->undo();
            p->syncFromHistory();
        } else if (how == GridRight) {
            click(*p, 3, 0, true);
        } else {
            // The left click selects the slot and makes its placed entry current; the right press
            // in the panel then takes that entry out.
            click(*p, 3, 0);
            ASSERT_EQ(p->entries.current, 0);
            panelClick(*p, true);
        }
        EXPECT_EQ(row0(*p), wxString(L"+++++")) << "the snake is no longer in the grid";
        EXPECT_EQ(p->entries.items[0].placed, 0);
        EXPECT_EQ(p->entries.items[0].mark, 0);
        EXPECT_FALSE(p->pieces[0].entered);
        EXPECT_EQ(p->pieces[0].path, std::vector<int>{4});
        // After an undo this brings "лампа" back. After a right click the removal is the latest
        // move, so there is nothing to redo and the row stays empty.
        p->history->redo();
        p->syncFromHistory();
        if (how != Undo) {
            p->history->undo();
            p->syncFromHistory();
            EXPECT_EQ(row0(*p), wxString(L"лампа")) << "undo puts it back";
            p->history->redo();
            p->syncFromHistory();
            EXPECT_EQ(row0(*p), wxString(L"+++++"));
        } else {
            EXPECT_EQ(row0(*p), wxString(L"лампа"));
        }
        // The row is "лампа" in the undo case and empty in the other two; a rebuilt page must show
        // the same.
        const wxString expected = row0(*p);
        b.rebuild();
        EXPECT_EQ(row0(*b.page), expected);
    }
}

TEST(Snakes, AGivenOrPlacedMiddleIsNeverTracedAgain) {
    Built b = build(snakePage(1));
    ZSNet& p = *b.page;
    EXPECT_EQ(column2(p), wxString(L"мост")) << "the given snake is in the grid";
    EXPECT_TRUE(p.grid->isGiven(2, 0));
    EXPECT_EQ(p.entries.items[1].mark, 1);
    click(p, 2, 1);
    ASSERT_EQ(p.currentPiece, 1);
    EXPECT_EQ(p.entries.current, 1) << "the given entry at the slot becomes current";
    const wxPoint start = cellCentre(p, 0);
    p.history->beginMove();
    // Cell 0 is where the snake of "мост" starts, so the press is refused because the word is
    // given, not because it missed the first cell.
    p.handlePress(false, start.x, start.y);
    EXPECT_FALSE(p.dragging());
    click(p, 2, 2, true);
    EXPECT_EQ(column2(p), wxString(L"мост")) << "a right click on a given word changes nothing";
    EXPECT_EQ(recordsOf(*p.history, MOVE_UNPLACE), 0);

    // A placed middle picked for another slot cannot be traced there.
    click(p, 1, 0);
    panelClick(p);
    // The given "м" at (2,0) is also the third letter of "лампа", so the snake agrees with the
    // grid and is entered.
    trace(p, {4, 5, 6, 10, 11});
    ASSERT_EQ(p.entries.items[0].placed, 1);
    click(p, 2, 1);
    p.history->beginMove();
    // The down slot is selected at this point. Choosing the placed entry 0 moves the selection
    // back to the across slot, so that middle does not become current beside another slot.
    p.makeEntryCurrent(0);
    EXPECT_EQ(p.currentPiece, 0) << "selecting a placed middle selects its slot";
}

TEST(Snakes, TheTracedSnakeIsAWideTranslucentBandOverItsLetters) {
    Built b = build(snakePage());
    ZSNet& p = *b.page;
    click(p, 1, 0);
    panelClick(p);
    ASSERT_EQ(p.entries.current, 0);
    const wxPoint start = cellCentre(p, 4);
    p.history->beginMove();
    p.handlePress(false, start.x, start.y);
    // The button is not released, so the page is painted in the middle of a trace, with the path
    // at 4 5 6 10.
    for (int k : {5, 6, 10}) {
        const wxPoint at = cellCentre(p, k);
        p.onMouseMove(at.x, at.y);
    }
    ASSERT_EQ(p.pieces[0].path, (std::vector<int>{4, 5, 6, 10}));
    const wxImage img = paintPage(p, 1280, 1024).ConvertToImage();
    const int c = p.layout.cellSize;
    // Greys, black and white have equal red and green, so they do not count; a pixel needs more
    // than 40 of extra red.
    auto reddish = [&](int x, int y) { return img.GetRed(x, y) > img.GetGreen(x, y) + 40; };
    // Across the line between cells 4 and 5 (and 6 and 10): the band is a
    // good part of a cell wide.
    const wxPoint across = p.piecePosition(5, false) + wxPoint(1, 0);
    // The band runs sideways from cell 4 to cell 5, so the reddish pixels counted down one column
    // give its width. With cells of 40 pixels at least 10 are needed.
    int wide = 0;
    for (int y = across.y; y < across.y + c; ++y) wide += reddish(across.x, y);
    EXPECT_GE(wide, c / 4) << "band across a vertical cell line";
    const wxPoint down = p.piecePosition(10, false) + wxPoint(0, 1);
    // Between cells 6 and 10 the band runs downwards, so here the count goes along a row.
    int high = 0;
    for (int x = down.x; x < down.x + c; ++x) high += reddish(x, down.y);
    EXPECT_GE(high, c / 4) << "band across a horizontal cell line";
    // The letter under the band still shows: in the middle of cell 5 its
    // ink is darker than the band over the cell's background.
    const wxPoint middle = cellCentre(p, 5);
    // Starts at the sum for pure white, 765, and drops to the darkest pixel in a window half a
    // cell wide. The limit of 450 means an average below 150 a channel.
    int darkest = 3 * 255;
    for (int y = middle.y - c / 4; y < middle.y + c / 4; ++y)
        for (int x = middle.x - c / 4; x < middle.x + c / 4; ++x)
            darkest = std::min(darkest, img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y));
    EXPECT_LT(darkest, 3 * 150) << "the letter reads through the band";
    // Off the snake no band.
    const wxPoint off = cellCentre(p, 0);
    EXPECT_FALSE(reddish(off.x, off.y));
}
