// Clue phrases with missing letters and movable words (type 12), built
// through the real factory and history and driven as the canvas drives it.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/ANNet.h"
#include "puzzles/DNNet.h"

#include <gtest/gtest.h>

using namespace puzzletest;

namespace {

// The defaults describe a free phrase with nothing typed; a given word needs both its answer and
// the fixed flag.
tumi::Json entry(int x, int y, int dir, const std::string& text, const std::string& answer = "+",
                 int fixed = 0) {
    return {{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", answer}, {"text", text}};
}

// к и т     across "кит" from "ж+вё+ +ит" (its two words the wrong way
// о   и     round), across "тор", down "кот" and "тир"; the phrase of
// т о р     "тир" has one "+" more than its word has cells, past the edge.
tumi::Json phrasesPage(bool givenTor = false) {
    // The n-th "+" of a phrase stands for the n-th cell of its word, so the order of the phrase's
    // words decides the order of the letters. The middle of the grid is a hole, which leaves eight
    // letter cells.
    return pageJson(12, {"+++", "+ +", "+++"},
                    tumi::Json::array({
                        entry(0, 0, 1, "ж+вё+ +ит"),
                        entry(0, 2, 1, "+ом к+т +ис", givenTor ? "тор" : "+", givenTor ? 1 : 0),
                        entry(0, 0, 0, "+ом в+лк +ок"),
                        entry(2, 0, 0, "+ок л+с +ак +"),
                    }));
}

// Counts up to the history position and not over the whole list, so moves that were undone are
// left out.
size_t recordsOf(const tumNet& page, uint8_t code) {
    size_t n = 0;
    for (size_t i = 0; i < page.history->position; ++i)
        if (page.history->moves[i].code == code) ++n;
    return n;
}

void typeWord(tumNet& page, const wchar_t* letters) {
    for (const wchar_t* c = letters; *c; ++c) typeKey(page, *c);
}

// A click on the gap after the n-th word, then the animation to its end.
void swapAfterWord(DNNet& page, int n, int ticks = 9) {
    // The gap is looked up before the click, since the swap rewrites this very text. n counts from
    // 0: in "ж+вё+ +ит" n = 0 finds the space at index 5. The default of 9 ticks goes past the
    // fifth, on which the swap is recorded.
    const wxString& t = page.entries.currentEntry()->text;
    size_t gap = wxString::npos;
    for (int k = 0; k <= n; ++k) gap = t.find(' ', gap == wxString::npos ? 0 : gap + 1);
    ASSERT_NE(gap, wxString::npos);
    page.history->beginMove();
    page.onStripClick(int(gap), false);
    for (int i = 0; i < ticks; ++i) page.onTick();
}

}  // namespace

TEST(Phrases, TheStripWalksTheMissingLettersAndTypingFillsThem) {
    PuzzleIssue issue({phrasesPage()});
    auto page = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(page);
    // Cell (0, 2) belongs to two words, "тор" across and "кот" down; the click is expected to pick
    // the across one.
    click(*page, 0, 2);
    ASSERT_EQ(page->entries.current, 1);
    EXPECT_EQ(page->stripIndex, 0) << "the first +";
    // The strip jumps between the "+" of "+ом к+т +ис" at 0, 5 and 8 and skips the printed
    // letters. At either end a further step leaves it where it is.
    page->moveCursor(1, 0);
    EXPECT_EQ(page->stripIndex, 5);
    page->moveCursor(1, 0);
    EXPECT_EQ(page->stripIndex, 8);
    page->moveCursor(1, 0);
    EXPECT_EQ(page->stripIndex, 8) << "no + after the last";
    page->moveCursor(-1, 0);
    page->moveCursor(-1, 0);
    page->moveCursor(-1, 0);
    EXPECT_EQ(page->stripIndex, 0);

    // The three letters fill three different words: т makes "том", о makes "кот", р makes "рис".
    // Read in order they are the word in the grid. The answer takes them, while the text keeps its
    // "+" signs as the pattern.
    typeWord(*page, L"тор");
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"том кот рис"));
    EXPECT_EQ(page->entries.items[1].text, wxString(L"+ом к+т +ис")) << "the template stays";
    EXPECT_EQ(page->stripIndex, 8);
    const tumCro* letters = page->letterGrid();
    EXPECT_EQ(letters->cell(0, 2), 0xF2);  // т
    EXPECT_EQ(letters->cell(2, 2), 0xF0);  // р
    EXPECT_EQ(page->grid->cell(0, 2), '+') << "the page's own grid holds no phrase letter";

