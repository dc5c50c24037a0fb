// Check, reveal and the solved notice through the real frame, canvas and
// session on the sample crossword: the wrong cell marked (and drawn so)
// until it changes, nothing recorded by a check, a reveal one undoable move
// counted in the aids file, the notice said once and the solved flag kept;
// a kind whose solution is unknown has its tools off with the reason.
#include "../puzzles/PuzzleFixture.h"

#include "TestSupport.h"
#include "app/tumCanvas.h"
#include "app/tumFrm.h"
#include "app/CommandIds.h"
#include "engine/PageSession.h"
#include "engine/PageStyle.h"
#include "engine/tumNet.h"
#include "issue/PageAids.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "options/tumOptions.h"
#include "platform/Cp1251.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace {

class Checks : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new tumFrm;
        frame_->SetClientSize(1000, 700);
        frame_->Layout();
        const tumi::Json json =
            tumi::parseSource(tumtest::readAll(wxString(TUMAR_SOURCE_DIR "/samples/sample.json")));
        puzzletest::PuzzleIssue issue(puzzletest::PuzzleIssue::Whole{}, json);
        path_ = issue.issue().path;
        ASSERT_TRUE(canvas()->openIssue(issue.release(), 0));  // the crossword
        paint();
        solution_ = rules::solutionOfPage(*canvas()->issue()->currentPage());
        ASSERT_TRUE(solution_.known);
    }
    void TearDown() override {
        tum::waitForWrites();
        delete frame_;
    }
    tumCanvas* canvas() { return frame_->canvas(); }
    PageSession& session() { return *canvas()->session(); }
    tumNet& page() { return session().page(); }
    // The page as the canvas paints it.
    wxImage paint() {
        wxBitmap bmp(1000, 700, 24);
        wxMemoryDC dc(bmp);
        session().paint(dc, 1000, 700);
        dc.SelectObject(wxNullBitmap);
        return bmp.ConvertToImage();
    }
    void pressOn(GridPoint c) {
        const wxPoint at = page().layout.geometry().cellCentre(c.x, c.y);
        session().press(PageSession::Press::Left, at.x, at.y);
    }
    // The cells where a letter belongs, column by column.
    std::vector<GridPoint> letterCells() const {
        std::vector<GridPoint> cells;
        for (int x = 0; x < solution_.width; ++x)
            for (int y = 0; y < solution_.height; ++y)
                if (const uint8_t e = solution_.expectedAt(x, y); e != 0 && e != rules::kExpectedBlack)
                    cells.push_back({x, y});
        return cells;
    }
    wchar_t expected(GridPoint c) const { return tum::cp1251::letterChar(solution_.expectedAt(c.x, c.y)); }
    wchar_t letterAt(GridPoint c) { return tum::cp1251::letterChar(page().letterGrid()->cell(c.x, c.y)); }
    // The frame brought up to date after a verb given to the session
    // directly (the canvas's own verbs do it themselves).
    void statusNow() { frame_->showPageState(); }
    wxString status(int field) { return frame_->statusLine()->GetStatusText(field); }

    tumtest::TempHome home_;
    tumFrm* frame_ = nullptr;
    wxString path_;
    rules::PageSolution solution_;
};

TEST_F(Checks, ACheckMarksTheWrongCellUntilItChangesAndRecordsNothing) {
    const GridPoint cell = letterCells().front();
    pressOn(cell);
    const wchar_t wrong = expected(cell) == L'ж' ? L'ш' : L'ж';
    canvas()->handleKey(0, wrong);
    ASSERT_EQ(letterAt(cell), wrong);
    canvas()->checkPage();
    EXPECT_EQ(canvas()->notice(), L"Ошибок: 1");
    statusNow();
    EXPECT_EQ(status(1), L"Ошибок: 1");
    EXPECT_EQ(page().wrongMarks(), std::vector<GridPoint>{cell});

    // Drawn in the error style: the cell's cut corner in the mark's colour.
    const wxImage shown = paint();
    const wxPoint p = page().layout.cellPixel(cell.x, cell.y);
    const int s = page().layout.cellSize;
    const wxColour ink = PageStyle::shared().letterColour(CellStyle::Wrong);
    EXPECT_EQ(wxColour(shown.GetRed(p.x + s - 2, p.y + 3), shown.GetGreen(p.x + s - 2, p.y + 3),
                       shown.GetBlue(p.x + s - 2, p.y + 3)),
              ink);

    // A key that changes no letter leaves the result; the check recorded
    // nothing: one undo takes the typed letter away, and the mark and the
    // result go with the change.
    canvas()->handleKey(WXK_RIGHT, 0);
    EXPECT_EQ(canvas()->notice(), L"Ошибок: 1");
    canvas()->undoMove();
    EXPECT_NE(letterAt(cell), wrong);
    EXPECT_TRUE(page().wrongMarks().empty());
    EXPECT_TRUE(canvas()->notice().empty());
    canvas()->checkPage();
    EXPECT_EQ(canvas()->notice(), L"Ошибок нет") << "empty cells are not wrong";
}

