// Cursor, selected word and current entry of the base page, driven through
// the page interface of a page built by the factory.
#include "TestPage.h"

#include "issue/tumDo.h"
#include "options/tumOptions.h"

#include <gtest/gtest.h>

namespace {

// 5 x 3:   +++ +      across words: (0,0) 3 letters, (0,2) 5 letters
//          + + +      down words: columns 0, 2 and 4
//          +++++
const std::vector<std::string> kGrid = {"+++ +", "+ + +", "+++++"};

class Cursor : public ::testing::Test {
protected:
    void SetUp() override { TestPage::setUp = nullptr; }
    void TearDown() override { TestPage::setUp = nullptr; }

    std::unique_ptr<TestPage> build(std::function<void(TestPage&)> setUp = nullptr,
                                    const tumi::Json& entries = tumi::Json::array()) {
        TestPage::setUp = std::move(setUp);
        issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson(kGrid, entries)});
        auto page = issue_->build();
        EXPECT_TRUE(page);
        return page;
    }
    static GridPoint sel(TestPage& p) { return p.history->selStart(); }
    static GridPoint cur(TestPage& p) { return p.history->cursor(); }

    std::unique_ptr<TestIssue> issue_;
};

TEST_F(Cursor, WordStartAt) {
    auto p = build();
    const struct {
        bool across;
        int col, row;
        wxPoint start;
    } cases[] = {
        {true, 1, 0, {0, 0}},   {true, 2, 0, {0, 0}},   {true, 4, 0, {-1, -1}},  // (4,0) stands alone across
        {false, 4, 1, {4, 0}},  {false, 4, 0, {4, 0}},  {true, 3, 2, {0, 2}},
        {false, 1, 0, {-1, -1}},
        {true, 1, 1, {0, 1}},  // only the neighbours count, not the cell itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(p->wordStartAt(c.across, c.col, c.row), c.start) << c.across << " " << c.col << "," << c.row;
}

TEST_F(Cursor, SetCursorTurnsOnTheCursorCellAndKeepsWithKeepDirection) {
    auto p = build();
    p->setCursor(false, 0, 0);
    EXPECT_TRUE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));
    EXPECT_EQ(cur(*p), (GridPoint{0, 0}));

    p->setCursor(false, 0, 0);  // a crossing word: turn down
    EXPECT_FALSE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));
    p->setCursor(false, 0, 0);  // and back
    EXPECT_TRUE(p->history->across());
    p->setCursor(true, 0, 0);   // keeping the direction changes nothing
    EXPECT_TRUE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));

    p->setCursor(false, 2, 0);  // inside the selection: only the cursor moves
    EXPECT_TRUE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));
    EXPECT_EQ(cur(*p), (GridPoint{2, 0}));
}

TEST_F(Cursor, SetCursorOnADownOnlyCellSelectsTheDownWord) {
    auto p = build();
    p->setCursor(false, 0, 2);
    ASSERT_TRUE(p->history->across());
    p->setCursor(false, 4, 1);
    EXPECT_FALSE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{4, 0}));
    EXPECT_EQ(cur(*p), (GridPoint{4, 1}));
    // With wordSelection the direction stays whatever the cell offers.
    auto q = build([](TestPage& t) { t.switches().wordSelection = true; });
    q->setCursor(false, 0, 2);
    q->setCursor(false, 4, 1);
    EXPECT_TRUE(q->history->across());
    EXPECT_EQ(sel(*q), (GridPoint{4, 1}));
}

TEST_F(Cursor, SetCursorOffTheLettersClearsTheSelection) {
    auto p = build();
    p->setCursor(false, 2, 1);
    ASSERT_FALSE(p->history->across());
    for (wxPoint cell : {wxPoint(1, 1), wxPoint(3, 0), wxPoint(-1, -1), wxPoint(5, 0)}) {
        p->setCursor(false, 2, 1);
        p->setCursor(false, cell.x, cell.y);
        EXPECT_EQ(sel(*p), (GridPoint{-1, -1}));
        EXPECT_EQ(cur(*p), (GridPoint{-1, -1}));
        EXPECT_FALSE(p->history->across());  // the direction is kept
    }
}