    page->history->beginMove();
    page->clearCell();
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"том кот +ис"));
    undo(*page);
    EXPECT_EQ(page->entries.items[1].answer, wxString(L"том кот рис"));
}

TEST(Phrases, LettersOfTwoPhrasesInOneCellShowTheClash) {
    PuzzleIssue issue({phrasesPage()});
    auto page = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 2);
    typeKey(*page, L'т');
    // Reads the style the overlay gives one cell. The overlay is fetched anew on each call, so the
    // result follows the latest move.
    auto styleAt = [&](int x, int y) { return page->overlay().style[size_t(page->grid->index(x, y))]; };
    EXPECT_EQ(styleAt(0, 2), DNNet::InWord);
    // Down "кот" puts ж at (0, 2), where "тор" put т.
    click(*page, 0, 0);
    page->history->beginMove();
    page->onTab();
    click(*page, 0, 1);
    ASSERT_EQ(page->entries.current, 2);
    // Two steps lead to the third "+" of "+ом в+лк +ок", which is the third cell of the down word,
    // (0, 2).
    page->moveCursor(1, 0);
    page->moveCursor(1, 0);
    typeKey(*page, L'ж');
    EXPECT_EQ(styleAt(0, 2), DNNet::Clash);
    // When two phrases disagree, the cell shows the letter of the current phrase, here ж, and not
    // the т typed first.
    EXPECT_EQ(page->overlay().letter[size_t(page->grid->index(0, 2))], L'ж');
    page->history->beginMove();
    page->clearCell();
    typeKey(*page, L'т');
    EXPECT_EQ(styleAt(0, 2), DNNet::InWord) << "the same letter twice is no clash";
    // Makes the top word current. It does not pass through (0, 2), so the letter there is now
    // drawn as coming from another phrase.
    click(*page, 1, 0);
    EXPECT_EQ(styleAt(0, 2), DNNet::FromPhrase);
}

TEST(Phrases, ASwapIsRecordedOnceAtTheMidpointInItsOwnStep) {
    PuzzleIssue issue({phrasesPage()});
    auto page = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    ASSERT_EQ(page->entries.current, 0);
    typeKey(*page, L'и');

    // Opens a step of its own for the swap. Without it one undo would also take back the и typed
    // before, which the end of the test expects to stay.
    page->history->beginMove();
    page->onStripClick(5, false);  // the gap between "ж+вё+" and "+ит"
    ASSERT_TRUE(page->swapping());
    // The two words cover positions 0 to 8 of "ж+вё+ +ит", so right is one past the last
    // character.
    EXPECT_EQ(page->swapState().left, 0);
    EXPECT_EQ(page->swapState().right, 9);
    for (int tick = 1; tick <= 4; ++tick) page->onTick();
    EXPECT_EQ(recordsOf(*page, MOVE_SWAP_WORDS), 0u) << "not before the fifth tick";
    page->onTick();
    EXPECT_EQ(recordsOf(*page, MOVE_SWAP_WORDS), 1u);
    EXPECT_EQ(page->entries.items[0].text, wxString(L"+ит ж+вё+"));
    EXPECT_EQ(page->entries.items[0].answer, wxString(L"+ит живё+")) << "the typed letter moves with its word";
    // After the swap the old strip position may fall on a printed letter or the space, so it has
    // to be moved to a "+" again.
    EXPECT_EQ(page->entries.items[0].text[size_t(page->stripIndex)], wxUniChar('+'));
    for (int tick = 0; tick < 10; ++tick) page->onTick();
    EXPECT_FALSE(page->swapping());
    EXPECT_EQ(recordsOf(*page, MOVE_SWAP_WORDS), 1u) << "exactly once";

    undo(*page);
    EXPECT_EQ(page->entries.items[0].text, wxString(L"ж+вё+ +ит"));
    EXPECT_EQ(page->entries.items[0].answer, wxString(L"живё+ +ит")) << "the letter typed before stays";
}

TEST(Phrases, ASwapEndsWhenAnotherPhraseBecomesCurrent) {
    PuzzleIssue issue({phrasesPage()});
    auto page = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 0, 0);
    page->history->beginMove();
    page->onStripClick(5, false);
    page->onTick();
    // One tick has passed, fewer than the five after which a swap is recorded. Changing the phrase
    // now must drop it completely, or later ticks would swap words in the wrong phrase.
    click(*page, 2, 2);  // another phrase, before the words changed places
    ASSERT_NE(page->entries.current, 0);
    for (int tick = 0; tick < 10; ++tick) page->onTick();
    EXPECT_FALSE(page->swapping());
    EXPECT_EQ(recordsOf(*page, MOVE_SWAP_WORDS), 0u);
    EXPECT_EQ(page->entries.items[0].text, wxString(L"ж+вё+ +ит"));
    // Nothing was typed, so each answer must have as many "+" as its text. A swap applied to one
    // of the two alone, or to another phrase, could upset this pairing.
    for (const Entry& e : page->entries.items) EXPECT_EQ(e.text.Freq('+'), e.answer.Freq('+'));
}

