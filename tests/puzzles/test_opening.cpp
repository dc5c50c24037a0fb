// A page as it opens: the kinds whose strip, tray, phrase or view shows only
// for a current word open on their first word, and no page records anything
// or writes its solution file merely by being opened. Every sample page
// through the real factory and a real history, opened fresh and again from
// its saved file after some moves.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageFactory.h"
#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/WriteQueue.h"
#include "puzzles/ANNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/PageTypes.h"
#include "puzzles/VMNet.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace puzzletest;

namespace {

// Why each kind opens as it does. A kind on firstWordOnOpen shows part of
// the page only for a current word; every other kind shows what the user
// works with (its clue list, word list, pieces, clue cells or keyword row)
// without one.
const std::map<int, const char*> kOpening = {
    {0, "bare: the words of every line are listed in the panel"},
    {1, "bare: the clue list and the rulers"},
    {2, "bare: the consonant lists beside the grid"},
    {3, "bare: the code table below the grid"},
    {4, "bare: the clue list"},
    {5, "bare: the word list by length"},
    {6, "bare: the clue cells in the grid (the magnified view follows the cursor once a cell is clicked)"},
    {7, "bare: the pieces of the current shape in the panel, its regions marked"},
    {8, "first word: the strip of letters and its button show only for a current word"},
    {9, "bare: the clue list by length"},
    {10, "bare: the word list"},
    {11, "bare: the clue blocks"},
    {12, "first word: the phrase shows only for a current word"},
    {13, "bare: the word list"},
    {14, "bare: the clue cards and the keyword row"},
    {15, "first word: the view of the clue words shows only for a selected word"},
    {16, "bare: the clue list"},
    {17, "first word: the tray of pieces shows only for a current word"},
    {18, "bare: the scrambled letters in the grid"},
    {19, "first word: the tray of pieces shows only for a current word"},
    {20, "bare: the word list"},
    {21, "bare: the snakes' tray shows every piece"},
    {22, "bare: the clue cells and the keyword row"},
    {23, "bare: the clue cells and the keyword row"},
};

struct NoRepaints : RepaintTarget {
    void repaintAll() override {}
    void repaintArea(const wxRegion&) override {}
};

std::string fileBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the kind shows for its current word is there.
void expectFirstWordShown(tumNet& page) {
    paintPage(page, 1280, 1024);
    EXPECT_NE(page.history->selStart(), GridPoint{}) << "a word is selected";
    if (page.traits().autoSelectEntry) {
        EXPECT_TRUE(page.entries.valid(page.entries.current)) << "its entry current";
    }
    if (auto* anagram = dynamic_cast<ANNet*>(&page)) {
        EXPECT_FALSE(anagram->stripText().empty()) << "the strip";
    }
    if (auto* pairs = dynamic_cast<VMNet*>(&page)) {
        EXPECT_FALSE(pairs->dragArea().IsEmpty()) << "the tray";
    }
    if (auto* codes = dynamic_cast<K3Net*>(&page)) {
        EXPECT_FALSE(codes->letterRow().IsEmpty()) << "the view";
    }
    if (auto* phrases = dynamic_cast<DNNet*>(&page)) {
        const Entry* e = phrases->entries.currentEntry();
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->fixed) << "a phrase to work on";
    }
}

// A move of the kind's own: a letter typed, or for the pairs a piece
// dragged onto the next one.
void makeAMove(PageSession& session) {
    tumNet& page = session.page();
    if (auto* pairs = dynamic_cast<VMNet*>(&page)) {
        const int s = page.layout.cellSize;
        const wxPoint a = pairs->piecePosition(0, false) + wxPoint(s / 2, s / 2);
        const wxPoint b = pairs->piecePosition(1, false) + wxPoint(s / 2, s / 2);
        ASSERT_TRUE(session.press(PageSession::Press::Left, a.x, a.y));
        session.motion(b.x, b.y);
        session.release(b.x, b.y);
        return;
    }
    wchar_t letter = L'а';
    if (auto* anagram = dynamic_cast<ANNet*>(&page)) {
        // The strip's last letter, fetched to the first place.
        const wxString strip = anagram->stripText();
        for (wxUniChar c : strip)
            if (c != ' ' && c != '+') letter = wchar_t(c.GetValue());
    }
    session.key(0, letter);
}

}  // namespace

