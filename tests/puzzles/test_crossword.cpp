// The crossword with a clue list (types 4 and 16) and its six-word variant
// (type 11), built through the real factory and driven as the canvas does.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/EntryPictureCache.h"
#include "engine/EntryPictures.h"
#include "engine/PageFactory.h"
#include "issue/tumDo.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/region.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace puzzletest;

namespace {

// к и т     across 1 "кит", across 3 "тор",
// о   и     down 1 "кот", down 2 "тир".
// т о р
// The entries start at (0, 0) in the file: the loader places them by number.
tumi::Json crosswordPage(int type, const char* prefix = "") {
    const std::string p = prefix;
    // In these entries dir 1 is across and 0 is down. The tests refer to entries by their order
    // here: 0 is across 1, 1 is across 3, 2 is down 1 and 3 is down 2. Counting word starts row by
    // row puts number 1 at (0, 0), 2 at (2, 0) and 3 at (0, 2).
    return pageJson(type, {"+++", "+ +", "+++"},
                    tumi::Json::array({
                        {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "кит"}, {"text", "1. " + p + "Морской великан"}},
                        {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "тор"}, {"text", "3. " + p + "Бог грома"}},
                        {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "кот"}, {"text", "1. " + p + "Мурлыка"}},
                        {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "тир"}, {"text", "2. " + p + "Место для стрельбы"}},
                    }));
}

// A click as the canvas sends it: one move group, then the press.
void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

// The selected word as the page holds it: its first cell, its direction and the index of its
// entry. Without a selection the cell is (-1, -1) and the entry is -1.
struct Sel {
    int x, y;
    bool across;
    int entry;
};
Sel selection(const tumNet& page) {
    return {page.history->selStart().x, page.history->selStart().y, page.history->across(), page.entries.current};
}
// The four parts are checked with EXPECT, so a failing step reports all its differences and the
// test goes on. The text names the step, since one test calls this many times.
void expectSelection(const tumNet& page, Sel want, const char* what) {
    const Sel got = selection(page);
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.across, want.across) << what;
    EXPECT_EQ(got.entry, want.entry) << what;
}

class Crossword : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Crossword, CluesArePlacedAtTheirNumberedCellsAndListedByTab) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    auto page = issue.build<FKNet>(nullptr);
    ASSERT_TRUE(page);
    // The expected starts follow the order of the entries in the file, although each entry was
    // written there with (0, 0).
    const std::vector<std::pair<int, int>> starts = {{0, 0}, {0, 2}, {0, 0}, {2, 0}};
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(page->entries.items[i].x, starts[i].first) << i;
        EXPECT_EQ(page->entries.items[i].y, starts[i].second) << i;
    }
    // The across tab lists the across clues, the down tab the down clues.
    EXPECT_TRUE(page->isEntryShown(0));
    EXPECT_FALSE(page->isEntryShown(2));
    // Without a cursor onTab has no word to look for, so it only turns the list from the across
    // clues to the down clues.
    page->onTab();
    EXPECT_FALSE(page->isEntryShown(0));
    EXPECT_TRUE(page->isEntryShown(3));
}

TEST_P(Crossword, TabClickHalvesAndTabTurnTheWordThroughTheCursor) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    TestCanvas canvas;
    auto page = issue.build<FKNet>(canvas.window());
    ASSERT_TRUE(page);
    // onTabsClick takes x from the left edge of the panel, so w - 5 falls in the right half, the
    // down tab, and 5 in the left half, the across tab.
    const int w = page->layout.panelWidth;

    click(*page, 0, 0);
    expectSelection(*page, {0, 0, true, 0}, "click on the corner: across 1");
    page->onTabsClick(w - 5);
    expectSelection(*page, {0, 0, false, 2}, "right half: down 1 through the cursor");
    page->onTabsClick(5);
    expectSelection(*page, {0, 0, true, 0}, "left half: across 1 again");
    page->onTab();
    expectSelection(*page, {0, 0, false, 2}, "Tab: down 1");
    EXPECT_EQ(page->history->cursor().x, 0);

    // A cell in a down word only: the across tab finds no word there, and
    // the cursor, its word and its direction stay, so typing goes on.
    click(*page, 2, 1);
    expectSelection(*page, {2, 0, false, 3}, "click in down 2");
    page->onTabsClick(5);
    expectSelection(*page, {2, 0, false, 3}, "no across word through (2, 1)");
    EXPECT_EQ(page->history->cursor().x, 2);
    EXPECT_EQ(page->history->cursor().y, 1);
    page->onTab();
    expectSelection(*page, {2, 0, false, 3}, "Tab: no across word either");
    // typeLetter is called directly, so the test opens the move group first.
    page->history->beginMove();
    page->typeLetter(L'ж');
    // 0xE6 is the Windows-1251 byte of ж, the form in which the grid keeps its letters.
    EXPECT_EQ(page->grid->cell(2, 1), 0xE6) << "the letter typed after the tab click lands";
}

