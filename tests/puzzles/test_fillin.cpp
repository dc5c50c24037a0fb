// The fill-ins by word length (types 9 and 5) through the real factory and
// history: tabs by length, the word strip, placing full and partly typed
// words, taking them out, given words, and every move surviving undo, redo
// and the solution file.
#include "MoveCheck.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/O5Net.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// к а п у с т а      across капуста (7) at (0, 0)
// а . . . о . п      down канва (5) at (0, 0), сосна (5) at (4, 0),
// н . . . с . р           апрель (6) at (6, 0)
// в . . . н . е      across арена (5) at (0, 4)
// а р е н а . л
// . . . . . . ь
const std::vector<std::string> kRows = {"+++++++", "+---+-+", "+---+-+", "+---+-+", "+++++-+", "------+"};

tumi::Json entry(int x, int y, int dir, const std::string& answer, const std::string& text, int fixed = 0) {
    return {{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", answer}, {"text", text}};
}

tumi::Json fillInPage(const std::string& arena = "+++++") {
    return pageJson(9, kRows,
                    tumi::Json::array({entry(0, 0, 1, "+++++++", "Овощ для щей"),
                                       entry(0, 0, 0, "+++++", "Ткань для вышивки"),
                                       entry(4, 0, 0, "+++++", "Дерево с шишками"),
                                       entry(0, 4, 1, arena, "Место для представлений"),
                                       entry(6, 0, 0, "++++++", "Весенний месяц")}));
}

void typeWord(tumNet& page, int entryIndex, const wchar_t* word) {
    page.history->beginMove();
    page.makeEntryCurrent(entryIndex);
    for (const wchar_t* c = word; *c; ++c) {
        page.history->beginMove();
        if (*c == '+')
            page.moveCursor(1, 0);  // leaves the strip letter unknown
        else
            page.typeLetter(*c);
    }
}

std::vector<int> shown(tumNet& page) {
    std::vector<int> out;
    for (int i = 0; i < page.entries.count(); ++i)
        if (page.isEntryShown(i)) out.push_back(i);
    return out;
}

}  // namespace

TEST(FillIn, TabsListTheWordsOfTheirLengthAndWrap) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->layout.tabTitles, (std::vector<wxString>{"5", "6", "7", "8", "9"}));
    const struct {
        int tab;
        std::vector<int> shown;
    } steps[] = {{5, {1, 2, 3}}, {6, {4}}, {7, {0}}, {8, {}}, {9, {}}, {5, {1, 2, 3}}};
    for (const auto& s : steps) {
        EXPECT_EQ(page->tabs.current(), s.tab);
        EXPECT_EQ(page->panelTab(), s.tab - 5);
        EXPECT_EQ(shown(*page), s.shown) << "tab " << s.tab;
        page->onTab();
    }
    page->onTabsClick(page->layout.panelWidth * 2 / 5 + 1);
    EXPECT_EQ(page->tabs.current(), 7) << "the third tab";
    page->makeEntryCurrent(0);
    page->onTabsClick(1);
    EXPECT_EQ(page->tabs.current(), 5);
    EXPECT_EQ(page->entries.current, -1) << "a tab change leaves no current word";
}

TEST(FillIn, TypedWordsArePlacedWholeOrPartlyCellForCell) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    std::vector<std::function<void()>> moves = {
        [&] { typeWord(*page, 0, L"капуста"); },
        [&] { page->onCellClick(2, 0, false); },  // the across slot of 7
        // A partly typed word: its first letter is the crossing's "к".
        [&] { typeWord(*page, 1, L"+а+ва"); },
        [&] { page->onCellClick(0, 2, false); },
        [&] { typeWord(*page, 2, L"сосна"); },
        [&] { page->onCellClick(4, 2, false); },
        [&] { page->onCellClick(2, 0, true); },  // takes капуста out again
    };
    const auto states = checkMovesSurvive(*page, moves, [&] { return std::unique_ptr<tumNet>(issue.buildPage(nullptr, 0)); });
    ASSERT_EQ(states.size(), 8u);
    // The page is at the last state again.
    EXPECT_EQ(columnText(*page, 0), "+а+ва-") << "the unknown letters keep their cells: nothing shifts";
    EXPECT_EQ(columnText(*page, 4), "сосна-");
    EXPECT_EQ(rowText(*page, 0), "++++с++") << "капуста taken out; канва's unknown first letter shows nothing";
    EXPECT_EQ(page->entries.items[0].placed, 0);
    EXPECT_EQ(page->entries.current, 0) << "the word taken out is current";
    EXPECT_EQ(page->tabs.current(), 7) << "and its tab shown";
}

