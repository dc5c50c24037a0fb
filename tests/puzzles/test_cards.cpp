// The scanword with clue cards to place (type 14): card tabs, placing and
// taking out cards, the words of a placed card, the zoom, the keyword row
// and the printed cards, built through the real factory and history.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/EntryPictures.h"
#include "issue/tumDo.h"
#include "options/tumOptions.h"
#include "puzzles/RUNet.h"
#include "puzzles/SKNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// A card: its x and y bytes are the arrow codes of its upper and lower
// clue, its text the upper clue, its answer the lower one.
tumi::Json card(int upper, int lower, const std::string& upperText, const std::string& lowerText) {
    return {{"x", upper}, {"y", lower}, {"dir", 1}, {"fixed", 0}, {"answer", lowerText}, {"text", upperText}};
}

//      0  1  2  3  4
//  0   -  +  +  +  +      clue cells: (0, 0), (0, 2) and, around the
//  1   +  +  +  +  +      given answer "кот", (0, 3) and (4, 3)
//  2   -  +  +  +  +
//  3   +  к  о  т  +
// Marks 1 at (1, 0) and 2 at (2, 1).
tumi::Json cardPage(int badCode = 2) {
    tumi::Json page = pageJson(14, {"-++++", "+++++", "-++++", "+++++"},
                               tumi::Json::array({
                                   card(18, 37, "Река", "Нота"),    // double: tab 2
                                   card(badCode, -1, "Кот", ""),    // straight right: tab 0
                                   card(2, 1, "Лес", "Мех"),        // codes that read as cell (2, 1)
                                   card(-1, 38, "", "Ткань"),       // straight down: tab 1
                                   {{"x", 1}, {"y", 3}, {"dir", 1}, {"fixed", 1}, {"answer", "кот"}, {"text", "Зверь"}},
                               }));
    page["marks"] = {"01000", "00200", "00000", "00000"};
    return page;
}

void press(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.handlePress(right, page.layout.cellPixel(col, row).x + 3, page.layout.cellPixel(col, row).y + 3);
}

struct Word {
    bool across;
    int x, y;
    bool operator==(const Word& o) const { return across == o.across && x == o.x && y == o.y; }
};
Word selected(const tumNet& page) { return {page.history->across(), page.history->selStart().x, page.history->selStart().y}; }

}  // namespace

TEST(ClueCards, CardsStartInThePanelUnderTheTabOfTheirArrows) {
    PuzzleIssue issue({cardPage()});
    TestCanvas canvas;
    auto page = issue.build<RUNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabOf, (std::vector<int>{2, 0, 2, 1, -1}));
    EXPECT_EQ(page->cards.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page->entries.items[size_t(i)].placed, 0) << i;
    // The given answer is in the grid between two clue cells; no card's
    // text is, not even the one whose codes read as a cell.
    EXPECT_EQ(cellLetter(*page, 1, 3), L'к');
    EXPECT_EQ(cellLetter(*page, 3, 3), L'т');
    EXPECT_EQ(page->grid->cell(0, 3), ' ');
    EXPECT_EQ(page->grid->cell(4, 3), ' ');
    EXPECT_EQ(page->grid->cell(0, 0), ' ');
    EXPECT_EQ(page->grid->cell(2, 1), '+');
    EXPECT_EQ(page->grid->cell(2, 2), '+');
    EXPECT_EQ(page->keywordTemplate, wxString("**"));
    EXPECT_EQ(page->layout.marginTop, 2);

    paintPage(*page, 800, 600);
    const int P = page->layout.panelWidth;
    EXPECT_EQ(P, 28 * page->scale);
    auto shown = [&] {
        std::vector<int> v;
        for (int i = 0; i < page->entries.count(); ++i)
            if (page->isEntryShown(i)) v.push_back(i);
        return v;
    };
    EXPECT_EQ(page->panelTab(), 1);
    EXPECT_EQ(shown(), std::vector<int>{1});
    page->onTabsClick(P * 2 / 5 + 1);
    EXPECT_EQ(shown(), std::vector<int>{3});
    EXPECT_EQ(page->panelTab(), 2);
    page->makeEntryCurrent(3);
    page->onTabsClick(P * 3 / 5 + 1);
    EXPECT_EQ(shown(), (std::vector<int>{0, 2}));
    EXPECT_EQ(page->entries.current, -1) << "a tab click clears the current card";
    // Every shown card has its two pictures.
    for (int i : {0, 2}) EXPECT_GT(entryPictureHeight(page->entries, page->entries.items[size_t(i)]), 20);
}

