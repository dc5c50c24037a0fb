// Placing given words by rows and columns (type 0) through the real factory
// and history.
#include "PuzzleFixture.h"

#include "LineTestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/AKNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// к и т        row words: 1 "кит", 2 "оса", 3 "тор"
// о ▪ о с а    column words: А "кот", В "т+р" (its middle letter unknown)
// т о р        column Б has no words: once both its letters stand, the cell
//              between them is blocked.
tumi::Json linesPage() {
    // A row word has x -1 and a column word y -1: its line is given, its place along the line is
    // not. The tests refer to the entries by index, 0 to 2 for rows and 3 to 4 for columns, so
    // their order matters.
    return pageJson(0, {"кит  ", "о-оса", "тор  "},
                    tumi::Json::array({
                        {{"x", -1}, {"y", 0}, {"dir", 1}, {"answer", "кит"}, {"text", "1. КИТ"}},
                        {{"x", -1}, {"y", 1}, {"dir", 1}, {"answer", "оса"}, {"text", "2. ОСА"}},
                        {{"x", -1}, {"y", 2}, {"dir", 1}, {"answer", "тор"}, {"text", "3. ТОР"}},
                        {{"x", 0}, {"y", -1}, {"dir", 0}, {"answer", "кот"}, {"text", "А. КОТ"}},
                        {{"x", 2}, {"y", -1}, {"dir", 0}, {"answer", "т+р"}, {"text", "В. Т_Р"}},
                    }));
}

void choose(tumNet& page, int entry) {
    page.history->beginMove();
    page.makeEntryCurrent(entry);
}

// Switches between row and column words. The steps below call it before choosing a word of the
// other direction, and it is an undo step of its own.
void turn(tumNet& page) {
    page.history->beginMove();
    page.onTab();
}

}  // namespace

TEST(WordsByLines, PlacingByEnterAndClickThroughTheHistory) {
    PuzzleIssue issue({linesPage()});
    TestCanvas canvas;
    std::vector<std::vector<std::string>> states;
    {
        auto page = issue.build<AKNet>(canvas.window());
        ASSERT_TRUE(page);
        // The letters and the block of the description both open as "+", so the player does not
        // see where the block is.
        EXPECT_EQ(gridRows(*page), (std::vector<std::string>{"+++  ", "+++++", "+++  "}));
        struct Step {
            const char* what;
            std::function<void(AKNet&)> act;
            std::vector<std::string> grid;
        };
        // The steps build on one another and cannot be reordered. "т+р" is refused at (2, 0) while
        // (2, 1) is empty, first by Enter, for which the cursor is set there by hand, then by a
        // click. "оса" then puts its "о" on (2, 1), and the same click succeeds. When "оса" is
        // taken back, "с" and "а" go but that "о" stays, because the column word now holds it too.
        const std::vector<Step> steps = {
            {"Enter places the word at the cursor; column Б has no words, so nothing stands under its letter",
             [](AKNet& p) { choose(p, 0); enter(p); }, {"кит- ", "+-+++", "+++  "}},
            {"a click places the column word from the clicked cell",
             [](AKNet& p) { turn(p); choose(p, 3); click(p, 0, 0); }, {"кит- ", "о-+++", "т++  "}},
            {"a word touching a letter at its start is refused, then placed beside",
             [](AKNet& p) { turn(p); choose(p, 2); click(p, 1, 2); click(p, 0, 2); },
             {"кит- ", "о-+++", "тор- "}},
            {"an unknown letter over an empty cell: Enter refuses as a click does",
             [](AKNet& p) { turn(p); choose(p, 4); p.history->setSelection(p.history->selStart(), GridPoint{2, 0}, p.history->across()); enter(p); click(p, 2, 0); },
             {"кит- ", "о-+++", "тор- "}},
            {"the row word gives the unknown letter", [](AKNet& p) { turn(p); choose(p, 1); click(p, 2, 1); },
             {"кит- ", "о-оса", "тор- "}},
            {"the column word takes it over the letter",
             [](AKNet& p) { turn(p); choose(p, 4); click(p, 2, 0); }, {"кит- ", "о-оса", "тор- "}},
            {"a right click on a placed word takes it back",
             [](AKNet& p) { turn(p); choose(p, 1); click(p, 3, 1, true); }, {"кит- ", "о-о++", "тор- "}},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*page);
            EXPECT_EQ(gridRows(*page), s.grid);
            // Refused moves, and the column word laid over letters already there, leave the grid
            // as it was and push an equal state. The walk below accepts this, as one state seen in
            // undo may match several steps in a row.
            states.push_back(gridRows(*page));
        }
        // The grid looked the same before and after this word went in, so only the entry can show
        // that it was placed.
        const Entry& completed = page->entries.items[4];
        EXPECT_TRUE(completed.placed);
        EXPECT_EQ(completed.answer, wxString(L"тор")) << "the unknown letter came from the grid";
        EXPECT_EQ(completed.mark, 1) << "struck through in the panel";
        EXPECT_FALSE(page->entries.items[1].placed);
        EXPECT_EQ(page->entries.items[1].mark, 0);
        expectUndoRedoWalk(*page, states);
        // The walk undid the placement and redid it, so the filled-in letter must have come back
        // with it.
        EXPECT_EQ(page->entries.items[4].answer, wxString(L"тор"));
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<AKNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(gridRows(*again), states.back()) << "rebuilt from the solution file, unshifted";
    EXPECT_EQ(again->entries.items[4].answer, wxString(L"тор"));
    // The history alone moves here; syncFromHistory then brings the entries into line with it, so
    // the answer is read only afterwards.
    again->history->undoAll();
    again->syncFromHistory();
    EXPECT_EQ(again->entries.items[4].answer, wxString(L"т+р")) << "undo takes the recorded letter back";
}

