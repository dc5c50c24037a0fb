// The page session between the canvas and the page: each verb asks for one
// repaint at most (one when it changed what is shown), undo, redo and undo
// all keep the page and its history in step, and the session decides when
// the canvas holds the mouse.
#include "TestPage.h"

#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "issue/tumDo.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/region.h>

#include <functional>

namespace {

// Whole repaints and area repaints are counted apart, so a test can check how often the session
// asked through requests() and also which kind it asked for.
struct CountedRepaints : RepaintTarget {
    int all = 0, areas = 0;
    void repaintAll() override { ++all; }
    void repaintArea(const wxRegion& area) override {
        ++areas;
        // An area request with nothing in it would still count as one repaint, so it fails the
        // test here.
        EXPECT_FALSE(area.IsEmpty());
    }
    int requests() const { return all + areas; }
    void clear() { all = areas = 0; }
};

// The session owns the page and works with repaints_ by reference, so session_ is declared last:
// members are destroyed in reverse order, and the session goes before the counter, the canvas and
// the issue.
class Session : public ::testing::Test {
protected:
    // May be called more than once in a test. The old session is dropped first, because
    // buildPaintedPage refills issue_ and canvas_, which the old page was built with.
    void start(std::function<void(TestPage&)> setUp, const std::vector<std::string>& rows,
               const tumi::Json& entries = tumi::Json::array()) {
        session_.reset();
        std::unique_ptr<TestPage> page = buildPaintedPage(issue_, canvas_, std::move(setUp), rows, entries);
        ASSERT_TRUE(page);
        session_ = std::make_unique<PageSession>(std::move(page), repaints_);
    }
    void TearDown() override {
        session_.reset();
        // setUp is static and outlives the fixture, so it is cleared to keep one test's switches
        // out of the pages of the next.
        TestPage::setUp = nullptr;
    }
    // The cast to a reference throws std::bad_cast when the session holds another kind of page, so
    // a wrong page cannot pass unnoticed.
    TestPage& page() { return dynamic_cast<TestPage&>(session_->page()); }
    tumDo& history() { return *session_->page().history; }
    wxPoint centre(int col, int row) { return page().layout.geometry().cellCentre(col, row); }

    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestCanvas> canvas_;
    CountedRepaints repaints_;
    std::unique_ptr<PageSession> session_;
};

// One entry for each row of a grid of two rows "+++": both start in column 0 and their answers
// fill the three cells.
const tumi::Json kTwoEntries = tumi::Json::parse(R"([{"x": 0, "y": 0, "answer": "+++", "text": "1. а"},
                                                     {"x": 0, "y": 1, "answer": "+++", "text": "2. б"}])");

TEST_F(Session, EachVerbAsksForOneRepaintOfWhatItChanged) {
    for (bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "partial repaint" : "whole repaint");
        start(
            [partial](TestPage& t) {
                t.switches().lettersEditable = true;
                t.switches().showEntryPanel = true;
                t.switches().autoSelectEntry = true;
                t.switches().partialRepaint = partial;
                t.layout.panelWidth = 200;
            },
            {"+++", "+++"}, kTwoEntries);
        PageSession& s = *session_;
        // The verbs run in this order on one session and build on each other: the letter needs the
        // pressed cell, backspace needs letters typed before, and undo, redo and undo all need the
        // moves made above them.
        const struct {
            const char* what;
            std::function<void()> verb;
        } verbs[] = {
            {"press on a cell", [&] { s.press(PageSession::Press::Left, centre(0, 0).x, centre(0, 0).y); }},
            {"a letter (it moves the cursor too)", [&] { s.key(0, L'ж'); }},
            {"an arrow", [&] { s.key(WXK_RIGHT, 0); }},
            {"backspace (two cells and a step)", [&] { s.key(WXK_BACK, 0); }},
            {"space", [&] { s.key(WXK_SPACE, 0); }},
            {"next entry", [&] { s.key(WXK_PAGEDOWN, 0); }},
            {"a double click", [&] { s.press(PageSession::Press::LeftDouble, centre(2, 1).x, centre(2, 1).y); }},
            {"two more letters", [&] { s.key(0, L'а'); s.key(0, L'б'); }},
            {"undo", [&] { s.undo(); }},
            {"redo", [&] { s.redo(); }},
            {"undo all", [&] { s.undoAll(); }},
        };
        for (const auto& v : verbs) {
            repaints_.clear();
            v.verb();
            // This entry calls key() twice, so it is the one row that expects two requests: one
            // for each letter, not one for the pair.
            const bool two = std::string(v.what) == "two more letters";
            EXPECT_EQ(repaints_.requests(), two ? 2 : 1) << v.what;
            // The prefix test matches both "undo" and "undo all". These two and redo may repaint
            // the whole page even with partialRepaint on, so they are left out of the check for
            // area requests.
            const bool walk = std::string(v.what).rfind("undo", 0) == 0 || std::string(v.what) == "redo";
            if (partial && !walk) {
                EXPECT_EQ(repaints_.all, 0) << v.what << ": only what changed";
            }
        }
        // What changes nothing asks for nothing.
        const struct {
            const char* what;
            // These run after the verbs on the same page, with no drag open and hoverCursor not
            // set, so each call finds nothing to do.
            std::function<void()> verb;
        } idle[] = {
            {"a key that is no letter", [&] { s.key(0, L'q'); }},
            {"a release without a drag", [&] { s.release(centre(1, 1).x, centre(1, 1).y); }},
            {"the mouse taken away without a drag", [&] { s.cancelDrag(); }},
            {"a tick", [&] { s.tick(); }},
            {"motion without a hover cursor", [&] { s.motion(centre(1, 1).x, centre(1, 1).y); }},
        };
        for (const auto& v : idle) {
            repaints_.clear();
            v.verb();
            EXPECT_EQ(repaints_.requests(), 0) << v.what;
        }
    }
}