TEST(FillIn, APartlyTypedWordTakesTheCrossingLetterAndClashesAreRefused) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    typeWord(*page, 0, L"капуста");
    click(*page, 3, 0);
    ASSERT_EQ(rowText(*page, 0), "капуста");
    // "с+с++" into сосна's slot: its unknown letters stay empty, the known
    // first letter agrees with the "с" of капуста.
    typeWord(*page, 2, L"с+с++");
    click(*page, 4, 3);
    EXPECT_EQ(page->entries.items[2].placed, 1);
    EXPECT_EQ(columnText(*page, 4), "с+с++-");
    // A clash with a known letter is refused: "н" over the "к" of капуста.
    typeWord(*page, 1, L"нанва");
    click(*page, 0, 2);
    EXPECT_EQ(page->entries.items[1].placed, 0);
    EXPECT_EQ(columnText(*page, 0), "к++++-");
    EXPECT_EQ(page->entries.current, 1) << "a refused word stays current";
}

TEST(FillIn, ASlotOfAnotherLengthSwitchesTheTab) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    typeWord(*page, 4, L"апрель");
    EXPECT_EQ(page->tabs.current(), 6);
    const auto before = page->grid->cells;
    click(*page, 2, 4);  // арена's slot of 5
    EXPECT_EQ(page->tabs.current(), 5);
    EXPECT_EQ(page->entries.current, -1);
    EXPECT_EQ(page->grid->cells, before) << "nothing is placed";
    EXPECT_EQ(page->entries.items[4].placed, 0);
}

TEST(FillIn, WhereSlotsCrossThePointerTakesTheOneOfTheWordsLength) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    typeWord(*page, 4, L"апрель");
    // (6, 0) starts both капуста's row (7) and апрель's column (6).
    const wxPoint corner = page->layout.cellPixel(6, 0);
    page->onMouseMove(corner.x + 2, corner.y + 2);
    EXPECT_FALSE(page->history->across());
    EXPECT_EQ(page->history->selStart(), (GridPoint{6, 0}));
    page->handlePress(false, corner.x + 2, corner.y + 2);
    EXPECT_EQ(columnText(*page, 6), "апрель");
    // Without a word the row is taken, as everywhere.
    page->onMouseMove(0, 0);
    page->onMouseMove(corner.x + 2, corner.y + 2);
    EXPECT_TRUE(page->history->across());
}

TEST(FillIn, AGivenWordIsAGivenLetterRunThatStays) {
    PuzzleIssue issue({fillInPage("арена")});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(rowText(*page, 4), "арена-+");
    EXPECT_TRUE(page->grid->isGiven(2, 4));
    EXPECT_FALSE(page->isEntryShown(3)) << "not listed";
    const auto before = snapshot(*page);
    click(*page, 2, 4, true);
    EXPECT_EQ(describe(snapshot(*page)), describe(before)) << "a right click leaves a given word";
    // A right click on a slot without a word only deselects.
    page->makeEntryCurrent(1);
    click(*page, 2, 0, true);
    EXPECT_EQ(page->entries.current, -1);
    // Delete clears the strip letter, never a grid cell.
    typeWord(*page, 1, L"ка");
    page->history->beginMove();
    page->stripIndex = 0;
    page->clearCell();
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"+а+++"));
}

// ---- the fill-in with given words (type 5) ---------------------------------------

namespace {
// к а п у с т а      капуста (7, fixed), клубок (6) down at (0, 0),
// л . . . . . п      апрель (6) down at (6, 0)
// у . . . . . р
// б . . . . . е
// о . . . . . л
// к . . . . . ь
tumi::Json givenWordsPage() {
    return pageJson(5, {"+++++++", "+-----+", "+-----+", "+-----+", "+-----+", "+-----+"},
                    tumi::Json::array({entry(0, 0, 1, "", "капуста", 1), entry(0, 0, 0, "", "клубок"),
                                       entry(6, 0, 0, "", "апрель")}));
}
}  // namespace

