// The typed grids with an aid beside the grid, built through the real
// factory and driven as the canvas drives them: the crossword with the
// vowels given (type 2), neighbour letters (type 6) and three-word letter
// codes (type 15).
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageStyle.h"
#include "issue/tumDo.h"
#include "puzzles/BSNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/SMNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

using namespace puzzletest;

namespace {

// Orders the characters by code value, so two strings compare equal when they hold the same
// letters the same number of times, whatever order a clue collected them in: "мот" and "отм"
// agree, "оокит" and "окит" do not.
wxString sorted(wxString s) {
    std::wstring w = s.ToStdWstring();
    std::sort(w.begin(), w.end());
    return w;
}

// Red clearly above green and blue: the error style's cells.
bool reddish(const wxImage& img, int x, int y) {
    // The margin of 40 keeps out greys, whose channels are about equal, and the yellow of a cursor
    // cell, whose red is no higher than its green. The channels are promoted to int, so adding 40
    // cannot wrap.
    return img.GetRed(x, y) > img.GetGreen(x, y) + 40 && img.GetRed(x, y) > img.GetBlue(x, y) + 40;
}

}  // namespace

// ---- vowels given (type 2) -------------------------------------------------------

namespace {

// к о т     rows: "кт", "", "кт" of consonants
// и   о
// т о к
tumi::Json vowelsPage() { return pageJson(2, {"кот", "и о", "ток"}, tumi::Json::array()); }

}  // namespace

// No canvas is needed because only the page's state is read. A consonant cell starts as '+', while
// a vowel cell starts with its letter and counts as given.
TEST(VowelsGiven, VowelsAreGivenAndEachRowListsItsConsonants) {
    PuzzleIssue issue({vowelsPage()});
    auto page = issue.build<BSNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+');
    EXPECT_EQ(cellLetter(*page, 1, 0), L'о');
    EXPECT_TRUE(page->grid->isGiven(1, 0));
    EXPECT_TRUE(page->grid->isGiven(0, 1));
    // The middle row holds only vowels and a block. Its empty list still takes a place, so the
    // index into the list is the row number.
    EXPECT_EQ(page->rowConsonants, (std::vector<wxString>{L"кт", L"", L"кт"}));
    EXPECT_EQ(page->layout.marginRight, 3) << "the longest list and a wrong letter";
}

TEST(VowelsGiven, TypingRemovesFromTheListAndAWrongConsonantFollowsIt) {
    PuzzleIssue issue({vowelsPage()});
    TestCanvas canvas;
    auto page = issue.build<BSNet>(canvas.window());
    ASSERT_TRUE(page);
    pressCell(*page, 0, 0);
    // Counted after the press, so the comparison below covers the key alone.
    const size_t before = gridLetterMoves(*page);
    typeKey(*page, L'а');
    EXPECT_EQ(gridLetterMoves(*page), before) << "a vowel records nothing";
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+');

    pressCell(*page, 0, 0);
    typeKey(*page, L'б');
    // The row expects "кт". A typed б is in neither place, so the remaining list stays whole and
    // the letter goes to the extras.
    EXPECT_EQ(page->rowList(0).remaining, L"кт");
    EXPECT_EQ(page->rowList(0).extras, L"б");

    // Drawn after the list in the error style, the list of the cursor's
    // row highlighted.
    wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const int s = page->layout.cellSize;
    // The list starts four cells right of the layout's origin and has one slot per letter: к in 0,
    // т in 1, the wrong б in 2. The middle of the б is therefore x0 + 2 * s + s / 2. The samples
    // at s / 8 stay near the top of a slot, away from the middle of the letter.
    const int x0 = page->layout.originX + s * 4, y0 = page->layout.originY + s / 2;
    EXPECT_TRUE(reddish(img, x0 + 2 * s + s / 2, y0 + s / 8)) << "the wrong б";
    EXPECT_FALSE(reddish(img, x0 + s / 2, y0 + s / 8)) << "the list's к";

    pressCell(*page, 0, 0);
    // The test calls clearCell itself, so it opens the history move first.
    page->history->beginMove();
    page->clearCell();
    EXPECT_TRUE(page->rowList(0).extras.empty());
    pressCell(*page, 0, 0);
    typeKey(*page, L'к');
    // The cell between the two consonants holds the given о. Pressing (2,0) directly keeps this
    // step independent of how typing moves past a given cell.
    pressCell(*page, 2, 0);
    typeKey(*page, L'т');
    EXPECT_TRUE(page->rowList(0).remaining.empty()) << "a fully typed row shows an empty list";
    img = paintPage(*page, 1280, 1024).ConvertToImage();
    EXPECT_EQ(pixelAt(img, x0 + s / 2, y0 + s / 2), 0xE0E4E8u) << "nothing is drawn for it";

    // Undo and the saved solution give the same rows.
    page->history->undo();
    // Every undo in these tests is followed by this call before the grid is read. Only the т is
    // taken back, so к still counts as typed and "т" remains.
    page->syncFromHistory();
    EXPECT_EQ(page->rowList(0).remaining, L"т");
    // A copy, because the page it comes from is destroyed on the next line. The second page is
    // built from the same issue, so equal cells show that the typed letters were kept outside the
    // page.
    const auto cells = page->grid->cells;
    page.reset();
    page = issue.build<BSNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->grid->cells, cells);
    EXPECT_EQ(page->rowList(0).remaining, L"т");
}