TEST_F(Cursor, MoveCursorWithAndWithoutSkipBlocks) {
    const struct {
        bool skip;
        wxPoint from;
        int dx, dy;
        GridPoint to, selStart;
    } cases[] = {
        {true, {2, 0}, 1, 0, {4, 0}, {4, 0}},     // over the block to the next letter
        {true, {4, 0}, 1, 0, {4, 0}, {4, 0}},     // the edge: nothing changes
        {true, {0, 0}, 0, -1, {0, 0}, {0, 0}},
        {true, {1, 2}, 0, -1, {1, 0}, {0, 0}},    // over (1,1) up into the top word
        {false, {2, 0}, 1, 0, {-1, -1}, {-1, -1}},  // onto the block: no selection
        {false, {1, 0}, 1, 0, {2, 0}, {0, 0}},
        {false, {4, 0}, 1, 0, {-1, -1}, {-1, -1}},  // off the grid
    };
    for (const auto& c : cases) {
        auto p = build([&](TestPage& t) { t.switches().skipBlocks = c.skip; });
        p->setCursor(false, c.from.x, c.from.y);
        if (!p->history->across() && c.dx != 0) p->setCursor(false, c.from.x, c.from.y);
        p->moveCursor(c.dx, c.dy);
        EXPECT_EQ(cur(*p), c.to) << c.skip << " from " << c.from.x << "," << c.from.y;
        EXPECT_EQ(sel(*p), c.selStart) << c.skip << " from " << c.from.x << "," << c.from.y;
    }
}

TEST_F(Cursor, MoveCursorWithWordSelectionSelectsTheWordInTheDirection) {
    auto p = build([](TestPage& t) { t.switches().wordSelection = true; });
    p->setCursor(false, 2, 2);  // across, the bottom word
    p->moveCursor(0, -1);       // up to (2,1): across there is only the cell itself
    EXPECT_TRUE(p->history->across());
    EXPECT_EQ(cur(*p), (GridPoint{2, 1}));
    EXPECT_EQ(sel(*p), (GridPoint{2, 1}));
    p->moveCursor(0, -1);
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));
    auto q = build([](TestPage& t) {
        t.switches().wordSelection = true;
        t.switches().wholeLine = true;
    });
    q->setCursor(false, 4, 2);
    q->moveCursor(0, -1);
    EXPECT_EQ(sel(*q), (GridPoint{0, 1}));
    EXPECT_TRUE(q->selectionContains(2, 1));
    EXPECT_FALSE(q->selectionContains(2, 0));
}

const tumi::Json kEntries = tumi::Json::parse(R"([
    {"x": 0, "y": 0, "dir": 1, "answer": "+++", "text": "1. Первое"},
    {"x": 0, "y": 0, "dir": 0, "answer": "+++", "text": "1. Второе"},
    {"x": 4, "y": 0, "dir": 0, "answer": "+++", "text": "4. Третье"},
    {"x": 0, "y": 2, "dir": 1, "answer": "+++++", "text": "5. Четвёртое"}])");

TEST_F(Cursor, SelectWordMakesTheEntryThereCurrent) {
    auto p = build([](TestPage& t) { t.switches().autoSelectEntry = true; }, kEntries);
    p->selectWord(true, 0, 0, 1, 0);
    EXPECT_EQ(p->entries.current, 0);
    p->selectWord(false, 0, 0, 0, 1);
    EXPECT_EQ(p->entries.current, 1);
    p->selectWord(false, 0, 0, 0, 2);  // already current: not selected again
    EXPECT_EQ(p->selected, (std::vector<int>{0, 1}));
    p->selectWord(true, 2, 1, 2, 1);  // no entry starts there
    EXPECT_EQ(p->entries.current, -1);
    EXPECT_EQ(p->selected.size(), 2u);
    // Each selection closes the move group: the last record is a marker.
    ASSERT_FALSE(p->history->moves.empty());
    EXPECT_EQ(p->history->moves.back().code, MOVE_MARKER);

    auto q = build(nullptr, kEntries);  // without autoSelectEntry
    q->selectWord(true, 0, 0, 0, 0);
    EXPECT_EQ(q->entries.current, -1);
}