TEST(ClueCards, APlacedCardMakesItsWordsAndGoesBackOnARightClick) {
    PuzzleIssue issue({cardPage()});
    TestCanvas canvas;
    {
        auto page = issue.build<RUNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 800, 600);

        // No current card: a click on a clue cell places nothing.
        press(*page, 0, 0);
        EXPECT_EQ(page->entries.items[0].placed, 0);

        page->onTabsClick(page->layout.panelWidth * 3 / 5 + 1);
        page->makeEntryCurrent(0);
        press(*page, 0, 0);
        const Entry& e = page->entries.items[0];
        EXPECT_EQ(e.placed, 1);
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.y, 0);
        EXPECT_TRUE(page->isEntryShown(0)) << "the current card stays in view";
        EXPECT_EQ(selected(*page), (Word{true, 1, 0})) << "its upper word (18: right of the cell)";
        press(*page, 0, 0);
        EXPECT_EQ(selected(*page), (Word{false, 0, 1})) << "then its lower word (37: below it)";
        press(*page, 0, 0);
        EXPECT_EQ(selected(*page), (Word{true, 1, 0})) << "and back";

        // A placed current card is not placed a second time (the click
        // only turns to its other word).
        press(*page, 0, 2);
        EXPECT_EQ(page->entries.items[0].x, 0);
        EXPECT_EQ(page->entries.items[0].y, 0);
        EXPECT_EQ(selected(*page), (Word{false, 0, 1}));

        // Its word takes letters; the keyword row shows the marked one.
        press(*page, 0, 0);
        EXPECT_EQ(selected(*page), (Word{true, 1, 0}));
        typeKey(*page, L'р');
        EXPECT_EQ(cellLetter(*page, 1, 0), L'р');
        EXPECT_EQ(page->keywordRow()[0].ch, L'р');
        EXPECT_EQ(page->keywordRow()[1].ch, L'+');

        // Undo takes the letter and then the card back; redo returns both.
        page->history->undoAll();
        page->syncFromHistory();
        EXPECT_EQ(page->entries.items[0].placed, 0);
        EXPECT_EQ(page->grid->cell(1, 0), '+');
        while (page->history->canRedo()) page->history->redo();
        page->syncFromHistory();
        EXPECT_EQ(page->entries.items[0].placed, 1);
        EXPECT_EQ(cellLetter(*page, 1, 0), L'р');
        ASSERT_TRUE(page->history->save());
    }
    // Built again from the solution file: the card lies in its cell and
    // makes its words.
    auto page = issue.build<RUNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    EXPECT_EQ(page->entries.items[0].placed, 1);
    const ClueCard* c = page->cardOf(0);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->upper.hasWord && c->lower.hasWord);
    EXPECT_EQ(c->lower.x, 0);
    EXPECT_EQ(c->lower.y, 1);
    EXPECT_EQ(cellLetter(*page, 1, 0), L'р');

    // A right click on it takes it back to the panel; one on a letter
    // clears it, one on a given letter keeps it.
    press(*page, 0, 0, true);
    EXPECT_EQ(page->entries.items[0].placed, 0);
    EXPECT_FALSE(page->cardOf(0)->upper.hasWord);
    press(*page, 1, 0, true);
    EXPECT_EQ(page->grid->cell(1, 0), '+');
    press(*page, 1, 3, true);
    EXPECT_EQ(cellLetter(*page, 1, 3), L'к');
    page->history->undo();
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(page->entries.items[0].placed, 1);
}