TEST(Phrases, MissingLettersPastTheWordHaveNoCell) {
    PuzzleIssue issue({phrasesPage()});
    auto page = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(page);
    click(*page, 2, 1);
    ASSERT_EQ(page->entries.current, 3);
    // The phrase has four "+" and the word three cells. The fourth letter is kept in the answer,
    // but it has no cell and must not make the letter grid grow beyond 3 by 3.
    typeWord(*page, L"тирж");
    EXPECT_EQ(page->entries.items[3].answer, wxString(L"ток лис рак ж"));
    EXPECT_EQ(page->cellOfMissing(3, 3).x, -1);
    const tumCro* letters = page->letterGrid();
    EXPECT_EQ(letters->cells.size(), 9u);
    EXPECT_EQ(letters->cell(2, 2), 0xF0) << "the word's last cell";
    // The solved share counts the letters typed into the phrases.
    EXPECT_NEAR(page->completionPercent(), 100.0 * 3 / 8, 1e-9);
}

TEST(Phrases, GivenWordsAreInTheGridAndTheWorkSurvivesTheFile) {
    PuzzleIssue issue({phrasesPage(true)});
    TestCanvas canvas;
    std::vector<Entry> was;
    {
        auto page = issue.build<DNNet>(canvas.window());
        ASSERT_TRUE(page);
        EXPECT_EQ(cellLetter(*page, 0, 2), L'т');
        EXPECT_EQ(cellLetter(*page, 2, 2), L'р');
        EXPECT_TRUE(page->grid->isGiven(1, 2));
        EXPECT_EQ(page->entries.items[1].answer, page->entries.items[1].text);
        EXPECT_EQ(page->entryHtml(page->entries.items[1], 3), wxString());
        EXPECT_EQ(page->entryHtml(page->entries.items[0], 1), wxString(L"<b>1.</b> ж_вё_ + _ит<br />"));
        EXPECT_EQ(page->entryHtml(page->entries.items[3], 2), wxString(L"<b>2.</b> _ок + л_с + _ак + _<br />"));

        ASSERT_EQ(page->entries.current, 0) << "the page opens on its first phrase";
        swapAfterWord(*page, 0);
        EXPECT_EQ(page->stripIndex, 5) << "the first + at or after the old place";
        page->moveCursor(-1, 0);
        typeWord(*page, L"кит");
        ASSERT_TRUE(page->history->save());
        for (const Entry& e : page->entries.items) was.push_back(e);
    }
    auto again = issue.build<DNNet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->history->faults(), 0);
    for (size_t i = 0; i < was.size(); ++i) {
        EXPECT_EQ(again->entries.items[i].text, was[i].text) << i;
        EXPECT_EQ(again->entries.items[i].answer, was[i].answer) << i;
    }
    EXPECT_EQ(again->entries.items[0].answer, wxString(L"кит живёт"));
    EXPECT_EQ(again->letterGrid()->cell(1, 0), 0xE8);  // и
}

TEST(Phrases, APlacementFromTheFileChangesNothingWhenThePageIsShown) {
    PuzzleIssue issue({phrasesPage()});
    TestCanvas canvas;
    size_t saved = 0;
    {
        auto page = issue.build<DNNet>(canvas.window());
        ASSERT_TRUE(page);
        // A record no play makes on this page: the phrase of "тир" placed
        // at another cell.
        page->history->beginMove();
        page->history->selectEntry(3);
        ASSERT_TRUE(page->history->placeEntry(false, 0, 2));
        ASSERT_TRUE(page->history->save());
        saved = records(*page);
    }
    auto page = issue.build<DNNet>(canvas.window());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->entries.current, 3);
    EXPECT_EQ(records(*page), saved) << "showing the page records nothing";
    EXPECT_FALSE(page->history->modified);
    EXPECT_EQ(page->history->selStart(), (GridPoint{2, 0})) << "the word at the phrase's saved position";
    EXPECT_FALSE(page->history->across());
}

