// The anagram crossword (type 8), built through the real factory and history
// and driven as the canvas drives it.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/ANNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

tumi::Json entry(int dir, const std::string& text, int fixed = 0) {
    return {{"x", 0}, {"y", 0}, {"dir", dir}, {"fixed", fixed}, {"answer", "+"}, {"text", text}};
}

// к и т     across 1 "кит", across 3 "тор" (or a given "тор"),
// о   и     down 1 "кот", down 2 "тир".
// т о р     The entries start at (0, 0) in the file: the numbers place them.
tumi::Json anagramPage(bool givenTor = false) {
    return pageJson(8, {"+++", "+ +", "+++"},
                    tumi::Json::array({
                        entry(1, "1. т + ик"),
                        givenTor ? entry(1, "3. тор", 1) : entry(1, "3. р + о т"),
                        entry(0, "1. ток"),
                        entry(0, "2. р + ит"),
                    }));
}

// A word with ё: "мёд" from "дём".
tumi::Json honeyPage() {
    return pageJson(8, {"+++"}, tumi::Json::array({entry(1, "1. Д + ЁМ")}));
}

void enter(ANNet& page) {
    page.history->beginMove();
    page.onEnter();
}

// Centre of a strip letter on the canvas.
wxPoint stripPoint(ANNet& page, int position) {
    const int s = page.layout.cellSize;
    return page.layout.stripOrigin(page.stripText()) + wxPoint(position * s + s / 2, s / 2);
}

// A drag of one strip letter onto another with the mouse.
void dragLetter(ANNet& page, int from, int to) { dragMouse(page, stripPoint(page, from), stripPoint(page, to)); }

struct Shown {
    explicit Shown(tumi::Json json) : issue{json}, page(issue.build<ANNet>(canvas.window())) {
        if (page) paintPage(*page, 1280, 1024);
    }
    PuzzleIssue issue;
    TestCanvas canvas;
    std::unique_ptr<ANNet> page;
};

}  // namespace

TEST(Anagram, LettersComeFromTheClueAndWordsFromTheirNumbers) {
    struct Case {
        const wchar_t* text;
        const wchar_t* letters;
    } cases[] = {
        {L"1. р + ак", L"рак"},
        {L"12. КОТ + Ё + л", L"котёл"},
        {L"3. ло д + ка", L"ло дка"},  // a space that is not a joint stays a gap
        {L"4.", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ANNet::lettersOfClue(c.text), wxString(c.letters)) << c.text;

    PuzzleIssue issue({anagramPage()});
    auto page = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<std::pair<int, int>> starts = {{0, 0}, {0, 2}, {0, 0}, {2, 0}};
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(page->entries.items[i].x, starts[i].first) << i;
        EXPECT_EQ(page->entries.items[i].y, starts[i].second) << i;
        EXPECT_FALSE(page->entries.items[i].placed) << i;
    }
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"ро т"));
    EXPECT_EQ(page->entryHtml(page->entries.items[0], 1), wxString(L"<b>1.</b>   т   +   и к<br />"));
}

TEST(Anagram, TypingFetchesTheLetterAndIsOneUndoStep) {
    PuzzleIssue issue({anagramPage()});
    auto page = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    ASSERT_EQ(page->entries.current, 0);
    ASSERT_EQ(page->stripText(), wxString(L"тик"));

    typeKey(*page, L'к');
    EXPECT_EQ(page->stripText(), wxString(L"кит"));
    EXPECT_EQ(page->stripIndex, 1);
    EXPECT_EQ(page->history->cursor().x, 1) << "the grid cursor follows the strip";
    typeKey(*page, L'и');
    EXPECT_EQ(page->stripIndex, 2) << "the letter in place: only a step";
    const size_t before = records(*page);
    typeKey(*page, L'ж');
    EXPECT_EQ(records(*page), before) << "a missing letter records nothing";
    EXPECT_EQ(page->stripIndex, 2) << "and does not move";
    undo(*page);
    EXPECT_EQ(page->stripText(), wxString(L"тик")) << "the fetch was one step";
    redo(*page);
    EXPECT_EQ(page->stripText(), wxString(L"кит"));

    // A letter both before and after the strip position comes from after.
    PuzzleIssue twice({pageJson(8, {"+++++"}, tumi::Json::array({entry(1, "1. абвба")}))});
    auto other = twice.build<ANNet>(nullptr);
    ASSERT_TRUE(other);
    click(*other, 2, 0);
    ASSERT_EQ(other->stripIndex, 2);
    typeKey(*other, L'а');
    EXPECT_EQ(other->stripText(), wxString(L"абабв"));
}