TEST(VowelsGiven, ARightClickEmptiesTheCellWithoutTurning) {
    PuzzleIssue issue({vowelsPage()});
    TestCanvas canvas;
    auto page = issue.build<BSNet>(canvas.window());
    ASSERT_TRUE(page);
    pressCell(*page, 0, 0);
    typeKey(*page, L'к');
    pressCell(*page, 0, 0);
    const bool across = page->history->across();
    pressCell(*page, 0, 0, true);
    EXPECT_EQ(page->history->across(), across);
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+');
    page->onTab();
    EXPECT_NE(page->history->across(), across) << "Tab turns to the crossing word";
}

// ---- neighbour letters (type 6) ----------------------------------------------------

namespace {

// к о т - -     blocks (3,0) (4,0) (0,1) (4,1); "-" cells are blocks too.
//   д о м
tumi::Json neighbourPage(const tumi::Json& entries = tumi::Json::array()) {
    return pageJson(6, {"кот--", " дом "}, entries);
}

// Throws instead of using an ASSERT macro, which cannot be used in a function that returns a
// value. The test framework reports the exception as a failure. The reference comes from a pointer
// handed out by the page, so it is not used after the page is gone.
const SMNet::Clue& clueOf(const SMNet& page, int x, int y) {
    const SMNet::Clue* c = page.clueAt(x, y);
    if (!c) throw std::runtime_error("no clue");
    return *c;
}

}  // namespace

// A clue takes the letters of up to eight cells around its block, diagonals included. For (3,0)
// these are т at (2,0), о at (2,1) and м at (3,1), while (4,0) and (4,1) are blocks and add
// nothing. The letters are compared sorted, so the order of collection is left open.
TEST(NeighbourLetters, CluesCollectTheLettersAroundEachBlock) {
    PuzzleIssue issue({neighbourPage()});
    auto page = issue.build<SMNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->clues.size(), 4u);
    struct Case {
        int x, y;
        const wchar_t* letters;
    } cases[] = {
        {3, 0, L"мот"},  // beside a block: (4,0) skipped
        {4, 0, L"м"},    // the corner: two blocks and the outside around it
        {0, 1, L"док"},  // the left edge
        {4, 1, L"м"},
    };
    for (const Case& c : cases) EXPECT_EQ(sorted(clueOf(*page, c.x, c.y).letters), sorted(c.letters)) << c.x << "," << c.y;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 2; ++y)
            if (page->grid->isLetterCell(x, y)) {
                EXPECT_EQ(page->grid->cell(x, y), '+') << "the solution is hidden";
            }
    // This block was written as "-" in the page's rows, but the grid stores it as a space like the
    // others.
    EXPECT_EQ(page->grid->cell(4, 0), ' ');
}