TEST_F(Cursor, SelectEntryWordKeepsACursorInsideTheEntry) {
    auto p = build(nullptr, kEntries);
    p->setCursor(false, 0, 2);
    p->selectEntryWord(1);  // down from (0,0): (0,2) is in it
    EXPECT_FALSE(p->history->across());
    EXPECT_EQ(sel(*p), (GridPoint{0, 0}));
    EXPECT_EQ(cur(*p), (GridPoint{0, 2}));
    p->selectEntryWord(2);  // the cursor is not in entry 2: it goes to the start
    EXPECT_EQ(cur(*p), (GridPoint{4, 0}));
    EXPECT_TRUE(p->entryContainsCell(3, 4, 2));
    EXPECT_FALSE(p->entryContainsCell(2, 2, 2));
    EXPECT_FALSE(p->entryContainsCell(7, 0, 0));
}

// The setting «Следующее слово — незаполненное» for one test.
struct SkipFilled {
    explicit SkipFilled(bool on) : was(options().SkipFilledWords) { options().SkipFilledWords = on; }
    ~SkipFilled() { options().SkipFilledWords = was; }
    long was;
};

TEST_F(Cursor, StepEntryWalksShownEntries) {
    SkipFilled every(false);  // every word in turn
    auto p = build([](TestPage& t) { t.switches().showEntryPanel = true; }, kEntries);
    p->stepEntry(true);  // none current: the first shown entry
    EXPECT_EQ(p->entries.current, 0);
    p->stepEntry(true);
    p->stepEntry(true);
    p->stepEntry(true);
    EXPECT_EQ(p->entries.current, 3);
    p->stepEntry(true);  // past the end: stays
    EXPECT_EQ(p->entries.current, 3);
    p->stepEntry(false);
    EXPECT_EQ(p->entries.current, 2);
    EXPECT_EQ(p->selected, (std::vector<int>{0, 1, 2, 3, 2}));

    auto q = build(nullptr, kEntries);  // no panel: Page Down does nothing
    q->stepEntry(true);
    EXPECT_EQ(q->entries.current, -1);
}

TEST_F(Cursor, TypeLetterPutsAndAdvancesOnlyWithAnEditableSelection) {
    auto p = build([](TestPage& t) { t.switches().lettersEditable = true; });
    p->typeLetter(L'к');  // no selection yet
    EXPECT_EQ(p->grid->cell(0, 0), '+');
    p->setCursor(false, 1, 0);
    p->typeLetter(L'о');
    p->typeLetter(L'т');  // the last cell of the word: the cursor stays
    EXPECT_EQ(p->grid->cell(1, 0), 0xEE);
    EXPECT_EQ(p->grid->cell(2, 0), 0xF2);
    EXPECT_EQ(cur(*p), (GridPoint{2, 0}));
    p->clearCell();
    EXPECT_EQ(p->grid->cell(2, 0), '+');

    auto q = build();  // letters not editable
    q->setCursor(false, 1, 0);
    q->typeLetter(L'о');
    EXPECT_EQ(q->grid->cell(1, 0), '+');
}

TEST_F(Cursor, TheWordStripTakesLettersAndArrows) {
    auto p = build(
        [](TestPage& t) {
            t.switches().wordStrip = true;
            t.switches().lettersEditable = true;
        },
        tumi::Json::parse(R"([{"x": 0, "y": 0, "answer": "+++", "text": "слово"}])"));
    p->history->selectEntry(0);
    p->entries.items[0].placed = 0;
    ASSERT_EQ(p->stripText(), "+++");
    p->typeLetter(L'д');
    p->typeLetter(L'о');
    EXPECT_EQ(p->stripText(), L"до+");
    EXPECT_EQ(p->stripIndex, 2);
    p->moveCursor(-1, 0);
    p->clearCell();
    EXPECT_EQ(p->stripText(), L"д++");
    EXPECT_EQ(p->grid->cell(0, 0), '+');  // the grid is not touched
    p->moveCursor(5, 0);
    EXPECT_EQ(p->stripIndex, 2);
    p->entries.items[0].placed = 1;  // a placed answer is not edited
    EXPECT_EQ(p->stripText(), wxString());
}