// The zoom: "+" and "-" zones change RusScale (saved) within 1 and the
// largest scale at which the panel fits; presses beyond are ignored.
TEST(ClueCards, TheZoomStaysBetweenOneAndWhatTheWindowHolds) {
    PuzzleIssue issue({cardPage()});
    TestCanvas canvas(800, 600);
    options().RusScale = 6;
    auto page = issue.build<RUNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    EXPECT_EQ(page->largestScale(), 800 / 2 / 28);
    auto plus = [&] { page->onTabsClick(1); };
    auto minus = [&] { page->onTabsClick(page->layout.panelWidth - 1); };
    plus();
    EXPECT_EQ(page->scale, 7);
    EXPECT_EQ(options().RusScale, 7);
    EXPECT_EQ(page->layout.panelWidth, page->panelColumns * 28 * 7);
    for (int i = 0; i < 30; ++i) plus();
    EXPECT_EQ(page->scale, page->largestScale());
    for (int i = 0; i < 30; ++i) minus();
    EXPECT_EQ(page->scale, 1);
    EXPECT_EQ(options().RusScale, 1);
    EXPECT_EQ(page->layout.panelWidth, page->panelColumns * 28);
    const wxBitmap& small = entryPicture(page->entries, page->entries.items[1], 0);
    EXPECT_GT(small.GetWidth(), 0);
    EXPECT_GT(small.GetHeight(), 0);
    paintPage(*page, 800, 600);
    // Presses outside the strip's width do nothing.
    page->onTabsClick(-5);
    page->onTabsClick(page->layout.panelWidth);
    EXPECT_EQ(page->scale, 1);

    // A stored scale larger than the window holds is cut down.
    options().RusScale = tumOptions::kMaxRusScale;
    TestCanvas narrow(400, 600);
    auto again = issue.build<RUNet>(narrow.window());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->scale, 400 / 2 / 28);
    paintPage(*again, 400, 600);
    EXPECT_LE(again->layout.panelWidth, 200);
    EXPECT_GT(again->layout.cellSize, 1);
    options().RusScale = 6;
}

TEST(ClueCards, ABadArrowCodeIsToldOnceWhenThePageIsBuilt) {
    tumtest::RecordingPrompt prompt;
    PuzzleIssue issue({cardPage(0)});
    TestCanvas canvas;
    auto page = issue.build<RUNet>(canvas.window());
    ASSERT_TRUE(page);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, wxString(SKNet::kBadArrowText));
    EXPECT_EQ(page->badArrows(), std::vector<int>{1});
    paintPage(*page, 800, 600);
    page->makeEntryCurrent(1);
    press(*page, 0, 2);
    EXPECT_EQ(page->entries.items[1].placed, 1);
    EXPECT_FALSE(page->cardOf(1)->upper.hasWord) << "a bad arrow leads to no word";
    paintPage(*page, 800, 600);
    page->printPage(1240, 1754, 150, 40);
    EXPECT_EQ(prompt.told.size(), 1u) << "painting and printing tell nothing";
    auto quiet = issue.build<RUNet>(nullptr);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(prompt.told.size(), 1u);
}

TEST(ClueCards, ThePrintedPageIsTheGridAndOneFramedPictureACard) {
    PuzzleIssue issue({cardPage()});
    TestCanvas canvas;
    auto page = issue.build<RUNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 800, 600);
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    ASSERT_EQ(printed.size(), 1u + page->cards.size());
    const int f = 150 / 30, g = 150 / 72;
    for (size_t i = 1; i < printed.size(); ++i) {
        const wxImage img = printed[i].ConvertToImage();
        EXPECT_EQ(img.GetWidth(), 25 * f + 2 * g);
        EXPECT_EQ(img.GetHeight(), 32 * f + 2 * g);
        // The box's frame: black at its left edge, white inside.
        EXPECT_EQ(pixelAt(img, 5 * f, 5 * f + g + 8 * f), 0x000000u) << i;
        EXPECT_EQ(pixelAt(img, 5 * f + 3, 5 * f + g + 3), 0xFFFFFFu) << i;
    }
}