// The only letter cell touching the block (4,0) is (3,1), and its clue is the single letter м. One
// typed key therefore decides the whole match.
TEST(NeighbourLetters, MatchingAndErrorsFollowTheTypedLetters) {
    PuzzleIssue issue({neighbourPage()});
    TestCanvas canvas;
    auto page = issue.build<SMNet>(canvas.window());
    ASSERT_TRUE(page);
    const SMNet::Clue& corner = clueOf(*page, 4, 0);
    pressCell(*page, 3, 1);
    typeKey(*page, L'м');
    // match works from the letters in the grid at the time of the call, so it is called again
    // after each change while the clue itself stays the same. The result has one flag per clue
    // letter.
    SMNet::Match m = page->match(corner);
    EXPECT_FALSE(m.error);
    EXPECT_EQ(m.matched, std::vector<bool>{true});

    pressCell(*page, 3, 1);
    typeKey(*page, L'ж');
    EXPECT_TRUE(page->match(corner).error) << "ж is no letter of the clue";
    wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    // Two pixels in from the cell's corner lies on the clue's background, not on a letter, so this
    // tests the fill colour.
    const wxPoint p = page->layout.cellPixel(4, 0);
    const int s = page->layout.cellSize;
    EXPECT_TRUE(reddish(img, p.x + 2, p.y + 2)) << "the clue is drawn in the error colour";
    // The clue covers its own cell only: the letter cell beside it is not
    // painted over.
    const wxPoint left = page->layout.cellPixel(2, 0);
    EXPECT_FALSE(reddish(img, left.x + s / 2, left.y + 3));

    pressCell(*page, 3, 1, true);
    EXPECT_EQ(page->grid->cell(3, 1), '+') << "a right click empties";
    // An emptied cell holds '+', which is not compared with the clue, so the error goes with the
    // letter.
    EXPECT_FALSE(page->match(corner).error);
    img = paintPage(*page, 1280, 1024).ConvertToImage();
    EXPECT_FALSE(reddish(img, p.x + 2, p.y + 2));

    // The right click was recorded as a move of its own: undoing it brings back the ж, not the м
    // typed before.
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(cellLetter(*page, 3, 1), L'ж');
}

// The block (1,0) has five letter neighbours: two о above and к, и, т below. Each typed letter
// uses up one equal clue letter, so two о match two flags. The third о, typed where the solution
// has и, finds none left and makes an error.
TEST(NeighbourLetters, TwoEqualLettersMatchTwoEqualClueLetters) {
    PuzzleIssue issue({pageJson(6, {"о о", "кит"}, tumi::Json::array())});
    TestCanvas canvas;
    auto page = issue.build<SMNet>(canvas.window());
    ASSERT_TRUE(page);
    const SMNet::Clue& c = clueOf(*page, 1, 0);
    ASSERT_EQ(sorted(c.letters), sorted(L"оокит"));
    pressCell(*page, 0, 0);
    typeKey(*page, L'о');
    pressCell(*page, 2, 0);
    typeKey(*page, L'о');
    SMNet::Match m = page->match(c);
    EXPECT_FALSE(m.error);
    EXPECT_EQ(std::count(m.matched.begin(), m.matched.end(), true), 2);
    pressCell(*page, 1, 1);
    typeKey(*page, L'о');
    EXPECT_TRUE(page->match(c).error) << "a third о has no clue letter left";
}