TEST(WordsByLines, UndoingAPlacementTakesTheWordOffItsLineAsBefore) {
    PuzzleIssue issue({linesPage()});
    TestCanvas canvas;
    auto page = issue.build<AKNet>(canvas.window());
    ASSERT_TRUE(page);
    choose(*page, 0);
    enter(*page);
    ASSERT_TRUE(page->entries.items[0].placed);
    ASSERT_EQ(page->entries.items[0].x, 0);
    // Choosing the word and pressing Enter are separate move groups, so one undo removes the
    // placement and leaves the choice.
    page->history->undo();
    page->syncFromHistory();
    const Entry& e = page->entries.items[0];
    EXPECT_FALSE(e.placed);
    // Column 0 is a real place, so a leftover 0 would look like a position; -1 has to come back.
    EXPECT_EQ(e.x, -1) << "a row word has no column until it is placed";
    EXPECT_EQ(e.y, 0);
}

TEST(WordsByLines, ThePanelShowsTheDirectionAndTheLinesWords) {
    PuzzleIssue issue({linesPage()});
    TestCanvas canvas;
    auto page = issue.build<AKNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{0, 1, 2}));
    choose(*page, 1);
    EXPECT_EQ(page->history->selStart(), (GridPoint{0, 1}));
    EXPECT_EQ(currentEntries(*page), (std::vector<int>{1}));
    EXPECT_EQ(page->stripText(), wxString(L"оса"));
    page->history->beginMove();
    // Three pixels inside the panel's right edge lies on the tab of the column words. Changing
    // direction also leaves no word current.
    page->onTabsClick(page->layout.panelWidth - 3);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{3, 4}));
    EXPECT_EQ(page->entries.current, -1);
    // The preview follows the pointer along the line only.
    choose(*page, 4);
    // Painting lays the page out, which the pixel positions below depend on.
    paintPage(*page, 1280, 1024);
    // Entry 4 belongs to column 2, so (2, 1) is on its line and (3, 1) is one column off it. The 2
    // added below puts the pointer inside the cell rather than on its corner.
    const wxPoint on = page->layout.cellPixel(2, 1), off = page->layout.cellPixel(3, 1);
    page->onMouseMove(on.x + 2, on.y + 2);
    EXPECT_EQ(page->history->cursor(), (GridPoint{2, 1}));
    page->onMouseMove(off.x + 2, off.y + 2);
    EXPECT_EQ(page->history->cursor(), (GridPoint{-1, -1})) << "off the line the cursor hides";
}

TEST(WordsByLines, PrintedListsGiveEveryLineItsWords) {
    PuzzleIssue issue({linesPage()});
    auto page = issue.build<AKNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rowListHtml(), wxString(L"<b>1.</b> КИТ. <b>2.</b> ОСА. <b>3.</b> ТОР. "));
    // Column Б has no entry and so no number in the list. The unknown letter prints as "_" because
    // the list shows the clue text "Т_Р", not the answer "т+р".
    EXPECT_EQ(page->columnListHtml(), wxString(L"<b>А.</b> КОТ. <b>В.</b> Т_Р. ")) << "columns without words left out";
}