// Three typed letters make three undo steps. The synced counter shows that undo, redo and undo all
// each rebuild the page once, however many steps they take back.
TEST_F(Session, UndoRedoAndUndoAllKeepThePageAndItsHistoryInStep) {
    start([](TestPage& t) { t.switches().lettersEditable = true; }, {"++++"});
    PageSession& s = *session_;
    EXPECT_FALSE(s.canUndo());
    s.press(PageSession::Press::Left, centre(0, 0).x, centre(0, 0).y);
    for (wchar_t letter : {L'к', L'о', L'т'}) s.key(0, letter);
    EXPECT_TRUE(s.canUndo());
    EXPECT_FALSE(s.canRedo());
    // Taken after the typing, so only the syncs that the walks through the history cause are
    // counted below.
    const int synced = page().synced;
    auto row = [&] {
        std::string r;
        // Any content other than '+' shows as '#', so the row tells how many letters stand without
        // depending on their byte values.
        for (int x = 0; x < 4; ++x) r += page().grid->cell(x, 0) == '+' ? '+' : '#';
        return r;
    };
    s.undo();
    EXPECT_EQ(row(), "##++");
    EXPECT_EQ(page().synced, synced + 1) << "the page rebuilt from the history";
    EXPECT_TRUE(s.canRedo());
    s.redo();
    EXPECT_EQ(row(), "###+");
    EXPECT_EQ(page().synced, synced + 2);
    s.undoAll();
    EXPECT_EQ(row(), "++++");
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(s.canRedo());
    s.redo();
    s.redo();
    EXPECT_EQ(row(), "##++");
    // Five walks since the baseline: undo, redo, undo all and two redos. Undo all took back three
    // letters but adds only one.
    EXPECT_EQ(page().synced, synced + 5);
    EXPECT_TRUE(s.unsavedMoves());

    // What was saved builds the page as it is shown.
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(s.unsavedMoves());
    // save() hands the bytes to a background writer, so the file must be complete before a second
    // page is built from it.
    tum::waitForWrites(issue_->solutionPath());
    std::unique_ptr<TestPage> again = issue_->build();
    ASSERT_TRUE(again);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(again->grid->cell(x, 0), page().grid->cell(x, 0)) << x;
}

TEST_F(Session, ThePressThatStartsADragTellsTheCanvasToHoldTheMouse) {
    start([](TestPage& t) { t.dragCells = true; }, {"+++", "+ +"});
    PageSession& s = *session_;
    // Column 1 of the second row "+ +" is the blank, so no drag can start there and press()
    // returns false.
    EXPECT_FALSE(s.press(PageSession::Press::Left, centre(1, 1).x, centre(1, 1).y)) << "a block";
    EXPECT_FALSE(s.press(PageSession::Press::Right, centre(0, 0).x, centre(0, 0).y)) << "the right button";
    EXPECT_FALSE(s.press(PageSession::Press::Left, -5, -5)) << "outside the grid";

    EXPECT_TRUE(s.press(PageSession::Press::Left, centre(0, 0).x, centre(0, 0).y));
    EXPECT_TRUE(s.dragging());
    // 0 means that the canvas has nothing to scroll; the drag itself shows in dragTo.
    EXPECT_EQ(s.motion(centre(2, 0).x, centre(2, 0).y), 0);
    EXPECT_EQ(page().dragTo, 2);
    s.release(centre(2, 0).x, centre(2, 0).y);
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(page().drops, (std::vector<std::pair<int, int>>{{0, 2}}));

    // The mouse taken away: the drag ends without a drop, the whole page
    // is painted again (the piece may have been drawn anywhere).
    EXPECT_TRUE(s.press(PageSession::Press::Left, centre(0, 0).x, centre(0, 0).y));
    s.motion(centre(2, 1).x, centre(2, 1).y);
    // Cleared after the motion, which may ask for repaints of its own, so that the count below
    // belongs to cancelDrag() alone.
    repaints_.clear();
    s.cancelDrag();
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(repaints_.all, 1);
    // The one drop is from the drag finished above; the cancelled drag added none.
    EXPECT_EQ(page().drops.size(), 1u);
}

TEST_F(Session, ThePointerOnAScrollStripOfThePanelIsForTheCanvasToScroll) {
    start(
        [](TestPage& t) {
            t.switches().showEntryPanel = true;
            t.switches().hoverCursor = true;
            t.layout.panelWidth = 200;
        },
        {"+++", "+++"}, kTwoEntries);
    PageSession& s = *session_;
    const int x = page().layout.panelX() + 10;
    const GridLayout& l = page().layout;
    // The upper strip begins below the tabs, so the probe lies two pixels under them. The result
    // is a direction: -1 scrolls up, 1 scrolls down and 0 leaves the canvas alone.
    EXPECT_EQ(s.motion(x, l.panelTop() + GridLayout::kTabsHeight + 2), -1);
    EXPECT_EQ(s.motion(x, l.panelBottom() - 2), 1);
    EXPECT_EQ(s.motion(centre(1, 1).x, centre(1, 1).y), 0);
    EXPECT_EQ(history().cursor(), (GridPoint{1, 1})) << "elsewhere the page follows the pointer";
}

}  // namespace
