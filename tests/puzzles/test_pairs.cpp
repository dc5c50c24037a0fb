// Half-letter word pairs (type 20) through the real factory and history:
// picking letters in the strip (Ё and ё included), the derived word, the
// middle cell, placing and taking out, fixed entries as given words.
#include "MoveCheck.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/VCNet.h"

#include <gtest/gtest.h>
#include <wx/dcsvg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

using namespace puzzletest;

namespace {

// в о р о н . .     entry 0 "волк слон" -> во+он across at (0, 0)
// . . о . . . .     entry 1 "громко шлюпка" -> ром+шка down at (2, 0)
// . . м . . . .     entry 2 "скала", fixed, across at (0, 6)
// . . + . . . .     entry 3 "ёлка клён" (for picking Ё)
// . . ш . . . .
// . . к . . . .
// с к а л а . .
tumi::Json pairsPage() {
    auto entry = [](int x, int y, int dir, const std::string& text, int fixed = 0) {
        return tumi::Json{{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", ""}, {"text", text}};
    };
    return pageJson(20, {"+++++--", "--+----", "--+----", "--+----", "--+----", "--+----", "+++++--"},
                    tumi::Json::array({entry(0, 0, 1, "волк слон"), entry(2, 0, 0, "громко шлюпка"),
                                       entry(0, 6, 1, "скала", 1), entry(0, 0, 1, "ёлка клён")}));
}

void pick(tumNet& page, std::initializer_list<int> positions) {
    for (int p : positions) {
        page.history->beginMove();
        page.onStripClick(p, false);
    }
}

void choose(tumNet& page, int entry) {
    page.history->beginMove();
    page.makeEntryCurrent(entry);
}

}  // namespace

TEST(HalfLetterPairs, FixedEntriesAreGivenWords) {
    PuzzleIssue issue({pairsPage()});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(rowText(*page, 6), "скала--");
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(page->grid->isGiven(x, 6)) << x;
    EXPECT_FALSE(page->isEntryShown(2));
    EXPECT_EQ(page->layout.tabTitles, (std::vector<wxString>{"5", "7"}));
    const auto before = snapshot(*page);
    click(*page, 1, 6, true);
    EXPECT_EQ(describe(snapshot(*page)), describe(before)) << "a right click leaves the given word";
    // The same after a replay: the given word is not a move.
    auto again = issue.build<VCNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(rowText(*again, 6), "скала--");
}

// A given pair is written as its derived word, the middle cell keeping
// what it holds; a given word without picked letters is written whole, and
// only into a slot of its length. The printed lists are headed by the
// length of the words they list.
TEST(HalfLetterPairs, FixedPairsGiveTheirDerivedWordAndListsTheirWordsLength) {
    auto entry = [](int x, int y, int dir, const std::string& text, int fixed) {
        return tumi::Json{{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", ""}, {"text", text}};
    };
    // The down word first: the pair across row 0 leaves its middle cell
    // (2, 0) to it.
    const tumi::Json json = pageJson(20, {"+++++--", "--+----", "--+----", "--+----", "--+----", "--+----", "+++++--"},
                                     tumi::Json::array({entry(2, 0, 0, "ромашка", 1), entry(0, 0, 1, "САло роТА", 1),
                                                        entry(0, 6, 1, "сало рота", 1), entry(0, 6, 1, "волк слон", 0),
                                                        entry(0, 6, 1, "громко шлюпка", 0)}));
    PuzzleIssue issue({json});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(rowText(*page, 0), "сарта--") << "са+та around the р of ромашка";
    EXPECT_EQ(columnText(*page, 2), "ромашка") << "a whole given word that fits its slot";
    EXPECT_EQ(rowText(*page, 6), "++а++--") << "a whole given word longer than its slot is left out";
    for (int x : {0, 1, 2, 3, 4}) EXPECT_TRUE(page->grid->isGiven(x, 0)) << x;
    EXPECT_EQ(page->derivedWord(1), wxString(L"са+та"));

    // The printed lists: the 4-letter pairs of 5-cell slots under "4-",
    // the 6-letter ones under "6-".
    const std::vector<PrintPicture> printed = page->printPictureList(2480, 3508, 300, 100);
    const wxString svg = wxFileName::CreateTempFileName("pairs-print");
    {
        wxSVGFileDC dc(svg, 2480, 3508);
        for (const PrintPicture& picture : printed)
            if (picture.hasDrawing()) picture.drawOn(dc, 0, 0);
    }
    const std::string text = tumtest::readAll(svg);  // one text element a word
    wxRemoveFile(svg);
    EXPECT_NE(text.find(">4-буквенные"), std::string::npos);
    EXPECT_NE(text.find(">6-буквенные"), std::string::npos);
    EXPECT_EQ(text.find(">5-буквенные"), std::string::npos);
    EXPECT_EQ(text.find(">7-буквенные"), std::string::npos);
}

TEST(HalfLetterPairs, PicksAreUndoStepsOfTheirOwnAndKeepYo) {
    PuzzleIssue issue({pairsPage()});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    std::vector<std::function<void()>> moves = {
        [&] { page->makeEntryCurrent(3); },
        [&] { page->onStripClick(0, false); },  // Ё
        [&] { page->onStripClick(7, false); },  // the ё of клён
        [&] { page->onStripClick(0, false); },  // ё again
        [&] { page->onStripClick(4, false); },  // the space between the words: nothing
        [&] { page->onStripClick(2, true); },   // a right press picks nothing
    };
    const auto states = checkMovesSurvive(*page, moves, [&] { return std::unique_ptr<tumNet>(issue.buildPage(nullptr, 0)); });
    const wchar_t* answers[] = {L"ёлка клён", L"Ёлка клён", L"Ёлка клЁн", L"ёлка клЁн", L"ёлка клЁн", L"ёлка клЁн"};
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_EQ(states[i].entries[3], std::string("00 - ") + std::string(wxString(answers[i - 1]).utf8_str()))
            << "after move " << i;
    EXPECT_EQ(VCNet::toggledCase(L'Ё'), L'ё');
    EXPECT_EQ(VCNet::toggledCase(L'ё'), L'Ё');
    EXPECT_EQ(VCNet::toggledCase(L'я'), L'Я');
    EXPECT_EQ(VCNet::toggledCase(L'+'), L'+');
}

TEST(HalfLetterPairs, TheDerivedWordNeedsAQuarterOfThePairPickedInEachWord) {
    PuzzleIssue issue({pairsPage()});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    choose(*page, 0);
    EXPECT_EQ(page->derivedWord(0), wxString());
    pick(*page, {0, 1, 7, 8});
    EXPECT_EQ(page->derivedWord(0), wxString(L"во+он"));
    pick(*page, {2});  // three in the first word
    EXPECT_EQ(page->derivedWord(0), wxString());
    click(*page, 1, 0);
    EXPECT_EQ(page->entries.items[0].placed, 0) << "no word, no placing";
    EXPECT_EQ(rowText(*page, 0), "+++++--");
    pick(*page, {2});
    EXPECT_EQ(page->derivedWord(0), wxString(L"во+он"));
}

TEST(HalfLetterPairs, PlacingKeepsTheMiddleCellAndRefusesAClash) {
    PuzzleIssue issue({pairsPage()});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    std::vector<std::function<void()>> moves = {
        [&] { page->makeEntryCurrent(1); },
        [&] { pick(*page, {1, 2, 3, 7, 8, 9}); },  // ром + шлю: "ю" clashes with the "а" of скала
        [&] { page->onCellClick(2, 4, false); },
        [&] { pick(*page, {8, 9, 11, 12}); },  // ром + шка
        [&] { page->onCellClick(2, 4, false); },
        [&] { page->makeEntryCurrent(0); },
        [&] { pick(*page, {0, 1, 7, 8}); },
        [&] { page->onCellClick(1, 0, false); },
        [&] { page->onCellClick(3, 0, true); },  // takes во+он out
    };
    const auto states = checkMovesSurvive(*page, moves, [&] { return std::unique_ptr<tumNet>(issue.buildPage(nullptr, 0)); });
    EXPECT_EQ(describe(states[3]), describe(states[2])) << "the clashing word is refused";
    EXPECT_EQ(columnText(*page, 2), "ром+шка") << "the middle cell holds no letter of its own";
    EXPECT_EQ(rowText(*page, 0), "++р++--") << "во+он taken out";
    EXPECT_EQ(page->entries.current, 0);
    page->history->undo();
    page->syncFromHistory();
    EXPECT_EQ(rowText(*page, 0), "ворон--") << "the middle cell kept the р of ромашка";
}

TEST(HalfLetterPairs, TabsAlternateAndASlotOfTheOtherLengthSwitches) {
    PuzzleIssue issue({pairsPage()});
    TestCanvas canvas;
    auto page = issue.build<VCNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabs.current(), 5);
    page->onTab();
    EXPECT_EQ(page->tabs.current(), 7);
    EXPECT_EQ(page->panelTab(), 1);
    page->onTab();
    EXPECT_EQ(page->tabs.current(), 5);
    page->onTabsClick(page->layout.panelWidth - 1);
    EXPECT_EQ(page->tabs.current(), 7);
    choose(*page, 0);
    EXPECT_EQ(page->tabs.current(), 5) << "the tab follows the current entry";
    pick(*page, {0, 1, 7, 8});
    click(*page, 2, 3);  // the 7-cell slot
    EXPECT_EQ(page->tabs.current(), 7);
    EXPECT_EQ(page->entries.current, -1);
    EXPECT_EQ(page->entries.items[0].placed, 0);
    // Keys and Delete leave the pair's letters alone.
    choose(*page, 0);
    typeKey(*page, L'я');
    page->history->beginMove();
    page->clearCell();
    EXPECT_EQ(page->entries.items[0].answer, wxString(L"ВОлк слОН"));
}