TEST(FirstWordOnOpen, EveryKindIsJudged) {
    registerAllPageTypes();  // other tests register kinds of their own
    EXPECT_EQ(kOpening.size(), 24u);
    for (const auto& [code, why] : kOpening) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(traitsOf(code));
        const bool first = std::string(kOpening.at(code)).rfind("first word", 0) == 0;
        EXPECT_EQ(traitsOf(code)->firstWordOnOpen, first) << kOpening.at(code);
    }
}

TEST(FirstWordOnOpen, SamplePagesOpenOnTheirFirstWordAndLeaveTheirFileAlone) {
    tumtest::RecordingPrompt prompt;
    NoRepaints repaints;
    int shown = 0;
    for (const char* file : {"lines.json", "sample.json", "sample2.json", "sample3.json", "sample4.json",
                             "sample6.json", "sample-7.json"}) {
        const tumi::Json json = tumi::parseSource(tumtest::readAll(std::string(TUMAR_SOURCE_DIR "/samples/") + file));
        for (size_t i = 0; i < json["pages"].size(); ++i) {
            SCOPED_TRACE(std::string(file) + " page " + std::to_string(i));
            PuzzleIssue issue(PuzzleIssue::Whole{}, json);
            const wxString solution = solutionPathFor(issue.issue().path);
            TestCanvas canvas(1280, 1024);
            std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), i));
            ASSERT_TRUE(page);
            EXPECT_TRUE(page->history->moves.empty()) << "opening records nothing";
            EXPECT_FALSE(page->history->modified);
            const bool first = page->traits().firstWordOnOpen;
            if (first) {
                expectFirstWordShown(*page);
                ++shown;
            } else {
                EXPECT_EQ(page->history->owedEntry(), -1);
            }
            page.reset();
            tum::waitForWrites();
            EXPECT_FALSE(wxFileName::FileExists(solution)) << "a page only looked at writes no solution file";
            if (!first) continue;

            // Some moves, saved; opened again from the file.
            {
                PageSession session(std::unique_ptr<tumNet>(issue.buildPage(canvas.window(), i)), repaints);
                paintPage(session.page(), 1280, 1024);
                makeAMove(session);
                EXPECT_TRUE(session.canUndo()) << "the move was recorded";
                EXPECT_EQ(session.page().history->owedEntry(), -1) << "the first word recorded with it";
            }
            tum::waitForWrites();
            const std::string saved = fileBytes(solution);
            ASSERT_FALSE(saved.empty());
            page.reset(issue.buildPage(canvas.window(), i));
            ASSERT_TRUE(page);
            EXPECT_EQ(page->history->faults(), 0);
            const std::vector<MoveRecord> replayed = page->history->moves;
            expectFirstWordShown(*page);
            EXPECT_FALSE(page->history->modified);
            page.reset();
            tum::waitForWrites();
            EXPECT_EQ(fileBytes(solution), saved) << "opened again, the file stays as it was";
            // Every move taken back: the first word again, still unrecorded.
            {
                PageSession session(std::unique_ptr<tumNet>(issue.buildPage(canvas.window(), i)), repaints);
                EXPECT_EQ(session.page().history->moves.size(), replayed.size());
                session.undoAll();
                expectFirstWordShown(session.page());
                EXPECT_FALSE(session.canUndo());
            }
        }
    }
    EXPECT_EQ(shown, 5) << "the anagram crossword, the phrases, the three-word codes and both pairs";
}
