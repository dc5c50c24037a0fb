// The behaviour switches that page types set, on the engine's test page:
// lines as entries, the cursor following the mouse, padded and editable
// answers in the word strip, and how the selection is drawn.
#include "TestPage.h"

#include "issue/tumDo.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

// Works on the page directly, without a session: each test calls build() with the switches it
// needs and reads the selection back from the page's history.
class Switches : public ::testing::Test {
protected:
    void TearDown() override { TestPage::setUp = nullptr; }

    // The returned reference is good until the next build(), which replaces both the issue and the
    // page. An empty setUp is allowed and leaves the page with its default switches.
    TestPage& build(const std::vector<std::string>& rows, std::function<void(TestPage&)> setUp,
                    const tumi::Json& entries = tumi::Json::array()) {
        TestPage::setUp = std::move(setUp);
        issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson(rows, entries)});
        page_ = issue_->build(canvas_.window());
        EXPECT_TRUE(page_);
        return *page_;
    }
    GridPoint sel() const { return page_->history->selStart(); }
    GridPoint cur() const { return page_->history->cursor(); }

    TestCanvas canvas_{800, 600};
    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestPage> page_;
};

// Used as EXPECT_TRUE(a == b): gtest's EXPECT_EQ templates would not find an operator that is
// local to this unnamed namespace.
bool operator==(GridPoint a, wxPoint b) { return a.x == b.x && a.y == b.y; }

// Packs the colour as 0xRRGGBB, so red 255, green 128 and blue 0 give 0xFF8000 and two colours
// compare as one number.
unsigned pixel(const wxImage& img, wxPoint p) {
    return (unsigned(img.GetRed(p.x, p.y)) << 16) | (unsigned(img.GetGreen(p.x, p.y)) << 8) | img.GetBlue(p.x, p.y);
}

// The colour in the middle of a cell as painted.
unsigned middleOf(const wxImage& img, const tumNet& page, int col, int row) {
    return pixel(img, page.layout.geometry().cellCentre(col, row));
}

// The colour in the middle of the cell picture of a style.
unsigned middleOfStyle(const tumNet& page, CellStyle style) {
    const int s = page.layout.cellSize;
    return pixel(page.layout.cellPicture(style).ConvertToImage(), {s / 2, s / 2});
}

// 6 x 2:  ++++++   across lines: (0,0) 3 and (3,0) 3 letters, (0,1) 2 letters
//         ++ +++   down: column 5, 2 letters
TEST_F(Switches, SelectWordAtCellSelectsTheLineAndTheEntryHoldingTheCell) {
    TestPage& p = build({"++++++", "++ +++"}, nullptr, tumi::Json::parse(R"([
        {"x": 0, "y": 0, "answer": "+++", "text": "1"}, {"x": 3, "y": 0, "answer": "+++", "text": "2"},
        {"x": 0, "y": 1, "answer": "++", "text": "3"}, {"x": 5, "y": 0, "dir": 0, "answer": "++", "text": "4"}])"));
    const struct {
        bool across;
        wxPoint cell;
        // Index into the page's entries, or -1 when the cell belongs to none.
        int current;
        wxPoint start;  // of the selection
    } cases[] = {
        {true, {4, 0}, 1, {0, 0}},  // the second entry of the first line
        {true, {0, 0}, 0, {0, 0}},
        {true, {1, 1}, 2, {0, 1}},
        {false, {5, 1}, 3, {5, 0}},  // down: the column from its top
        {true, {2, 1}, -1, {5, 0}},  // a block: no current entry (the selection stays)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        // Only the direction changes here; start and cursor are passed back as they were, because
        // the last case checks that the selection stays.
        p.history->setSelection(p.history->selStart(), p.history->cursor(), c.across);
        p.selected.clear();
        p.selectWordAtCell(c.cell.x, c.cell.y);
        EXPECT_EQ(p.entries.current, c.current);
        EXPECT_TRUE(sel() == c.start);
        if (c.current >= 0) {
            EXPECT_TRUE(cur() == c.cell);
            EXPECT_EQ(p.history->across() != 0, c.across);
            // The list was emptied before the call, so this also proves that the entry was
            // reported once and not twice.
            EXPECT_EQ(p.selected, std::vector<int>{c.current});
        }
    }
}