TEST_P(Crossword, TabAndTabClicksWithoutACursorReadNoCell) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    auto page = issue.build<FKNet>(nullptr);
    ASSERT_TRUE(page);
    // This is the precondition of the whole test: the page starts with no cursor, and -1 must
    // never be used as a cell index.
    ASSERT_EQ(page->history->cursor().x, -1);
    page->onTab();
    // Only the direction changes, from across to down. The word start and the entry keep their -1,
    // and the next click on the left tab turns the direction back.
    expectSelection(*page, {-1, -1, false, -1}, "Tab without a cursor only turns");
    page->onTabsClick(1);
    expectSelection(*page, {-1, -1, true, -1}, "tab click without a cursor only turns");
    page->moveCursor(1, 0);
    expectSelection(*page, {-1, -1, true, -1}, "an arrow key without a cursor");
}

TEST_P(Crossword, AClickOnAClueSelectsItsWordAndKeepsACursorInside) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    TestCanvas canvas;
    auto page = issue.build<FKNet>(canvas.window());
    ASSERT_TRUE(page);
    // The points below are read from the layout, so the page is first painted at a known window
    // size.
    paintPage(*page, 1280, 1024);
    const int x = page->layout.panelX() + 40;
    const int first = page->layout.panelTop() + page->layout.tabsHeight();
    // The clues are stacked by the heights of their pictures, so the second one begins h0 below
    // the first. Adding 2 pixels moves the point off the edge between them.
    const int h0 = entryPictureHeight(page->entries, page->entries.items[0]);

    // No cell is selected yet, so the cursor goes to the first cell of the word, (0, 2).
    page->handlePress(false, x, first + h0 + 2);  // the second across clue
    expectSelection(*page, {0, 2, true, 1}, "clue 3 across");
    EXPECT_EQ(page->history->cursor().x, 0);
    EXPECT_EQ(page->history->cursor().y, 2);

    // (2, 0) is the last cell of across 1. Selecting that clue must leave the cursor there and not
    // send it back to (0, 0).
    click(*page, 2, 0);
    page->handlePress(false, x, first + 2);  // clue 1 across, the cursor lies in it
    expectSelection(*page, {0, 0, true, 0}, "clue 1 across");
    EXPECT_EQ(page->history->cursor().x, 2);
}

TEST_P(Crossword, ARightClickEmptiesALetterUndoablyAndLeavesBlocksAlone) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    TestCanvas canvas;
    auto page = issue.build<FKNet>(canvas.window());
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    typeKey(*page, L'к');
    typeKey(*page, L'и');
    EXPECT_EQ(cellLetter(*page, 1, 0), L'и');
    EXPECT_EQ(page->history->cursor().x, 2) << "typing moves along the word";

    // The click opens a move group of its own, so the undo below brings back и alone and leaves
    // the typed letters in place.
    click(*page, 1, 0, true);
    EXPECT_EQ(cellLetter(*page, 1, 0), L'+');
    EXPECT_EQ(cellLetter(*page, 0, 0), L'к');
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(cellLetter(*page, 1, 0), L'и');

    const auto cells = page->grid->cells;
    // The click on the block may add moves of other kinds, so only the moves after this index are
    // looked at, and none of them may change a letter.
    const size_t moves = page->history->moves.size();
    click(*page, 1, 1, true);
    EXPECT_EQ(page->grid->cells, cells);
    for (size_t i = moves; i < page->history->moves.size(); ++i)
        EXPECT_NE(page->history->moves[i].code, MOVE_GRID_LETTER);
}