TEST_F(Checks, TheWordCheckLooksAtTheSelectedWordOnly) {
    const std::vector<GridPoint> cells = letterCells();
    pressOn(cells.front());
    const std::vector<GridPoint> word = page().selectedCells();
    ASSERT_FALSE(word.empty());
    // A wrong letter outside the word is not the word check's.
    GridPoint outside{-1, -1};
    for (const GridPoint& c : cells)
        if (std::find(word.begin(), word.end(), c) == word.end()) outside = c;
    ASSERT_NE(outside.x, -1);
    pressOn(outside);
    canvas()->handleKey(0, expected(outside) == L'ж' ? L'ш' : L'ж');
    pressOn(cells.front());
    canvas()->checkWord();
    EXPECT_EQ(canvas()->notice(), L"Ошибок нет");
    canvas()->checkPage();
    EXPECT_EQ(canvas()->notice(), L"Ошибок: 1");
}

TEST_F(Checks, ARevealIsOneUndoableMoveCountedInTheAidsFile) {
    const GridPoint cell = letterCells().back();
    pressOn(cell);
    ASSERT_TRUE(page().history->cursor() == cell);
    canvas()->revealLetter();
    EXPECT_EQ(letterAt(cell), expected(cell));
    EXPECT_EQ(canvas()->aids().at(0).reveals, 1u);
    canvas()->saveShownPage();
    EXPECT_EQ(readIssueAids(path_)[0].reveals, 1u);
    session().undo();
    EXPECT_FALSE(page().letterGrid()->holdsLetter(cell.x, cell.y));

    // The word: every cell of the selected word, one group.
    pressOn(cell);
    canvas()->revealWord();
    for (const GridPoint& c : page().selectedCells()) EXPECT_EQ(letterAt(c), expected(c));
    session().undo();
    for (const GridPoint& c : page().selectedCells()) EXPECT_FALSE(page().letterGrid()->holdsLetter(c.x, c.y));
}

TEST_F(Checks, ASolvedPageIsToldOnceWithItsTimeAndFlaggedInTheAidsFile) {
    const std::vector<GridPoint> cells = letterCells();
    for (int k = 0; k < 75; ++k) canvas()->clockTick(true);
    for (size_t i = 0; i < cells.size(); ++i) {
        pressOn(cells[i]);
        canvas()->handleKey(0, expected(cells[i]));
        if (i + 1 < cells.size()) {
            EXPECT_FALSE(canvas()->notice().StartsWith(L"Страница решена верно"));
        }
    }
    EXPECT_EQ(canvas()->notice(), L"Страница решена верно за 1 мин 15 с");
    statusNow();
    EXPECT_EQ(status(1), L"Страница решена верно за 1 мин 15 с");
    tum::waitForWrites();
    EXPECT_TRUE(readIssueAids(path_)[0].solvedCorrectly);
    // A key that changes nothing says nothing new; a wrong letter takes
    // the flag back.
    canvas()->checkPage();
    EXPECT_EQ(canvas()->notice(), L"Ошибок нет");
    pressOn(cells.front());
    canvas()->handleKey(0, expected(cells.front()) == L'ж' ? L'ш' : L'ж');
    EXPECT_TRUE(canvas()->notice().empty());
    tum::waitForWrites();
    EXPECT_FALSE(readIssueAids(path_)[0].solvedCorrectly);
}