TEST_F(Switches, TheCursorFollowsTheMouseOnlyWithHoverCursor) {
    for (bool hover : {false, true}) {
        SCOPED_TRACE(hover);
        TestPage& p = build({"+++ +", "+ + +", "+++++"}, [hover](TestPage& t) { t.switches().hoverCursor = hover; });
        const wxPoint before = p.layout.geometry().cellCentre(2, 2);
        // The same call with the same page moves the cursor only after paintPage() has run, so a
        // missing paint would make the hover checks below meaningless.
        p.onMouseMove(before.x, before.y);  // nothing drawn yet: no grid picture
        EXPECT_TRUE(cur() == wxPoint(-1, -1));
        paintPage(p, 800, 600);
        const GridGeometry cells = p.layout.geometry();
        const wxPoint over = cells.cellCentre(4, 2);
        p.onMouseMove(over.x, over.y);
        if (!hover) {
            EXPECT_TRUE(cur() == wxPoint(-1, -1));
            EXPECT_TRUE(sel() == wxPoint(-1, -1));
            continue;
        }
        EXPECT_TRUE(cur() == wxPoint(4, 2));
        // Cell (4, 2) lies in a row of five cells, so the selection runs across and starts at
        // column 0.
        EXPECT_TRUE(sel() == wxPoint(0, 2));
        p.onMouseMove(over.x + 3, over.y - 2);  // the same cell: the direction stays
        EXPECT_EQ(p.history->across(), 1);
        // In the top row "+++ +" the cell (4, 0) stands alone after the blank, so there is no line
        // across. Column 4 has three cells, and the selection turns down and starts at the cell
        // itself.
        const wxPoint down = cells.cellCentre(4, 0);
        p.onMouseMove(down.x, down.y);
        EXPECT_TRUE(cur() == wxPoint(4, 0));
        EXPECT_TRUE(sel() == wxPoint(4, 0));
        EXPECT_EQ(p.history->across(), 0);
        const wxPoint block = cells.cellCentre(3, 0);
        p.onMouseMove(block.x, block.y);  // off the letters: no selection
        EXPECT_TRUE(sel() == wxPoint(-1, -1));
        p.onMouseMove(cells.originX + 1, cells.originY + 1);  // the frame around the cells
        EXPECT_TRUE(sel() == wxPoint(-1, -1));
    }
}

TEST_F(Switches, APaddedAnswerGrowsAsItIsTypedAndShrinksAsItIsCleared) {
    const tumi::Json entry = tumi::Json::parse(R"([{"x": 0, "y": 0, "answer": "+", "text": "слово"}])");
    for (bool padded : {false, true}) {
        SCOPED_TRACE(padded);
        TestPage& p = build({"+++"}, [padded](TestPage& t) {
            t.switches().wordStrip = true;
            t.entries.answerPadded = padded;
        }, entry);
        // Entries count as placed by default, and the strip shows nothing for a placed answer
        // unless editPlacedAnswers is set.
        p.entries.items[0].placed = 0;
        p.history->selectEntry(0);
        for (wchar_t ch : {L'д', L'о', L'м'}) {
            // A group for each letter makes every letter an undo step of its own.
            p.history->beginMove();
            p.typeLetter(ch);
        }
        if (!padded) {  // one place, overwritten
            EXPECT_EQ(p.stripText(), L"м");
            continue;
        }
        // One empty place is kept behind the last letter: "+" grows to "д+", "до+" and "дом+", and
        // the cursor waits on that place at index 3.
        EXPECT_EQ(p.stripText(), L"дом+");
        EXPECT_EQ(p.stripIndex, 3);
        p.history->beginMove();
        // The cursor goes back from index 3 to the "м" at index 2. Clearing it leaves two empty
        // places at the end, which shrink to one.
        p.moveCursor(-1, 0);
        p.clearCell();
        EXPECT_EQ(p.stripText(), L"до+");
        p.history->undo();  // the cleared letter back
        EXPECT_EQ(p.entries.items[0].answer, L"дом+");
        p.history->undoAll();
        EXPECT_EQ(p.entries.items[0].answer, L"+");
    }
}