TEST_F(Cursor, CompletionCountsOnlyCellsTheUserFills) {
    auto p = build([](TestPage& t) { t.switches().lettersEditable = true; });
    EXPECT_DOUBLE_EQ(p->completionPercent(), 0.0);
    p->setCursor(false, 0, 0);
    p->typeLetter(L'а');
    EXPECT_DOUBLE_EQ(p->completionPercent(), 100.0 / 12.0);

    // Given letters that stay do not count; a changed one does.
    issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson({"аб+ ", "----"})});
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    auto q = issue_->build();
    EXPECT_DOUBLE_EQ(q->completionPercent(), 0.0);
    q->history->putGridLetter(2, 0, L'в');
    EXPECT_DOUBLE_EQ(q->completionPercent(), 100.0);
    q->history->putGridLetter(2, 0, L'+');
    q->grid->setCell(0, 0, 0xFF);  // a given letter changed counts, filled
    EXPECT_DOUBLE_EQ(q->completionPercent(), 50.0);
}

}  // namespace

TEST_F(Cursor, WithTheSettingStepEntryGoesToTheNextWordWithAnEmptyCell) {
    SkipFilled skip(true);
    auto p = build([](TestPage& t) { t.switches().showEntryPanel = true; }, kEntries);
    // The down words of columns 0 and 4 (entries 1 and 2) filled; the across
    // words keep empty cells.
    for (const GridPoint c : {GridPoint{0, 0}, {0, 1}, {0, 2}, {4, 0}, {4, 1}, {4, 2}}) {
        p->history->beginMove();
        ASSERT_TRUE(p->history->putGridLetter(c.x, c.y, L'а'));
        p->syncFromHistory();
    }
    p->stepEntry(true);
    EXPECT_EQ(p->entries.current, 0);
    p->stepEntry(true);  // past the two filled words
    EXPECT_EQ(p->entries.current, 3);
    p->stepEntry(true);  // round the list
    EXPECT_EQ(p->entries.current, 0);
    p->stepEntry(false);
    EXPECT_EQ(p->entries.current, 3);
    // Every word full: the next word, as without the setting.
    for (const GridPoint c : {GridPoint{1, 0}, {2, 0}, {1, 2}, {2, 1}, {2, 2}, {3, 2}}) {
        p->history->beginMove();
        ASSERT_TRUE(p->history->putGridLetter(c.x, c.y, L'б'));
        p->syncFromHistory();
    }
    p->stepEntry(false);
    EXPECT_EQ(p->entries.current, 2);
}

TEST_F(Cursor, WithTheSettingTheLastLetterOfAWordGoesToTheNextWordWithAnEmptyCell) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        SkipFilled skip(on);
        auto p = build(
            [](TestPage& t) {
                t.switches().showEntryPanel = true;
                t.switches().lettersEditable = true;
            },
            kEntries);
        p->stepEntry(true);  // the first word, from (0,0) across
        p->selectEntryWord(0);
        ASSERT_EQ(p->entries.current, 0);
        ASSERT_EQ(cur(*p), (GridPoint{0, 0}));
        p->typeLetter(L'к');
        p->typeLetter(L'о');
        EXPECT_EQ(p->entries.current, 0) << "inside the word the cursor goes on";
        p->typeLetter(L'т');
        // On: the down word from the corner, which has empty cells (the
        // test kind selects no word of its own); off: the cursor stays.
        EXPECT_EQ(p->entries.current, on ? 1 : 0);
        if (!on) {
            EXPECT_EQ(cur(*p), (GridPoint{2, 0}));
        }
    }
}