TEST(Anagram, EnterPlacesWhatFitsAndTakesItOut) {
    PuzzleIssue issue({anagramPage()});
    auto page = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    typeKey(*page, L'к');
    enter(*page);
    EXPECT_TRUE(page->entries.items[0].placed);
    EXPECT_EQ(gridRow(*page, 0), L"кит");

    // Down 2 "рит" clashes with the т of "кит".
    click(*page, 2, 1);
    ASSERT_EQ(page->entries.current, 3);
    enter(*page);
    EXPECT_FALSE(page->entries.items[3].placed) << "a word that does not fit stays out";
    EXPECT_EQ(gridRow(*page, 0), L"кит");
    // Once "кит" is out, the same Enter puts it in.
    click(*page, 0, 0);
    enter(*page);
    EXPECT_FALSE(page->entries.items[0].placed);
    EXPECT_EQ(gridRow(*page, 0), L"+++");
    click(*page, 2, 1);
    enter(*page);
    EXPECT_TRUE(page->entries.items[3].placed);
    EXPECT_EQ(cellLetter(*page, 2, 0), L'р');

    undo(*page);
    EXPECT_EQ(cellLetter(*page, 2, 0), L'+');
    undo(*page);  // the click that made down 2 current
    EXPECT_EQ(page->entries.current, 0);
    undo(*page);
    EXPECT_EQ(gridRow(*page, 0), L"кит");
    redo(*page);
    EXPECT_EQ(gridRow(*page, 0), L"+++");
}

TEST(Anagram, DraggingSwapsAndTakesAPlacedWordOut) {
    Shown shown(anagramPage());
    ANNet& page = *shown.page;
    ASSERT_TRUE(shown.page);
    ASSERT_EQ(page.stripText(), wxString(L"тик")) << "the page opens on its first word";
    dragLetter(page, 2, 0);
    EXPECT_EQ(page.stripText(), wxString(L"кит"));
    EXPECT_FALSE(page.dragging());
    undo(page);
    EXPECT_EQ(page.stripText(), wxString(L"тик")) << "the drop is one step";
    redo(page);

    // A press elsewhere than a letter, or a release on the same letter.
    const size_t before = records(page);
    dragLetter(page, 1, 1);
    EXPECT_EQ(records(page), before);

    enter(page);
    ASSERT_TRUE(page.entries.items[0].placed);
    EXPECT_EQ(gridRow(page, 0), L"кит");
    // The first move over another letter takes the word out, before the drop.
    const wxPoint a = stripPoint(page, 0), b = stripPoint(page, 1);
    page.history->beginMove();
    page.handlePress(false, a.x, a.y);
    page.onMouseMove(a.x + 1, a.y);
    EXPECT_TRUE(page.entries.items[0].placed) << "still over its own letter";
    page.onMouseMove(b.x, b.y);
    EXPECT_FALSE(page.entries.items[0].placed);
    EXPECT_EQ(gridRow(page, 0), L"+++");
    page.onMouseUp(b.x, b.y);
    EXPECT_EQ(page.stripText(), wxString(L"икт"));
    // Taking out and the swap are one step.
    undo(page);
    EXPECT_TRUE(page.entries.items[0].placed);
    EXPECT_EQ(page.stripText(), wxString(L"кит"));
    EXPECT_EQ(gridRow(page, 0), L"кит");

    // Typing into a placed word takes it out first, in the same step.
    page.stripIndex = 0;
    typeKey(page, L'т');
    EXPECT_FALSE(page.entries.items[0].placed);
    EXPECT_EQ(page.stripText(), wxString(L"тик"));
    EXPECT_EQ(gridRow(page, 0), L"+++");
    undo(page);
    EXPECT_TRUE(page.entries.items[0].placed);
    EXPECT_EQ(gridRow(page, 0), L"кит");
}

// A drag is one move group from the press: the word taken out of the grid
// while a letter is carried stays out when the mouse is taken away before
// the drop, one undo puts it back, and the saved solution builds the page
// as the cancelled drag left it.
TEST(Anagram, ADragCancelledAfterTheTakeOutIsOneUndoStep) {
    struct : RepaintTarget {
        void repaintAll() override {}
        void repaintArea(const wxRegion&) override {}
    } repaints;
    PuzzleIssue issue({anagramPage()});
    TestCanvas canvas;
    {
        std::unique_ptr<ANNet> built = issue.build<ANNet>(canvas.window());
        ASSERT_TRUE(built);
        paintPage(*built, 1280, 1024);
        PageSession session(std::move(built), repaints);
        ANNet& page = dynamic_cast<ANNet&>(session.page());
        auto press = [&](wxPoint p) { return session.press(PageSession::Press::Left, p.x, p.y); };
        ASSERT_EQ(page.stripText(), wxString(L"тик")) << "the page opens on its first word";
        ASSERT_TRUE(press(stripPoint(page, 2)));
        session.motion(stripPoint(page, 0).x, stripPoint(page, 0).y);
        session.release(stripPoint(page, 0).x, stripPoint(page, 0).y);
        session.key(WXK_RETURN, 0);
        ASSERT_TRUE(page.entries.items[0].placed);
        ASSERT_EQ(gridRow(page, 0), L"кит");

        // Picked up and put down without a move over another letter:
        // nothing is recorded.
        const size_t before = records(page);
        ASSERT_TRUE(press(stripPoint(page, 0)));
        session.cancelDrag();
        EXPECT_EQ(records(page), before);

        const size_t position = page.history->position;
        ASSERT_TRUE(press(stripPoint(page, 0)));
        session.motion(stripPoint(page, 1).x, stripPoint(page, 1).y);
        ASSERT_FALSE(page.entries.items[0].placed) << "taken out while carried";
        session.cancelDrag();
        EXPECT_FALSE(session.dragging());
        EXPECT_FALSE(page.entries.items[0].placed);
        EXPECT_EQ(page.stripText(), wxString(L"кит")) << "no letters swapped";
        EXPECT_EQ(gridRow(page, 0), L"+++");
        // One group: the press's marker, then the take-out.
        ASSERT_GT(page.history->position, position);
        size_t markers = 0;
        for (size_t i = position; i < page.history->position; ++i)
            markers += page.history->moves[i].code == MOVE_MARKER;
        EXPECT_LE(markers, 1u);
        EXPECT_EQ(records(page), before + 1);

        session.undo();
        EXPECT_TRUE(page.entries.items[0].placed);
        EXPECT_EQ(gridRow(page, 0), L"кит");
        session.redo();
        EXPECT_FALSE(page.entries.items[0].placed);
        ASSERT_TRUE(session.save());
    }
    auto again = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->entries.items[0].placed);
    EXPECT_EQ(again->entries.items[0].answer, wxString(L"кит"));
    EXPECT_EQ(gridRow(*again, 0), L"+++");
    EXPECT_EQ(again->history->faults(), 0);
}