TEST_F(Checks, TheClockCountsWhileTheFrameIsActiveAndInputCameLately) {
    canvas()->clockTick(false);  // another window active
    EXPECT_EQ(canvas()->pageSeconds(), 0u);
    for (int k = 0; k < tumCanvas::kIdlePause + 30; ++k) canvas()->clockTick(true);
    EXPECT_EQ(canvas()->pageSeconds(), uint32_t(tumCanvas::kIdlePause)) << "paused after two minutes without input";
    statusNow();
    EXPECT_EQ(status(2), L"Время 2:00");
    // Input starts it again; the time is written as it goes (every few
    // seconds counted) and kept across a reopening.
    canvas()->handleKey(WXK_RIGHT, 0);
    for (int k = 0; k < tumCanvas::kClockSave; ++k) canvas()->clockTick(true);
    const uint32_t counted = uint32_t(tumCanvas::kIdlePause + tumCanvas::kClockSave);
    EXPECT_EQ(canvas()->pageSeconds(), counted);
    tum::waitForWrites();
    EXPECT_EQ(readIssueAids(path_)[0].seconds, counted) << "written without a save";
    tumNumber* issue = new tumNumber(*canvas()->issue());
    canvas()->closeIssue(true);
    ASSERT_TRUE(canvas()->openIssue(issue, 0));
    EXPECT_EQ(canvas()->pageSeconds(), counted);
    // The setting hides it.
    options().ShowTimer = 0;
    statusNow();
    EXPECT_TRUE(status(2).empty());
    options().ShowTimer = 1;
}

TEST_F(Checks, TheClockIsWrittenAsOftenAsTheWorkIsAutosavedAndOnlyWhileItCounts) {
    std::vector<uint32_t> written;  // the page's seconds in each write of the aids file
    tum::setFileWriterForTests([&](const wxString& file, const std::string& bytes, unsigned) {
        if (file == aidsPathFor(path_)) written.push_back(parseAidsFile(bytes)[0].seconds);
        return true;
    });
    const uint32_t autosaveSeconds = uint32_t(tumCanvas::kAutosaveMs / 1000);
    // A program killed at any second keeps all but the seconds since the
    // last write: never more than the autosave interval.
    for (uint32_t counted = 1; counted <= 3 * autosaveSeconds; ++counted) {
        canvas()->clockTick(true);
        tum::waitForWrites();
        ASSERT_EQ(canvas()->pageSeconds(), counted);
        const uint32_t kept = written.empty() ? 0 : written.back();
        EXPECT_LT(counted - kept, autosaveSeconds) << counted;
    }
    // Nothing counted, nothing written: another window active, the clock
    // paused after kIdlePause seconds without input, and a save of a page
    // whose aids did not change.
    const size_t writes = written.size();
    const uint32_t before = canvas()->pageSeconds();
    for (int k = 0; k < 5; ++k) canvas()->clockTick(false);
    canvas()->saveShownPage();
    tum::waitForWrites();
    EXPECT_EQ(written.size(), writes);
    for (int k = 0; k < 2 * tumCanvas::kIdlePause; ++k) canvas()->clockTick(true);
    tum::waitForWrites();
    const uint32_t paused = canvas()->pageSeconds();
    EXPECT_LT(paused - before, uint32_t(tumCanvas::kIdlePause) + 1);
    const size_t writesWhilePaused = written.size();
    for (int k = 0; k < 10; ++k) canvas()->clockTick(true);
    canvas()->saveShownPage();
    tum::waitForWrites();
    EXPECT_EQ(canvas()->pageSeconds(), paused);
    EXPECT_EQ(written.size(), writesWhilePaused) << "no write while paused";
    tum::setFileWriterForTests(nullptr);
}

