// Placing given words by rows and columns (type 0) through the real factory
// and history, and the rules that block the cells no letter can reach.
#include "PuzzleFixture.h"

#include "LineTestSupport.h"
#include "engine/rules/LinePlacementRules.h"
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

void turn(tumNet& page) {
    page.history->beginMove();
    page.onTab();
}

// A grid of rows as the rules read it: letters given in the initial cells.
CroFile gridOf(const std::vector<std::string>& rows) {
    const std::vector<std::wstring> wide = [&] {
        std::vector<std::wstring> out;
        for (const std::string& r : rows) out.push_back(wxString::FromUTF8(r).ToStdWstring());
        return out;
    }();
    CroFile g(int(wide[0].size()), int(wide.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const wchar_t c = wide[size_t(y)][size_t(x)];
            g.setCell(x, y, c < 0x80 ? uint8_t(c) : tum::cp1251::gridByte(c));
        }
    g.initialCells = g.cells;
    return g;
}

std::vector<std::string> rowsOf(const CroFile& g) {
    std::vector<std::string> out;
    for (int y = 0; y < g.height; ++y) {
        wxString row;
        for (int x = 0; x < g.width; ++x) {
            const uint8_t b = g.cell(x, y);
            row += b >= 0x80 ? wchar_t(tum::cp1251::toChar(b)) : wchar_t(b);
        }
        out.push_back(row.ToStdString(wxConvUTF8));
    }
    return out;
}

Entry word(bool across, int line, const char* answer) {
    Entry e;
    e.across = across ? 1 : 0;
    (across ? e.y : e.x) = line;
    e.answer = wxString::FromUTF8(answer);
    e.placed = 0;
    return e;
}

}  // namespace