TEST(Anagram, AGivenWordNeverChanges) {
    Shown shown(anagramPage(true));
    ANNet& page = *shown.page;
    ASSERT_TRUE(shown.page);
    EXPECT_EQ(gridRow(page, 2), L"тор") << "given from the start";
    EXPECT_TRUE(page.grid->isGiven(1, 2));
    click(page, 1, 2);
    ASSERT_EQ(page.entries.current, 1);
    const size_t before = records(page);
    page.stripIndex = 0;
    typeKey(page, L'р');
    dragLetter(page, 0, 2);
    enter(page);
    EXPECT_EQ(records(page), before);
    EXPECT_EQ(page.entries.items[1].answer, wxString(L"тор"));
    EXPECT_EQ(gridRow(page, 2), L"тор");
}

TEST(Anagram, TheLetterЁSurvivesTheGridTheHistoryAndTheFile) {
    PuzzleIssue issue({honeyPage()});
    TestCanvas canvas;
    {
        auto page = issue.build<ANNet>(canvas.window());
        ASSERT_TRUE(page);
        paintPage(*page, 1280, 1024);
        ASSERT_EQ(page->stripText(), wxString(L"дём")) << "the page opens on its first word";
        dragLetter(*page, 0, 2);
        EXPECT_EQ(page->stripText(), wxString(L"мёд"));
        enter(*page);
        EXPECT_EQ(gridRow(*page, 0), L"мёд");
        EXPECT_EQ(page->grid->cell(1, 0), 0xB8);
        undo(*page);
        undo(*page);
        EXPECT_EQ(page->stripText(), wxString(L"дём"));
        redo(*page);
        redo(*page);
        EXPECT_EQ(gridRow(*page, 0), L"мёд");
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->entries.items[0].answer, wxString(L"мёд"));
    EXPECT_EQ(gridRow(*again, 0), L"мёд");
    EXPECT_DOUBLE_EQ(again->completionPercent(), 100.0);
    EXPECT_EQ(again->history->faults(), 0);
}

TEST(Anagram, GapsTakeNoCellAndTheCursorSkipsThem) {
    PuzzleIssue issue({anagramPage()});
    auto page = issue.build<ANNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 2);
    ASSERT_EQ(page->stripText(), wxString(L"ро т"));
    page->moveCursor(1, 0);
    page->moveCursor(1, 0);
    EXPECT_EQ(page->stripIndex, 3) << "over the gap";
    EXPECT_EQ(page->history->cursor().x, 2);
    page->moveCursor(1, 0);
    EXPECT_EQ(page->stripIndex, 3) << "nothing past the end";
    typeKey(*page, L'р');  // the r comes to the last cell
    enter(*page);
    EXPECT_EQ(gridRow(*page, 2), L"тор");
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"то р"));
}

// The word's strip stands over the grid's cells, centred: a word as long as
// the grid is wide lies right over its columns, not half a cell aside.
TEST(Anagram, TheStripStandsOverTheGridsCells) {
    PuzzleIssue issue({anagramPage()});
    TestCanvas canvas;
    auto page = issue.build<ANNet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    const wxString strip = page->stripText();
    ASSERT_EQ(strip.length(), 3u) << "the page opens on кит";
    const wxPoint o = page->layout.stripOrigin(strip);
    EXPECT_EQ(o.x, page->layout.cellPixel(0, 0).x);
    EXPECT_LT(o.y + page->layout.cellSize, page->layout.geometry().frame().y) << "above the grid";
}