TEST_P(Crossword, ARightClickOnAClueTogglesItsMark) {
    PuzzleIssue issue({crosswordPage(GetParam())});
    TestCanvas canvas;
    auto page = issue.build<FKNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    const int x = page->layout.panelX() + 40, y = page->layout.panelTop() + page->layout.tabsHeight() + 2;
    page->history->beginMove();
    page->handlePress(true, x, y);
    EXPECT_EQ(page->entries.items[0].mark, 1);
    // The second press gets its own move group. The undo then takes back only that press, and the
    // mark returns to 1 rather than to its first state.
    page->history->beginMove();
    page->handlePress(true, x, y);
    EXPECT_EQ(page->entries.items[0].mark, 0);
    page->history->undo();
    EXPECT_EQ(page->entries.items[0].mark, 1) << "the mark is a move of the history";
    EXPECT_EQ(page->entries.current, -1) << "a right click does not select";
}

// Each Crossword test runs once for either page type, and both types must build as FKNet.
INSTANTIATE_TEST_SUITE_P(Types, Crossword, ::testing::Values(4, 16));

// ---- print order -------------------------------------------------------------------

namespace {

// The crossword printed with a record of the clue list's order.
class RecordingCrossword : public FKNet {
public:
    // The loader is registered under this code, and the test page carries the same number as its
    // type, so the factory builds this class.
    static constexpr int kType = 98;
    static tumNet* load(tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t) {
        auto* page = new RecordingCrossword(h, r, c, t);
        // setUp and layOutEntries run once the object is complete, so virtual calls made from them
        // reach the overrides of this class. Called from a base constructor, they would not.
        page->setUp();
        page->layOutEntries();
        return page;
    }
    wxString entryHtml(const Entry& e, int number) override {
        // Adding 100 keeps the two directions apart in one list: across 1 is recorded as 1 and
        // down 1 as 101. The base class still makes the HTML, so printing goes on as usual.
        printed.push_back(number + (e.across ? 0 : 100));
        return FKNet::entryHtml(e, number);
    }
    std::vector<int> printed;

private:
    using FKNet::FKNet;
};

}  // namespace

TEST(CrosswordPrint, CluesArePrintedAcrossThenDownByNumber) {
    // A crossword in all but its code: the crossword's traits.
    ASSERT_TRUE(traitsOf(4));
    // The registration has to come before the build, which looks the loader up by the page type.
    // The check above makes sure that the traits pointer can be dereferenced.
    registerPageType(RecordingCrossword::kType, &RecordingCrossword::load, *traitsOf(4), nullptr);
    // Down clues first and out of order in the file.
    tumi::Json page = pageJson(RecordingCrossword::kType, {"+++", "+ +", "+++"},
                               tumi::Json::array({
                                   {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "тир"}, {"text", "2. Тир"}},
                                   {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "тор"}, {"text", "3. Тор"}},
                                   {{"x", 0}, {"y", 0}, {"dir", 0}, {"answer", "кот"}, {"text", "1. Кот"}},
                                   {{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "кит"}, {"text", "1. Кит"}},
                               }));
    PuzzleIssue issue({page});
    auto p = issue.build<RecordingCrossword>(nullptr);
    ASSERT_TRUE(p);
    const std::vector<wxBitmap> pictures = p->printPage(2480, 3508, 300, 100);
    // The file order is down 2, across 3, down 1, across 1. Printing it as it stands would give
    // 102, 3, 101, 1, so the expected list needs both the split by direction and the sort by
    // number.
    EXPECT_EQ(p->printed, (std::vector<int>{1, 3, 101, 102}));
    EXPECT_GE(pictures.size(), 4u);
}

// ---- six-word clues ----------------------------------------------------------------