TEST(LinePlacementRules, CellsNoLetterCanReachAreBlocked) {
    struct Case {
        const char* what;
        std::vector<std::string> grid;
        std::vector<Entry> words;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"a line without words left blocks the empty cells beside its letters, not the next ones",
         {"+к++"}, {}, {"-к-+"}},
        {"a line with a word left keeps them open", {"+к++"}, {word(true, 0, "аб")}, {"+к++"}},
        {"a two-cell gap between blocks holding one letter", {"-к+-++"}, {word(true, 0, "аб")}, {"-к--++"}},
        {"the same at the edge of the grid, down a column",
         {"+", "к", "-"}, {word(false, 0, "аб")}, {"-", "к", "-"}},
        {"a cell closed on four sides", {"---", "-+-", "---"}, {word(true, 1, "аб")}, {"---", "---", "---"}},
        {"cells outside the puzzle close a cell too", {" + "}, {word(true, 0, "аб")}, {" - "}},
        {"a word whose line is off the grid counts for no line",
         {"++к++"}, {word(true, 7, "аб"), word(false, -3, "аб"), word(false, 90, "аб")}, {"+-к-+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CroFile g = gridOf(c.grid);
        EntryList list;
        list.items = c.words;
        rules::lines::rebuildGrid(list, g);
        EXPECT_EQ(rowsOf(g), c.want);
    }
    // Grids larger than 100 x 100 are classified whole.
    CroFile big(130, 120);
    std::fill(big.cells.begin(), big.cells.end(), uint8_t('+'));
    big.setCell(125, 110, tum::cp1251::gridByte(L'к'));
    big.initialCells = big.cells;
    rules::lines::rebuildGrid(EntryList{}, big);
    for (const GridPoint p : {GridPoint{124, 110}, GridPoint{126, 110}, GridPoint{125, 109}, GridPoint{125, 111}})
        EXPECT_EQ(big.cell(p.x, p.y), '-') << p.x << "," << p.y;
    EXPECT_EQ(big.cell(127, 110), '+');
}

TEST(LinePlacementRules, AWordGoesOnlyWhereItFitsAndTakesTheLettersItLacks) {
    const CroFile g = gridOf({"+к+++", "++-++"});
    struct Case {
        const char* word;
        GridPoint start;
        const char* want;  // "" for refused
    };
    const std::vector<Case> cases = {
        {"ок", {0, 0}, "ок"},   {"+к", {0, 0}, ""},    {"о+", {0, 0}, "ок"}, {"кот", {1, 0}, "кот"},
        {"кит", {2, 0}, ""},    // the letter before it touches
        {"мо", {2, 0}, ""},     // "к" before it
        {"лак", {0, 0}, ""},    // clashes with "к"
        {"ок+", {0, 0}, ""},    // an unknown letter over an empty cell
        {"аб", {4, 0}, ""},     // past the edge
        {"аб", {1, 1}, ""},     // over a block
        {"ба", {0, 1}, "ба"},   {"б", {3, 1}, "б"},
    };
    for (const Case& c : cases) {
        const auto got = rules::lines::completedAt(g, wxString::FromUTF8(c.word), true, c.start);
        EXPECT_EQ(got ? got->ToStdString(wxConvUTF8) : std::string(), c.want) << c.word << " at " << c.start.x;
    }
}

TEST(WordsByLines, PlacingByEnterAndClickThroughTheHistory) {
    PuzzleIssue issue({linesPage()});
    TestCanvas canvas;
    std::vector<std::vector<std::string>> states;
    {
        auto page = issue.build<AKNet>(canvas.window());
        ASSERT_TRUE(page);
        EXPECT_EQ(gridRows(*page), (std::vector<std::string>{"+++  ", "+++++", "+++  "}));
        struct Step {
            const char* what;
            std::function<void(AKNet&)> act;
            std::vector<std::string> grid;
        };
        const std::vector<Step> steps = {
            {"Enter places the word at the cursor; column Б has no words, so nothing stands under its letter",
             [](AKNet& p) { choose(p, 0); enter(p); }, {"кит- ", "+-+++", "+++  "}},
            {"a click places the column word from the clicked cell",
             [](AKNet& p) { turn(p); choose(p, 3); click(p, 0, 0); }, {"кит- ", "о-+++", "т++  "}},
            {"a word touching a letter at its start is refused, then placed beside",
             [](AKNet& p) { turn(p); choose(p, 2); click(p, 1, 2); click(p, 0, 2); },
             {"кит- ", "о-+++", "тор- "}},
            {"an unknown letter over an empty cell: Enter refuses as a click does",
             [](AKNet& p) { turn(p); choose(p, 4); p.history->cursor = GridPoint{2, 0}; enter(p); click(p, 2, 0); },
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
            states.push_back(gridRows(*page));
        }
        const Entry& completed = page->entries.items[4];
        EXPECT_TRUE(completed.placed);
        EXPECT_EQ(completed.answer, wxString(L"тор")) << "the unknown letter came from the grid";
        EXPECT_EQ(completed.mark, 1) << "struck through in the panel";
        EXPECT_FALSE(page->entries.items[1].placed);
        EXPECT_EQ(page->entries.items[1].mark, 0);
        expectUndoRedoWalk(*page, states);
        EXPECT_EQ(page->entries.items[4].answer, wxString(L"тор"));
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<AKNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(gridRows(*again), states.back()) << "rebuilt from the solution file, unshifted";
    EXPECT_EQ(again->entries.items[4].answer, wxString(L"тор"));
    again->history->undoAll();
    again->syncFromHistory();
    EXPECT_EQ(again->entries.items[4].answer, wxString(L"т+р")) << "undo takes the recorded letter back";
}

TEST(WordsByLines, ThePanelShowsTheDirectionAndTheLinesWords) {
    PuzzleIssue issue({linesPage()});
    TestCanvas canvas;
    auto page = issue.build<AKNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{0, 1, 2}));
    choose(*page, 1);
    EXPECT_EQ(page->history->selStart, (GridPoint{0, 1}));
    EXPECT_EQ(currentEntries(*page), (std::vector<int>{1}));
    EXPECT_EQ(page->stripText(), wxString(L"оса"));
    page->history->beginMove();
    page->onTabsClick(page->layout.panelWidth - 3);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{3, 4}));
    EXPECT_EQ(page->entries.current, -1);
    // The preview follows the pointer along the line only.
    choose(*page, 4);
    paintPage(*page, 1280, 1024);
    const wxPoint on = page->layout.cellPixel(2, 1), off = page->layout.cellPixel(3, 1);
    page->onMouseMove(on.x + 2, on.y + 2);
    EXPECT_EQ(page->history->cursor, (GridPoint{2, 1}));
    page->onMouseMove(off.x + 2, off.y + 2);
    EXPECT_EQ(page->history->cursor, (GridPoint{-1, -1})) << "off the line the cursor hides";
}

TEST(WordsByLines, PrintedListsGiveEveryLineItsWords) {
    PuzzleIssue issue({linesPage()});
    auto page = issue.build<AKNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rowListHtml(), wxString(L"<b>1.</b> КИТ. <b>2.</b> ОСА. <b>3.</b> ТОР. "));
    EXPECT_EQ(page->columnListHtml(), wxString(L"<b>А.</b> КОТ. <b>В.</b> Т_Р. ")) << "columns without words left out";
}