// The tools follow the canvas's verbs, page switches and issues as they
// happen, before any idle time: the tool bar is drawn with the page.
TEST_F(Checks, TheToolsFollowEachVerbWithoutWaitingForIdleTime) {
    tumtest::RecordingPrompt prompt;
    wxAuiToolBar* bar = frame_->toolBar();
    wxMenuBar* menu = frame_->GetMenuBar();
    auto enabled = [&](int id) {
        EXPECT_EQ(bar->GetToolEnabled(id), menu->IsEnabled(id)) << id << ": the tool and its menu item agree";
        return bar->GetToolEnabled(id);
    };
    EXPECT_FALSE(enabled(ID_UNDO)) << "the issue just opened";
    EXPECT_FALSE(enabled(ID_REDO));
    EXPECT_TRUE(enabled(ID_PRINT));
    EXPECT_TRUE(enabled(ID_CHECK_PAGE));

    const GridPoint cell = letterCells().front();
    pressOn(cell);
    canvas()->handleKey(0, expected(cell));
    EXPECT_TRUE(enabled(ID_UNDO)) << "right after the letter";
    EXPECT_TRUE(enabled(ID_DELETE_SOLUTION));
    EXPECT_FALSE(enabled(ID_REDO));
    EXPECT_FALSE(status(0).empty()) << "the status line names the word";
    canvas()->undoMove();
    EXPECT_EQ(enabled(ID_UNDO), session().canUndo());
    EXPECT_TRUE(enabled(ID_REDO));
    canvas()->redoMove();
    EXPECT_FALSE(enabled(ID_REDO));
    canvas()->handleKey(0, L'а');
    EXPECT_TRUE(enabled(ID_UNDO));
    prompt.answers.push_back(true);
    canvas()->deleteSolution();  // every move undone
    EXPECT_FALSE(enabled(ID_UNDO));
    EXPECT_FALSE(enabled(ID_DELETE_SOLUTION));
    EXPECT_TRUE(enabled(ID_REDO));

    // A page switch: the scanword's solution is unknown, its history empty.
    ASSERT_TRUE(canvas()->stepPage(1));
    ASSERT_TRUE(canvas()->stepPage(1));
    EXPECT_FALSE(enabled(ID_CHECK_PAGE));
    EXPECT_FALSE(enabled(ID_REDO));
    EXPECT_TRUE(bar->FindTool(ID_CHECK_PAGE)->GetShortHelp().EndsWith(session().uncheckableReason()));
    // The issue closed, and opened again.
    tumNumber* issue = new tumNumber(*canvas()->issue());
    canvas()->closeIssue(true);
    EXPECT_FALSE(enabled(ID_CHOOSE_PAGE));
    EXPECT_FALSE(enabled(ID_PRINT));
    EXPECT_FALSE(enabled(ID_CHECK_PAGE));
    ASSERT_TRUE(canvas()->openIssue(issue, 0));
    EXPECT_TRUE(enabled(ID_CHOOSE_PAGE));
    EXPECT_TRUE(enabled(ID_CHECK_PAGE));
}

TEST_F(Checks, TheStatusLineShowsTheCurrentClueAndLength) {
    pressOn(letterCells().front());
    statusNow();
    const Entry* e = page().entries.currentEntry();
    ASSERT_NE(e, nullptr);
    wxString clue = e->text;
    clue.Replace("\n", " ");
    EXPECT_EQ(status(0), wxString::Format(L"%s (%d)", clue, int(page().selectedCells().size())));
    EXPECT_FALSE(status(0).Contains("\n"));
    // A clue the panel wraps into lines is one line here.
    session().key(WXK_PAGEDOWN, 0);
    statusNow();
    EXPECT_TRUE(status(0).StartsWith(L"4. Весенний цветок, названный по имени самовлюблённого юноши")) << status(0);
    EXPECT_TRUE(status(0).EndsWith(L"(7)")) << status(0);
}

TEST_F(Checks, AnUnknownSolutionTurnsTheToolsOffWithItsReason) {
    statusNow();
    wxAuiToolBar* bar = frame_->toolBar();
    wxMenuBar* menu = frame_->GetMenuBar();
    for (int id : kCheckCommands) {
        EXPECT_TRUE(bar->GetToolEnabled(id)) << id;
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    }
    ASSERT_TRUE(canvas()->stepPage(1));
    ASSERT_TRUE(canvas()->stepPage(1));  // the scanword: every answer it holds is given
    const rules::PageSolution unknown = rules::solutionOfPage(*canvas()->issue()->currentPage());
    ASSERT_FALSE(unknown.known);
    ASSERT_FALSE(unknown.reason.empty());
    statusNow();
    for (int id : kCheckCommands) {
        EXPECT_FALSE(bar->GetToolEnabled(id)) << id;
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
        EXPECT_TRUE(bar->FindTool(id)->GetShortHelp().EndsWith(unknown.reason)) << id;
        EXPECT_EQ(menu->GetHelpString(id), unknown.reason) << id;
    }
    ASSERT_FALSE(page().history->canUndo());
    canvas()->revealLetter();
    canvas()->checkPage();
    EXPECT_FALSE(page().history->canUndo());
    EXPECT_TRUE(canvas()->notice().empty());
}

}  // namespace