TEST(GivenWords, FixedWordsAreGivenAndTheOthersArePlacedByClicks) {
    PuzzleIssue issue({givenWordsPage()});
    TestCanvas canvas;
    auto page = issue.build<LRNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->traits().wordStrip);
    EXPECT_EQ(page->layout.tabTitles, (std::vector<wxString>{"6", "7", "8"}));
    EXPECT_EQ(rowText(*page, 0), "капуста") << "the fixed word is in the grid";
    EXPECT_TRUE(page->grid->isGiven(1, 0)) << "as given letters: undoing every move leaves them";
    EXPECT_EQ(shown(*page), (std::vector<int>{1, 2}));
    page->onTab();
    EXPECT_EQ(shown(*page), std::vector<int>{}) << "the fixed 7-letter word is not listed";

    std::vector<std::function<void()>> moves = {
        [&] { page->onTab(); page->onTab(); },  // back to 6
        [&] { page->makeEntryCurrent(2); },
        [&] { page->onCellClick(6, 3, false); },
        [&] { page->makeEntryCurrent(1); },
        [&] { page->onCellClick(6, 2, false); },  // клубок does not agree there
        [&] { page->onCellClick(0, 2, false); },
        [&] { page->onCellClick(3, 0, true); },   // the fixed word stays
        [&] { page->onCellClick(0, 4, true); },   // клубок goes out
    };
    const auto states = checkMovesSurvive(*page, moves, [&] { return std::unique_ptr<tumNet>(issue.buildPage(nullptr, 0)); });
    EXPECT_EQ(columnText(*page, 6), "апрель");
    EXPECT_EQ(columnText(*page, 0), "к+++++");
    EXPECT_EQ(page->entries.items[1].placed, 0);
    EXPECT_EQ(page->entries.items[0].placed, 1);
    EXPECT_EQ(describe(states[6]), describe(states[7])) << "the right click on the fixed word changed nothing";
    // Neither letters nor Delete reach the grid.
    typeKey(*page, L'я');
    page->history->beginMove();
    page->clearCell();
    EXPECT_EQ(columnText(*page, 6), "апрель");
}

TEST(FillIn, PreviewShowsTheWordOverTheSlotOfItsLength) {
    PuzzleIssue issue({fillInPage()});
    TestCanvas canvas;
    auto page = issue.build<O5Net>(canvas.window());
    ASSERT_TRUE(page);
    typeWord(*page, 0, L"капуста");
    typeWord(*page, 2, L"сосна");
    paintPage(*page, 1280, 1024);
    const wxPoint p = page->layout.cellPixel(4, 2);
    page->onMouseMove(p.x + 3, p.y + 3);
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const int s = page->layout.cellSize;
    // Style 2 (yellow) over the slot; the typed letter drawn in it.
    const unsigned yellow = pixelAt(img, p.x + 3, p.y + 3);
    EXPECT_TRUE((yellow >> 16) > 0xF0 && ((yellow >> 8) & 0xFF) > 0xF0 && (yellow & 0xFF) < 0xB0) << std::hex << yellow;
    int dark = 0;
    for (int y = p.y + s / 4; y < p.y + 3 * s / 4; ++y)
        for (int x = p.x + s / 4; x < p.x + 3 * s / 4; ++x)
            if (img.GetRed(x, y) < 200) ++dark;
    EXPECT_GT(dark, 10) << "the letter с is previewed";
    // The 7-letter row is of another length: drawn plain.
    const wxPoint q = page->layout.cellPixel(2, 0);
    page->onMouseMove(q.x + 3, q.y + 3);
    const wxImage other = paintPage(*page, 1280, 1024).ConvertToImage();
    const unsigned blue = pixelAt(other, q.x + 3, q.y + 3);
    EXPECT_TRUE((blue >> 16) < 0xE0 && (blue & 0xFF) > 0xE0) << std::hex << blue;
}