TEST_F(Switches, PlacedAndFixedAnswersAreEditedOnlyWithEditPlacedAnswers) {
    const tumi::Json entries = tumi::Json::parse(R"([{"x": 0, "y": 0, "answer": "++", "text": "а"},
                                                     {"x": 0, "y": 1, "answer": "++", "text": "б", "fixed": 1}])");
    for (bool editable : {false, true}) {
        for (int i : {0, 1}) {  // placed (the default); fixed
            SCOPED_TRACE(testing::Message() << editable << " " << i);
            // Built anew for each entry, so a letter typed into one answer cannot reach the next
            // case.
            TestPage& p = build({"++", "++"}, [editable](TestPage& t) {
                t.switches().wordStrip = true;
                t.entries.editPlacedAnswers = editable;
            }, entries);
            p.history->selectEntry(i);
            EXPECT_EQ(p.stripText(), editable ? wxString("++") : wxString());
            p.history->beginMove();
            p.typeLetter(L'я');
            // The first place is overwritten when editing is allowed; otherwise typeLetter()
            // leaves the answer as it was.
            EXPECT_EQ(p.entries.items[size_t(i)].answer, editable ? wxString(L"я+") : wxString("++"));
            EXPECT_EQ(p.grid->cell(0, i), '+');  // the strip never writes into the grid
        }
    }
}

TEST_F(Switches, TheSelectionIsDrawnWithItsCursorCellOnlyWhereTheSwitchesSaySo) {
    const CellStyle kPlain = CellStyle::Plain, kWord = CellStyle::Selected, kCursor = CellStyle::Current;
    const struct {
        bool showSelection, markCursorCell;
        CellStyle word, cursor;
    } cases[] = {
        {true, true, kWord, kCursor},
        {true, false, kWord, kWord},
        {false, true, kPlain, kPlain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showSelection << " " << c.markCursorCell);
        TestPage& p = build({"+++ +", "+ + +", "+++++"}, [&c](TestPage& t) {
            t.switches().showSelection = c.showSelection;
            t.switches().markCursorCell = c.markCursorCell;
        });
        // Painted before there is a selection, as the picture that a hidden selection must
        // reproduce exactly.
        const wxBitmap none = paintPage(p, 800, 600);
        p.setCursor(false, 1, 2);  // the bottom row, cursor in its second cell
        ASSERT_TRUE(sel() == wxPoint(0, 2));
        const wxBitmap shown = paintPage(p, 800, 600);
        const wxImage img = shown.ConvertToImage();
        // The three styles must differ in their middle pixel, otherwise the comparisons below
        // would pass whatever was drawn.
        ASSERT_NE(middleOfStyle(p, kPlain), middleOfStyle(p, kWord));
        ASSERT_NE(middleOfStyle(p, kCursor), middleOfStyle(p, kWord));
        EXPECT_EQ(middleOf(img, p, 0, 2), middleOfStyle(p, c.word));
        // The last cell of the row, so the word style must reach from column 0 to column 4.
        EXPECT_EQ(middleOf(img, p, 4, 2), middleOfStyle(p, c.word));
        EXPECT_EQ(middleOf(img, p, 1, 2), middleOfStyle(p, c.cursor));
        EXPECT_EQ(middleOf(img, p, 0, 0), middleOfStyle(p, kPlain));  // outside the word
        if (!c.showSelection) {
            EXPECT_TRUE(samePixels(none, shown));
        }
    }
}

}  // namespace