// After every move is undone no entry is current as the history has it: no
// word stays selected in the grid without the strip (or phrase) of its
// entry. Shown on a canvas, the page then opens on its first word again,
// recording nothing, as it did when it was opened.
TEST(UndoAll, NoWordStaysSelectedWithoutItsEntry) {
    auto entry = [](const std::string& text) {
        return tumi::Json{{"x", 0}, {"y", 0}, {"dir", 1}, {"fixed", 0}, {"answer", "+"}, {"text", text}};
    };
    const struct {
        const char* what;
        tumi::Json page;
        wchar_t letter;
    } cases[] = {
        {"anagram", pageJson(8, {"+++", "+ +"}, tumi::Json::array({entry("1. т + ик")})), L'к'},
        {"phrases", pageJson(12, {"+++", "+ +"}, tumi::Json::array({entry("ж+вё+ +ит")})), L'к'},
    };
    struct : RepaintTarget {
        void repaintAll() override {}
        void repaintArea(const wxRegion&) override {}
    } repaints;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({c.page});
        TestCanvas canvas;
        std::unique_ptr<tumNet> built(issue.buildPage(canvas.window(), 0));
        ASSERT_TRUE(built);
        paintPage(*built, 800, 600);
        PageSession session(std::move(built), repaints);
        tumNet& page = session.page();
        ASSERT_EQ(page.entries.current, 0) << "opened on its first word";
        session.key(0, c.letter);
        ASSERT_TRUE(page.history->canUndo());
        page.history->undoAll();
        page.syncFromHistory();
        EXPECT_EQ(page.entries.current, -1);
        EXPECT_EQ(page.history->selStart(), GridPoint{}) << "the word is not highlighted";
        EXPECT_TRUE(page.stripText().empty());
        // Redo brings the entry back with its word.
        session.redo();
        EXPECT_EQ(page.entries.current, 0);
        EXPECT_EQ(page.history->owedEntry(), -1) << "recorded with the letter";
        EXPECT_EQ(page.history->selStart(), (GridPoint{0, 0}));
        // Undone through the session, the first word is shown again, owed.
        const size_t moves = page.history->moves.size();
        session.undoAll();
        EXPECT_EQ(page.entries.current, 0);
        EXPECT_EQ(page.history->owedEntry(), 0);
        EXPECT_EQ(page.history->selStart(), (GridPoint{0, 0}));
        EXPECT_FALSE(page.stripText().empty());
        EXPECT_EQ(page.history->moves.size(), moves) << "nothing recorded";
    }
}

// A phrase longer than the grid is wide: it spans the window in cells of its
// own with a margin either side, the grid keeps large cells under it, and a
// click on the phrase finds its letter.
TEST(Phrases, ALongPhraseFitsTheWindowWithAMarginAndTheGridStaysLarge) {
    const std::string longPhrase = "Урок, +д+ +о++х + и ++ордах узнаю +";  // 35 characters
    const tumi::Json page = pageJson(12, {"+++", "+ +", "+++"},
                                     tumi::Json::array({entry(0, 0, 1, longPhrase), entry(0, 2, 1, "+ом к+т +ис"),
                                                        entry(0, 0, 0, "+ом в+лк +ок"), entry(2, 0, 0, "+ок л+с +ак")}));
    for (const wxSize size : {wxSize(1280, 1024), wxSize(1920, 1080), wxSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        PuzzleIssue issue({page});
        TestCanvas canvas(size.x, size.y);
        auto p = issue.build<DNNet>(canvas.window());
        ASSERT_TRUE(p);
        paintPage(*p, size.x, size.y);
        ASSERT_EQ(p->entries.current, 0);
        const wxString text = p->stripText();
        const int n = int(text.length()), c = p->layout.cellSize, sc = p->layout.stripCellSize();
        const wxPoint o = p->layout.stripOrigin(text);
        EXPECT_GE(o.x, c / 2) << "a margin left of the phrase";
        EXPECT_LE(o.x + n * sc, size.x - c / 2) << "and right of it";
        EXPECT_GE(o.y, c / 2) << "and above it";
        EXPECT_LE(o.y + sc, p->layout.geometry().frame().y) << "above the grid";
        EXPECT_GE(c, size.y / 16) << "the grid's cells: a sixteenth of the window's height or more";
        EXPECT_LE(c, 2 * sc + sc / 4) << "about twice the phrase's at most";
        // The ninth character is a "+": a click on it moves the strip there.
        ASSERT_EQ(p->stripIndex, 6);
        p->history->beginMove();
        p->handlePress(false, o.x + 8 * sc + sc / 2, o.y + sc / 2);
        EXPECT_EQ(p->stripIndex, 8);
    }
}