// The entry covers (1,1) and (2,1) only. The м at (3,1) lies just past its end and must still be
// open for typing, and the block at (0,1) just before its start must still be a clue.
TEST(NeighbourLetters, GivenWordsKeepTheCellsBesideThem) {
    PuzzleIssue issue({neighbourPage(tumi::Json::array({
        {{"x", 1}, {"y", 1}, {"dir", 1}, {"answer", "до"}, {"text", "1"}},
    }))});
    auto page = issue.build<SMNet>(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(cellLetter(*page, 1, 1), L'д');
    EXPECT_TRUE(page->grid->isGiven(2, 1));
    EXPECT_EQ(page->grid->cell(3, 1), '+') << "no end marker after the given word";
    EXPECT_EQ(page->grid->cell(0, 1), ' ') << "the block before it stays a clue";
}

TEST(NeighbourLetters, TheMagnifiedViewShowsTheCursorsSurroundings) {
    PuzzleIssue issue({neighbourPage()});
    TestCanvas canvas;
    auto page = issue.build<SMNet>(canvas.window());
    ASSERT_TRUE(page);
    // The view's rectangle is read after a paint in both halves of this test, first without a
    // cursor and then with one.
    paintPage(*page, 1280, 1024);
    EXPECT_TRUE(page->magnifiedRect().IsEmpty()) << "no cursor, no view";
    pressCell(*page, 3, 1);
    typeKey(*page, L'м');
    // Typing may have moved the cursor on, so this press brings it back to the cell the view is
    // checked against.
    pressCell(*page, 3, 1);
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const wxRect view = page->magnifiedRect();
    ASSERT_FALSE(view.IsEmpty());
    const int s = page->layout.cellSize;
    // The grid is five columns wide, so the view begins at least one cell width beyond it.
    EXPECT_GE(view.x, page->layout.originX + s * 6) << "right of the grid";
    EXPECT_LE(view.GetRight(), 1280);
    // The view shows cells at twice their size with the cursor's cell one step in from the left
    // and top. With the cursor on (3,1), step (2,0) is the grid cell (4,0) and step (1,2) lies
    // below the last row. The offset of 3 pixels keeps each sample off the cell's edge.
    const int big = 2 * s;
    EXPECT_EQ(pixelAt(img, view.x + big + 3, view.y + big + 3), 0xFFFFA0u) << "the cursor cell";
    // Above right of the cursor is the corner block: its clue, magnified.
    const int cx = view.x + 2 * big + 3, cy = view.y + 3;
    EXPECT_EQ(pixelAt(img, cx, cy), 0x485464u) << "the clue's colour";
    // Below the grid's last row: the outside.
    EXPECT_EQ(pixelAt(img, view.x + big + 3, view.y + 2 * big + 3), 0xC0C2C5u);
}

TEST(NeighbourLetters, APageWithoutACanvasRendersNoPicture) {
    PuzzleIssue issue({neighbourPage()});
    auto page = issue.build<SMNet>(nullptr);
    ASSERT_TRUE(page);
    page->onLayoutChanged();
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(page->picturesRendered(), 0u);
    // On paper the clue squares are light grey with black letters.
    const wxImage img = printed[0].ConvertToImage();
    const int a = page->printCellSize(1160, 1674, 150);
    const wxPoint p = GridGeometry::inPicture(a, 5, 2).cellTopLeft(4, 1);
    const wxColour grey = PageStyle::kPaperGrey;
    EXPECT_EQ(pixelAt(img, p.x + 2, p.y + 2), unsigned(grey.Red() << 16 | grey.Green() << 8 | grey.Blue()));
}

// ---- three-word letter codes (type 15) -------------------------------------------------

namespace {

// с о м     across "сом": clue words нос, сок, мох; с is in the first two
// ы         (3), о in all three (7), м in the third (4). The down word has
// р         no entry.
tumi::Json codesPage(const char* digits = "374") {
    // The answer holds digits, not letters. A digit adds 1 for the first clue word, 2 for the
    // second and 4 for the third: с is in нос and сок, so 1 + 2 = 3, о is in all three, so 7, and
    // м is only in мох, so 4.
    return pageJson(15, {"+++", "+  ", "+  "},
                    tumi::Json::array({{{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", digits}, {"text", "нос-сок-мох"}}}));
}

}  // namespace

TEST(ThreeWordCodes, LettersThatDoNotFitTheirDigitConflict) {
    PuzzleIssue issue({codesPage("37")});
    TestCanvas canvas;
    auto page = issue.build<K3Net>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(K3Net::clueWords(L"а-б"), (std::array<wxString, 3>{L"а", L"б", L""}));
    // The page opens on its first word, across from the top left.
    ASSERT_TRUE(page->history->across());
    ASSERT_EQ(page->selectedEntry(), 0);
    struct Case {
        int k;
        wchar_t letter;
        bool conflict;
    } cases[] = {
        {0, L'с', false}, {0, L'м', true},  {1, L'о', false},
        {2, L'ж', false},  // past the answer's end the digit is 0
        {2, L'м', true},
    };
    for (const Case& c : cases) {
        page->history->beginMove();
        page->selectWord(true, 0, 0, c.k, 0);
        typeKey(*page, c.letter);
        EXPECT_EQ(page->conflictAt(c.k), c.conflict) << c.k << " " << char(c.letter);
    }
    // The conflict style in the view's letter row.
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const wxRect row = page->letterRow();
    ASSERT_FALSE(row.IsEmpty());
    const int s = page->layout.cellSize;
    EXPECT_TRUE(reddish(img, row.x + 2 * s + s / 2, row.y + 3));
    EXPECT_FALSE(reddish(img, row.x + s + s / 2, row.y + 3)) << "о fits";
}

TEST(ThreeWordCodes, MarkersShowTheDigitOfEachPosition) {
    PuzzleIssue issue({codesPage()});
    TestCanvas canvas;
    auto page = issue.build<K3Net>(canvas.window());
    ASSERT_TRUE(page);
    pressCell(*page, 2, 0);  // the cursor on м: digit 4
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    const wxRect row = page->letterRow();
    ASSERT_FALSE(row.IsEmpty());
    const int s = page->layout.cellSize;
    auto marker = [&](int k, int r) {
        const wxPoint c = page->markerCentre(row.x + k * s, row.y, r);
        return pixelAt(img, c.x, c.y);
    };
    const unsigned green = 0x00E000u;  // the light palette's lit mark
    EXPECT_EQ(marker(2, 2), green) << "the cursor's digit 4: third word";
    EXPECT_NE(marker(2, 0), green);
    EXPECT_NE(marker(0, 0), green) << "other positions are not lit";
    const unsigned unlit = 0xC0C2C5u;  // the view's background, the shadow colour
    EXPECT_NE(marker(0, 0), unlit) << "digit 3: the first and the second word";
    EXPECT_NE(marker(0, 1), unlit);
    EXPECT_EQ(marker(0, 2), unlit);
    for (int r = 0; r < 3; ++r) EXPECT_NE(marker(1, r), unlit) << "digit 7: all three words";
    EXPECT_EQ(marker(2, 0), unlit) << "digit 4: the third word only";
    // The clue rows: the marker of the third word is lit. Each marker
    // stands left of its row, the marks of a clue word in rows of their own.
    const wxPoint third = page->wordMarkerCentre(2), first = page->wordMarkerCentre(0);
    EXPECT_EQ(pixelAt(img, third.x - s / 6, third.y), green) << "beside its number";
    EXPECT_NE(pixelAt(img, first.x - s / 6, first.y), green);
    EXPECT_LT(third.x, row.x);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(page->markerCentre(row.x, row.y, r).x, row.x + s / 2) << "under the cell's middle";
        EXPECT_GE(page->markerCentre(row.x, row.y, r).y, row.GetBottom()) << "under the letter row";
    }
    EXPECT_GE(page->markerCentre(row.x, row.y, 1).y - page->markerCentre(row.x, row.y, 0).y, s / 4)
        << "rows a good part of a cell apart";
}

TEST(ThreeWordCodes, TheViewFollowsOnlyWordsWithAnEntry) {
    PuzzleIssue issue({codesPage()});
    TestCanvas canvas;
    auto page = issue.build<K3Net>(canvas.window());
    ASSERT_TRUE(page);
    pressCell(*page, 0, 1);  // only the down word runs here
    ASSERT_FALSE(page->history->across());
    EXPECT_EQ(page->selectedEntry(), -1);
    const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
    EXPECT_TRUE(page->letterRow().IsEmpty());
    EXPECT_EQ(pixelAt(img, 1100, page->layout.originY + page->layout.cellSize * 2), 0xE0E4E8u) << "no view";
    page->history->beginMove();
    page->handlePress(false, 1100, 500);  // nothing to hit
    EXPECT_EQ(page->history->cursor(), (GridPoint{0, 1}));
}

TEST(ThreeWordCodes, ViewClicksMoveTheCursorOrClear) {
    PuzzleIssue issue({codesPage()});
    TestCanvas canvas;
    auto page = issue.build<K3Net>(canvas.window());
    ASSERT_TRUE(page);
    // The first word is selected as the page opens: the letters go in at once.
    ASSERT_EQ(page->history->cursor(), (GridPoint{0, 0}));
    typeKey(*page, L'с');
    typeKey(*page, L'о');
    paintPage(*page, 1280, 1024);
    const wxRect row = page->letterRow();
    const int s = page->layout.cellSize;
    page->history->beginMove();
    page->handlePress(false, row.x + s / 2, row.y + s / 2);
    EXPECT_EQ(page->history->cursor(), (GridPoint{0, 0}));
    EXPECT_TRUE(page->history->across());
    page->history->beginMove();
    page->handlePress(true, row.x + s + s / 2, row.y + s / 2);
    EXPECT_EQ(cellLetter(*page, 1, 0), L'+');
    EXPECT_EQ(cellLetter(*page, 0, 0), L'с');
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(cellLetter(*page, 1, 0), L'о');
    // A right click in the grid empties the cell.
    pressCell(*page, 0, 0, true);
    EXPECT_EQ(cellLetter(*page, 0, 0), L'+');
    const auto cells = page->grid->cells;
    page.reset();
    page = issue.build<K3Net>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->grid->cells, cells);
}

// The down word has no entry and so adds nothing to the count.
TEST(ThreeWordCodes, PrintsTheGridAndOneLinePerWord) {
    PuzzleIssue issue({codesPage()});
    auto page = issue.build<K3Net>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    EXPECT_EQ(printed.size(), 3u) << "grid, heading, the across word";
}