TEST(SixWordClues, FragmentsFollowTheClueNumberAndMissingOnesStayEmpty) {
    struct Case {
        const wchar_t* text;
        std::vector<const wchar_t*> want;
    };
    // A leading number goes only when a dot follows it, so "12." is dropped and "2024" is kept.
    // Hyphens and runs of spaces separate fragments, and whatever follows the sixth is left out,
    // such as "девять". Short and empty texts are filled up to six with empty strings.
    const Case cases[] = {
        {L"12. море глубина водолаз якорь ракушка ил", {L"море", L"глубина", L"водолаз", L"якорь", L"ракушка", L"ил"}},
        {L"3. кира-бира раз  два семь восемь девять", {L"кира", L"бира", L"раз", L"два", L"семь", L"восемь"}},
        {L"4. поезд купе", {L"поезд", L"купе", L"", L"", L"", L""}},
        {L"2024 год", {L"2024", L"год", L"", L"", L"", L""}},
        {L"", {L"", L"", L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        const std::vector<wxString> got = BBNet::fragments(c.text);
        // The size is asserted before the loop, which reads six elements.
        ASSERT_EQ(got.size(), 6u) << c.text;
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(got[i], wxString(c.want[i])) << c.text << " #" << i;
    }
}

TEST(SixWordClues, CluesAreBlocksAndRightClicksMarkNothing) {
    PuzzleIssue issue({crosswordPage(11)});
    TestCanvas canvas;
    auto page = issue.build<BBNet>(canvas.window());
    ASSERT_TRUE(page);
    // A clue is one block of three boxes, whatever its text's length.
    const int h = page->boxHeight();
    for (int i = 0; i < page->entries.count(); ++i) {
        EXPECT_EQ(page->entryPictureOf(i, 0).GetHeight(), h + 14);
        EXPECT_EQ(page->entryPictureOf(i, 1).GetWidth(), page->layout.panelWidth);
    }
    EXPECT_EQ(page->entries.items[1].x, 0);
    EXPECT_EQ(page->entries.items[1].y, 2) << "the number still places the entry";

    paintPage(*page, 1280, 1024);
    page->history->beginMove();
    // The press falls on the first clue, where the other crosswords would toggle a mark. The left
    // press at the same point then shows that the clue was really hit.
    page->handlePress(true, page->layout.panelX() + 40, page->layout.panelTop() + page->layout.tabsHeight() + 2);
    EXPECT_EQ(page->entries.items[0].mark, 0);
    page->handlePress(false, page->layout.panelX() + 40, page->layout.panelTop() + page->layout.tabsHeight() + 2);
    EXPECT_EQ(page->entries.current, 0) << "a left click still selects";
}

// The clues of the tab opened after the first paint are measured for the
// repaint before they are drawn: they are measured as their boxes, never
// as lines of text that the panel would then show.
TEST(SixWordClues, TheOtherTabShowsBoxesTheFirstTimeItIsOpened) {
    PuzzleIssue issue({crosswordPage(11)});
    TestCanvas canvas;
    auto page = issue.build<BBNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    ASSERT_EQ(page->panelTab(), 0);
    // There is no cursor, so the click only turns the tab. The down clues, entries 2 and 3, have
    // not been shown until now.
    page->onTabsClick(page->layout.panelWidth - 5);
    page->refresh();
    ASSERT_EQ(page->panelTab(), 1);
    const wxImage shown = paintPage(*page, 1280, 1024).ConvertToImage();
    const int h = page->boxHeight();
    for (int i : {2, 3}) {
        ASSERT_TRUE(page->isEntryShown(i));
        EXPECT_EQ(page->entryPictureOf(i, 0).GetHeight(), h + 14) << i;
    }
    // The second down clue's boxes begin where one block of boxes ends.
    const int panelX = page->layout.panelX();
    // The sample lies 6 pixels into the list and half a box further down, on the left border of a
    // box. The same spot in the second block is h + 14 lower. If the clues were measured as text,
    // the second block would begin elsewhere and the two pixels could differ.
    const int first = page->layout.panelTop() + page->layout.tabsHeight() + 6 + h / 2;
    EXPECT_EQ(pixelAt(shown, panelX + 6, first + h + 14), pixelAt(shown, panelX + 6, first))
        << "the same box border at the same place in both blocks";
}

TEST(SixWordClues, OnlyTheCluesThePanelShowsAreDrawn) {
    // A page of thousands of clues costs the pictures of one screenful,
    // not one set of pictures per clue.
    tumi::Json page = crosswordPage(11);
    tumi::Json many = tumi::Json::array();
    // The directions alternate, so 1500 of the clues belong to the across tab, which is open
    // first. That is far more than the panel can show at once.
    for (int i = 0; i < 3000; ++i)
        many.push_back({{"x", 0}, {"y", 0}, {"dir", i % 2}, {"answer", "кит"},
                        {"text", std::to_string(i + 1) + ". раз два три четыре пять шесть"}});
    page["entries"] = many;
    PuzzleIssue issue({page});
    TestCanvas canvas;
    auto built = issue.build<BBNet>(canvas.window());
    ASSERT_TRUE(built);
    paintPage(*built, 1280, 1024);
    int drawn = 0;
    // A clue counts as drawn once its cache exists and holds a picture. The comparison yields 0 or
    // 1, which is added to the count.
    for (const Entry& e : built->entries.items) drawn += e.pictureCache && !e.pictureCache->pictures.empty();
    EXPECT_GT(drawn, 0);
    // The limit is loose, so that a change of font or box size does not break the test, but far
    // below the 1500 clues of the open tab.
    EXPECT_LT(drawn, 40);
}

TEST(SixWordClues, PrintsTheGridThenOneBlockAClueUnderEachHeading) {
    PuzzleIssue issue({crosswordPage(11)});
    auto page = issue.build<BBNet>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<wxBitmap> pictures = page->printPage(2480, 3508, 300, 100);
    // grid, across heading, 2 clues, down heading, 2 clues
    ASSERT_EQ(pictures.size(), 7u);
    const int clueHeight = pictures[2].GetHeight();
    // Indices 2 and 3 are the across clues, 5 and 6 the down clues. Index 4 between them is a
    // heading and must be lower than a clue.
    for (size_t i : {2u, 3u, 5u, 6u}) {
        EXPECT_EQ(pictures[i].GetHeight(), clueHeight) << i;
        EXPECT_GT(pictures[i].GetWidth(), 3 * clueHeight / 2) << "three boxes side by side";
    }
    EXPECT_LT(pictures[4].GetHeight(), clueHeight) << "the down heading";
}

// A move repaints only what changed: painting just the area the page asked
// for over what was shown gives the pixels of a whole paint, after every
// kind of move; a scroll that moves nothing asks for nothing.
TEST(CrosswordRepaint, APaintOfTheChangedAreaEqualsAWholePaint) {
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    const int w = 1000, h = 450;  // the clue list overflows: it scrolls
    TestCanvas canvas(w, h);
    std::unique_ptr<FKNet> page = issue.build<FKNet>(canvas.window(), 0);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->traits().partialRepaint);
    // This bitmap plays the part of the window: it keeps its pixels from step to step, and only
    // damaged areas are painted over.
    wxBitmap shown(w, h, 24);
    {
        // The memory context lives in a block of its own, because a bitmap has to be released by
        // its wxMemoryDC before it is used elsewhere.
        wxMemoryDC dc(shown);
        page->paint(dc, w, h);
    }
    // The damage collected up to the first paint is dropped, so that the first step is judged by
    // its own changes alone.
    page->takeDamage();
    const wxSize cell(page->layout.cellSize, page->layout.cellSize);
    auto centre = [&](int x, int y) { return page->layout.cellPixel(x, y) + wxPoint(cell.x / 2, cell.y / 2); };
    // The canvas sequence of move group and press is followed by refresh, so that the changes are
    // known before the loop takes the damage.
    auto press = [&](wxPoint p, bool right = false) {
        page->history->beginMove();
        page->handlePress(right, p.x, p.y);
        page->refresh();
    };
    const int panelX = page->layout.panelX();
    // The steps build on each other and their order matters: each starts from the cursor, letters,
    // tab and scroll position that the one before left behind.
    const struct Step {
        const char* what;
        std::function<void()> act;
        bool small;  // a fraction of the window
    } steps[] = {
        {"press on a cell", [&] { press(centre(0, 0)); }, false},
        {"a letter", [&] { typeKey(*page, L'с'); }, true},
        {"two letters", [&] { typeKey(*page, L'а'); typeKey(*page, L'п'); }, true},
        {"arrow right", [&] { page->moveCursor(1, 0); }, true},
        {"arrow down", [&] { page->moveCursor(0, 1); }, false},
        {"delete", [&] { page->clearCell(); page->refresh(); }, true},
        {"tab", [&] { page->onTab(); page->refresh(); }, false},
        {"next clue", [&] { page->stepEntry(true); }, false},
        {"previous clue", [&] { page->stepEntry(false); }, false},
        {"press on a clue", [&] { press({panelX + 40, page->layout.panelTop() + page->layout.tabsHeight() + 60}); }, false},
        {"mark a clue", [&] { press({panelX + 40, page->layout.panelTop() + page->layout.tabsHeight() + 90}, true); }, false},
        {"scroll down", [&] { page->scrollPanel(3); }, false},
        {"scroll up", [&] { page->scrollPanel(-1); }, false},
        {"a letter after scrolling", [&] { press(centre(4, 4)); typeKey(*page, L'о'); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        const wxRegion damage = page->takeDamage();
        {
            wxMemoryDC dc(shown);
            // With no damage nothing is painted at all, so the old pixels must already equal a
            // whole paint.
            if (!damage.IsEmpty()) {
                // paint is asked for the whole page as usual, and the clipping region keeps its
                // output inside the damaged area. A change outside the reported damage therefore
                // leaves old pixels behind, and the comparison finds them.
                dc.SetDeviceClippingRegion(damage);
                page->paint(dc, w, h);
            }
        }
        const wxImage a = shown.ConvertToImage(), b = paintPage(*page, w, h).ConvertToImage();
        // wxImage holds three bytes per pixel, so 1000 * 450 * 3 = 1350000 bytes are compared.
        EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), size_t(w) * size_t(h) * 3)) << s.what;
        // The bounding box is measured, not the region itself, so two small changes far apart
        // would count as a large one. The limit is 1000 * 450 / 8 = 56250 pixels.
        const wxRect box = damage.GetBox();
        if (s.small) {
            EXPECT_LT(box.width * box.height, w * h / 8) << s.what;
        }
    }
    // Nothing moves: nothing is asked for.
    page->scrollPanel(-100);
    page->takeDamage();
    page->scrollPanel(-1);
    EXPECT_TRUE(page->takeDamage().IsEmpty()) << "a scroll past the top";
    page->refresh();
    EXPECT_TRUE(page->takeDamage().IsEmpty()) << "a refresh after no change";
}

TEST(CrosswordBuild, APageBuiltAgainWrapsNoClueAgain) {
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1000, 700);
    std::vector<wxString> first;
    {
        std::unique_ptr<FKNet> page = issue.build<FKNet>(canvas.window(), 0);
        ASSERT_TRUE(page);
        // The texts are copied because the page and its entries are gone when the block ends,
        // before the second build.
        for (const Entry& e : page->entries.items) first.push_back(e.text);
    }
    // The counter is not tied to a page, so other tests may have raised it. It is read after the
    // first build and only has to stay the same through the second.
    const size_t wrapped = entryListsWrapped();
    std::unique_ptr<FKNet> again = issue.build<FKNet>(canvas.window(), 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(entryListsWrapped(), wrapped) << "the kept wrapping is used";
    ASSERT_EQ(again->entries.items.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again->entries.items[i].text, first[i]) << i;
    // Without a line break in at least one clue, the equal texts above would not show that wrapped
    // text was carried over.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const wxString& t) { return t.find('\n') != wxString::npos; }))
        << "the clues are wrapped";
}
