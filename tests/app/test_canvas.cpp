// The puzzle canvas: keys to page operations, move groups, pages that fail,
// saving the shown page's work, undo and redo; mouse presses, double clicks,
// drags that hold the mouse, and the tick timer.
#include "../engine/TestPage.h"

#include "TestSupport.h"
#include "app/tumCanvas.h"
#include "app/tumFrm.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "issue/SolutionFile.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <sys/stat.h>

namespace {

// Gives each test a fresh frame and canvas. The frame stays hidden here; tests that need a window
// on screen show it themselves.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "test");
        canvas_ = new tumCanvas(frame_);
        frame_->SetClientSize(800, 600);
        // The size is set by hand, so the canvas measures 800 by 600 without waiting for a layout
        // pass.
        canvas_->SetSize(0, 0, 800, 600);
    }
    void TearDown() override {
        // The hook below is static and would carry over into the next test, so it is cleared once
        // the canvas is gone.
        closeFrame();
        TestPage::setUp = nullptr;
    }

    // Opens an issue of test pages on the canvas.
    bool open(const std::vector<tumi::Json>& pages, std::function<void(TestPage&)> setUp = nullptr) {
        // The hook has to be in place before openIssue(), because the first page is created and
        // shown inside that call.
        TestPage::setUp = std::move(setUp);
        issue_ = std::make_unique<TestIssue>(pages);
        // The path is noted before the issue is handed to the canvas; tests read the solution file
        // through it later, even after the canvas is closed.
        solutionPath_ = issue_->solutionPath();
        return canvas_->openIssue(issue_->release());
    }
    // Looks the page up on each call, so it follows a change of page. It dereferences without a
    // check and may be used only while a test page is shown.
    TestPage& page() { return *dynamic_cast<TestPage*>(canvas_->page()); }
    tumDo& history() { return *canvas_->page()->history; }
    // The test frame goes (and the canvas with it) at once, not at idle
    // time when the test's home may be gone.
    void closeFrame() {
        delete frame_;
        frame_ = nullptr;
        canvas_ = nullptr;
    }

    wxFrame* frame_ = nullptr;
    tumCanvas* canvas_ = nullptr;
    std::unique_ptr<TestIssue> issue_;
    wxString solutionPath_;
};

auto editable = [](TestPage& t) { t.switches().lettersEditable = true; };

// A mouse event as the toolkit delivers it to the canvas.
void sendMouse(tumCanvas* canvas, wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    // The button counts as down for every type but the release, so a motion event sent here is a
    // drag, not a hover.
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    // The event is handled before this returns, so a test can check the result on the next line.
    canvas->GetEventHandler()->ProcessEvent(event);
}

// Takes the mouse away from the window holding it, the way the toolkit does
// when another program grabs it: the grab ends, then the window is told.
void takeMouseFrom(wxWindow* window) {
#ifdef __WXGTK__
    window->GTKReleaseMouseAndNotify();
#else
    (void)window;
    FAIL() << "no way to take the mouse away on this toolkit";
#endif
}

TEST_F(Canvas, CyrillicLettersTypeSmallLettersAndOtherKeysNothing) {
    const struct {
        wchar_t ch;
        uint8_t cell;
        uint8_t onLatinKeyboard;  // the cell when the keyboard has no Russian layout
    } cases[] = {
        {0x0416, 0xE6, 0xE6},  // Ж types ж
        {0x0436, 0xE6, 0xE6},  // ж
        {0x0410, 0xE0, 0xE0},  // А
        {0x044F, 0xFF, 0xFF},  // я
        {0x0401, 0xE5, 0xE5},  // Ё types е
        {0x0451, 0xE5, 0xE5},  // ё
        {L'r', '+', 0xEA},     // the key of к
        {L'R', '+', 0xEA},     // Shift ignored
        {L';', '+', 0xE6},     // ж
        {L'`', '+', 0xE5},     // the key of ё: е
        {L'5', '+', '+'},
        {0x040F, '+', '+'},    // just below А
        {0x0450, '+', '+'},    // just above я
    };
    ASSERT_TRUE(open({testPageJson({"+++"})}, editable));
    for (bool latin : {false, true}) {
        canvas_->setLatinKeysAreRussian(latin);
        for (const auto& c : cases) {
            page().setCursor(false, 1, 0);
            history().putGridLetter(1, 0, L'+');
            canvas_->handleKey(c.ch < 128 ? int(c.ch) : 0, c.ch);
            EXPECT_EQ(page().grid->cell(1, 0), latin ? c.onLatinKeyboard : c.cell) << int(c.ch) << " " << latin;
        }
    }
}

TEST_F(Canvas, BackspaceAndSpaceFollowTheDirection) {
    const struct {
        bool across;
        int key;
        wxPoint cursor;
        std::vector<wxPoint> cleared;
    } cases[] = {
        {true, WXK_BACK, {0, 1}, {{1, 1}, {0, 1}}},
        {false, WXK_BACK, {1, 0}, {{1, 1}, {1, 0}}},
        {true, WXK_SPACE, {2, 1}, {{1, 1}}},
        {false, WXK_SPACE, {1, 2}, {{1, 1}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(open({testPageJson({"абв", "где", "жзи"})}, editable));
        page().grid->initialCells.assign(9, '+');  // none of the letters is given
        page().setCursor(false, 1, 1);
        if (page().history->across() != c.across) page().setCursor(false, 1, 1);
        canvas_->handleKey(c.key, 0);
        EXPECT_EQ(wxPoint(history().cursor().x, history().cursor().y), c.cursor) << c.across << " " << c.key;
        int clearedCells = 0;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) clearedCells += page().grid->cell(x, y) == '+';
        EXPECT_EQ(clearedCells, int(c.cleared.size()));
        for (wxPoint p : c.cleared) EXPECT_EQ(page().grid->cell(p.x, p.y), '+') << p.x << "," << p.y;
    }
}

TEST_F(Canvas, KeysReachTheirPageOperations) {
    tumi::Json entries = tumi::Json::parse(R"([{"x": 0, "y": 0, "answer": "+++", "text": "1. а"},
                                              {"x": 0, "y": 1, "answer": "+++", "text": "2. б"}])");
    ASSERT_TRUE(open({testPageJson({"+++", "+++"}, entries)}, [](TestPage& t) {
        t.switches().lettersEditable = true;
        t.switches().showEntryPanel = true;
    }));
    canvas_->handleKey(WXK_TAB, 0);
    canvas_->handleKey(WXK_RETURN, 0);
    canvas_->handleKey(WXK_NUMPAD_ENTER, 0);
    EXPECT_EQ(page().tabbed, 1);
    EXPECT_EQ(page().entered, 2);
    canvas_->handleKey(WXK_PAGEDOWN, 0);
    canvas_->handleKey(WXK_PAGEDOWN, 0);
    EXPECT_EQ(page().entries.current, 1);
    canvas_->handleKey(WXK_PAGEUP, 0);
    EXPECT_EQ(page().entries.current, 0);
    page().setCursor(false, 0, 0);
    canvas_->handleKey(WXK_RIGHT, 0);
    canvas_->handleKey(WXK_DOWN, 0);
    EXPECT_EQ(wxPoint(history().cursor().x, history().cursor().y), wxPoint(1, 1));
    canvas_->handleKey(WXK_LEFT, 0);
    canvas_->handleKey(WXK_UP, 0);
    EXPECT_EQ(wxPoint(history().cursor().x, history().cursor().y), wxPoint(0, 0));
    for (int key : {WXK_DELETE, WXK_NUMPAD_DELETE}) {
        history().putGridLetter(0, 0, L'ы');
        canvas_->handleKey(key, 0);
        EXPECT_EQ(page().grid->cell(0, 0), '+') << key;
    }
}

TEST_F(Canvas, KeysThatChangeNothingShareOneGroupMarker) {
    ASSERT_TRUE(open({testPageJson({"+++"})}, editable));
    ASSERT_TRUE(history().moves.empty());
    canvas_->handleKey(0, L'q');
    canvas_->handleKey(0, L'5');
    // The first key opens a group with a marker and the second finds that group still empty, so
    // there is one marker, not two.
    ASSERT_EQ(history().moves.size(), 1u);
    EXPECT_EQ(history().moves[0].code, MOVE_MARKER);
    page().setCursor(false, 0, 0);  // the open group is reused
    canvas_->handleKey(0, 0x0431);
    // At least two, not exactly two: the marker and the letter must be there, and other moves may
    // stand between them.
    ASSERT_GE(history().moves.size(), 2u);
    EXPECT_EQ(history().moves.back().code, MOVE_GRID_LETTER);
}

TEST_F(Canvas, APageThatFailsLeavesTheCanvasUsable) {
    tumtest::RecordingPrompt prompt;
    tumi::Json broken = {{"type", TestPage::kType}, {"name", "x"}, {"data", "0101"}};
    tumi::Json unknown = testPageJson({"+"});
    unknown["type"] = 24;
    EXPECT_FALSE(open({broken, unknown, testPageJson({"++"})}));
    // A page of a known type that does not load is damaged, and the title
    // names it rather than the page shown before.
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text,
              L"Страница \u00ABx\u00BB повреждена и не может быть показана.\nВыберите другую страницу.");
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    EXPECT_EQ(frame_->GetTitle(), L"Тумарь | x (не показана)");
    EXPECT_EQ(canvas_->page(), nullptr);
    EXPECT_EQ(canvas_->stateBits(), 1u);  // an issue, nothing to undo or redo
    canvas_->handleKey(0, 0x0431);         // ignored
    canvas_->Refresh();
    canvas_->Update();

    canvas_->issue()->current = 1;
    EXPECT_FALSE(canvas_->showCurrentPage());
    EXPECT_EQ(prompt.told.size(), 2u);
    canvas_->issue()->current = 2;
    EXPECT_TRUE(canvas_->showCurrentPage());
    EXPECT_NE(canvas_->page(), nullptr);
    EXPECT_EQ(frame_->GetTitle(), L"Тумарь | Тест");
}

// A page of a type this version has no page class for, and an issue
// without pages, are told as what they are: a kind of puzzle or of issue
// the program does not know, under the program's name.
TEST_F(Canvas, AnUnknownKindOfPageOrIssueIsToldSo) {
    const wxString unknownPage = L"Страница \u00ABНовинка\u00BB \u2014 головоломка такого вида, которого эта "
                                 L"версия программы не знает.\nВыберите другую страницу.";
    const struct {
        int pages;
        int type;
        const wxString text;
    } cases[] = {
        {0, 0, L"В номере нет ни одной страницы: это номер такого вида, которого эта версия программы не знает."},
        {1, 24, unknownPage},
        {1, 255, unknownPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        tumtest::RecordingPrompt prompt;
        std::vector<tumi::Json> pages;
        if (c.pages > 0) {
            tumi::Json page = testPageJson({"+"});
            page["type"] = c.type;
            page["name"] = "Новинка";
            pages.push_back(page);
        }
        EXPECT_FALSE(open(pages));
        EXPECT_EQ(canvas_->page(), nullptr);
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_EQ(prompt.told[0].text, c.text);
        EXPECT_EQ(prompt.told[0].caption, L"Тумарь");
        canvas_->closeIssue(false);
    }
}

TEST_F(Canvas, UndoRedoAndDeleteSolutionFollowTheStateBits) {
    tumtest::RecordingPrompt prompt;
    ASSERT_TRUE(open({testPageJson({"+++"})}, editable));
    // The bits add up: 1 for an open issue, 2 for something to undo, 4 for something to redo. The
    // values below are 3 after typing, 7 after one undo of two letters, 3 after the redo and 5
    // once the solution is deleted.
    EXPECT_EQ(canvas_->stateBits(), 1u);
    page().setCursor(false, 0, 0);
    canvas_->handleKey(WXK_LEFT, 0);  // opens a group, changes nothing
    EXPECT_EQ(canvas_->stateBits(), 1u) << "nothing to undo yet";
    canvas_->handleKey(0, 0x0430);
    canvas_->handleKey(0, 0x0431);
    canvas_->handleKey(WXK_LEFT, 0);
    EXPECT_EQ(canvas_->stateBits(), 3u);
    const int synced = page().synced;
    // The groups are now а, б and an empty one. A single undo has to pass over the empty one and
    // take back б, leaving а in place.
    canvas_->undoMove();  // over the empty group the arrow key left
    EXPECT_EQ(page().grid->cell(1, 0), '+');
    EXPECT_EQ(page().grid->cell(0, 0), 0xE0);
    EXPECT_EQ(canvas_->stateBits(), 7u);
    // The page is synced once per undo, however many groups were passed over.
    EXPECT_EQ(page().synced, synced + 1);
    canvas_->redoMove();
    EXPECT_EQ(page().grid->cell(1, 0), 0xE1);
    EXPECT_EQ(canvas_->stateBits(), 3u);

    // "Удалить решение" asks first, No being the default.
    canvas_->deleteSolution();
    // No answer was queued, so the recording prompt replies No.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, L"Удалить решение этой страницы?");
    EXPECT_TRUE(prompt.asked[0].defaultNo);
    EXPECT_EQ(page().grid->cell(1, 0), 0xE1) << "No keeps the page";
    prompt.answers.push_back(true);
    canvas_->deleteSolution();
    EXPECT_EQ(page().grid->cell(0, 0), '+');
    EXPECT_EQ(page().grid->cell(1, 0), '+');
    EXPECT_EQ(canvas_->stateBits(), 5u);
    // ... and it is redone group by group.
    canvas_->redoMove();
    // Each letter was typed in its own group, so two calls bring back а and then б.
    canvas_->redoMove();
    EXPECT_EQ(page().grid->cell(0, 0), 0xE0);
    EXPECT_EQ(page().grid->cell(1, 0), 0xE1);
    EXPECT_EQ(canvas_->stateBits(), 3u);
}

TEST_F(Canvas, AFailedAutosaveIsToldFromTheEventLoopAndKeepsTheOldFile) {
    // The write happens on the worker's thread; the box comes from the
    // event loop, as in the program, and the old file stays.
    tumtest::RecordingPrompt prompt;
    installWriteWaker();
    ASSERT_TRUE(open({testPageJson({"+++"})}, editable));
    page().setCursor(false, 0, 0);
    canvas_->handleKey(0, 0x0436);
    canvas_->saveShownPage();
    tum::finishWrites();
    const std::string old = tumtest::readAll(solutionPath_);
    ASSERT_FALSE(old.empty());
    ::chmod(tum::nativePath(solutionPath_).c_str(), 0444);  // refused even for root
    canvas_->handleKey(0, 0x0438);
    canvas_->saveShownPage();
    tumtest::runEventsUntil([&] { return !prompt.told.empty(); });
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"Не могу сохранить решение: " + solutionPath_);
    EXPECT_EQ(tumtest::readAll(solutionPath_), old);
    EXPECT_TRUE(history().modified) << "the next autosave tries again";
    ::chmod(tum::nativePath(solutionPath_).c_str(), 0644);
    tum::setWriteWaker(nullptr);
}

TEST_F(Canvas, ClosingSavesThePage) {
    ASSERT_TRUE(open({testPageJson({"++"}), testPageJson({"++"})}, editable));
    page().setCursor(false, 0, 0);
    canvas_->handleKey(0, 0x0436);
    closeFrame();
    tum::waitForWrites(solutionPath_);  // what the program does at exit
    ASSERT_TRUE(wxFileName::FileExists(solutionPath_));
    const std::vector<MoveRecord> saved = SolutionFile(solutionPath_, 2).movesOf(0);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const MoveRecord& m) { return m.code == MOVE_GRID_LETTER; }),
              1);
}

// The main window measures the issue it closes: the share of the work done
// before the close goes into the solved-share list with the work.
TEST_F(Canvas, ClosingTheMainWindowStoresTheIssuesShareWithTheWork) {
    auto* main = new tumFrm;
    TestPage::setUp = editable;
    TestIssue issue({testPageJson({"++"}), testPageJson({"++"})});
    const wxString solution = issue.solutionPath();
    ASSERT_TRUE(main->canvas()->openIssue(issue.release()));
    main->canvas()->issue()->issueNumber = 777;
    main->canvas()->issue()->solvedShareWanted = true;
    dynamic_cast<TestPage&>(*main->canvas()->page()).setCursor(false, 0, 0);
    main->canvas()->handleKey(0, 0x0436);
    delete main;
    tum::waitForWrites(solution);  // what the program does at exit
    ASSERT_TRUE(wxFileName::FileExists(solution));
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(solution)], L"решено: 25%");
    const wxString list = tum::dataDir() + "/solution.sav";
    tum::waitForWrites(list);
    const std::string line = wxFileName(solution).GetName().ToStdString() + " ";
    EXPECT_NE(tumtest::readAll(list).find(line), std::string::npos) << "the list on disk has it";
}

// Steady typing is saved too: the autosave counts from the first unsaved
// move, and it stores the issue's solved share with the work.
TEST_F(Canvas, WorkIsSavedSoonAfterTheFirstUnsavedMove) {
    ASSERT_TRUE(open({testPageJson({"++++++++++"}), testPageJson({"++"})}, editable));
    canvas_->issue()->issueNumber = 779;
    canvas_->issue()->solvedShareWanted = true;
    page().setCursor(false, 0, 0);
    // A letter every 0.3 s, ten at most: the autosave, about 2 s after the
    // first, comes while the typing goes on. An autosave that every key put
    // off would come only once the keys stop. The times are the user's pace,
    // not waits: a busy machine slows the keys and the timer alike.
    wxStopWatch watch;
    int typed = 0;
    const bool saved = tumtest::runEventsUntil([&] {
        if (typed > 0 && !history().modified) return true;  // handed to the writer
        if (typed < 10 && watch.Time() >= typed * 300L) {
            canvas_->handleKey(0, 0x0436);
            ++typed;
        }
        return false;
    });
    ASSERT_TRUE(saved);
    ASSERT_LT(typed, 10) << "saved while the typing went on";
    tum::waitForWrites(solutionPath_);
    const std::vector<MoveRecord> moves = SolutionFile(solutionPath_, 2).movesOf(0);
    const auto letters = std::count_if(moves.begin(), moves.end(),
                                       [](const MoveRecord& m) { return m.code == MOVE_GRID_LETTER; });
    EXPECT_EQ(letters, typed);
    for (; typed < 10; ++typed) canvas_->handleKey(0, 0x0436);
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(solutionPath_)],
              wxString::Format(L"решено: %0.0f%%", 5.0 * double(letters)))
        << "the share of what was saved";
    // Leaving the issue, as the main window does before it closes it (see
    // ClosingTheMainWindowStoresTheIssuesShareWithTheWork): every letter counts.
    canvas_->saveShownPage();
    computeSolvedShare(*canvas_->issue());
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(solutionPath_)], L"решено: 50%");
}

TEST_F(Canvas, AnIssueStartsOnThePageSavedLast) {
    // The first value is the page stored in the file, the second the page expected. Page 5 does
    // not exist in an issue of two pages, so the issue starts on page 0.
    for (auto [saved, shown] : {std::pair{1, 1u}, std::pair{5, 0u}}) {
        TestPage::setUp = nullptr;
        issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson({"+"}), testPageJson({"++"})});
        // Written before the issue is opened, since the starting page is chosen then.
        SolutionFile(issue_->solutionPath(), 2).write(saved, {}, 2);
        ASSERT_TRUE(canvas_->openIssue(issue_->release()));
        EXPECT_EQ(canvas_->issue()->current, shown) << saved;
        // The pages are one and two cells wide, so the width tells which of them is really shown,
        // not just which index is set.
        EXPECT_EQ(canvas_->page()->grid->width, int(shown) + 1) << saved;
    }
}

TEST_F(Canvas, ThePageIsSavedBeforeAnotherIsShown) {
    ASSERT_TRUE(open({testPageJson({"++"}), testPageJson({"++"})}, editable));
    page().setCursor(false, 1, 0);
    canvas_->handleKey(0, 0x0436);
    // From here the index names page 1 while page 0 is still on the canvas. Saving has to go by
    // the page shown, or the letter would be filed under the wrong one.
    canvas_->issue()->current = 1;
    ASSERT_TRUE(canvas_->showCurrentPage());
    canvas_->issue()->current = 0;
    ASSERT_TRUE(canvas_->showCurrentPage());
    EXPECT_EQ(page().grid->cell(1, 0), 0xE6);
}

// The canvas draws the page where it was asked to and shows the rest of a
// paint from its bitmap: a part uncovered by a window that went is shown
// without drawing, and what the page asks for while it draws (all of it,
// when its layout changed under a clip) is drawn at the next paint.
TEST_F(Canvas, WhatIsAskedForIsDrawnAndWhatIsUncoveredIsShownFromTheBitmap) {
    auto painted = std::make_shared<size_t>(0);  // the canvas may outlive the test
    canvas_->Bind(wxEVT_PAINT, [painted](wxPaintEvent& e) {
        ++*painted;
        e.Skip();
    });
    frame_->Show();
    ASSERT_TRUE(tumtest::runEventsUntil([painted] { return *painted > 0; }));
    ASSERT_TRUE(open({testPageJson({"+++", "+ +"})}));
    ASSERT_TRUE(tumtest::runEventsUntil([this] { return page().drawn > 0; }));

    // Uncovered: painted, not drawn.
    const int drawn = page().drawn;
    const size_t before = *painted;
    auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", frame_->GetScreenPosition(), wxSize(300, 200));
    cover->Show();
    ASSERT_TRUE(tumtest::runEventsUntil([cover] { return cover->IsShownOnScreen(); }));
    cover->Destroy();
    ASSERT_TRUE(tumtest::runEventsUntil([painted, before] { return *painted > before; }));
    EXPECT_EQ(page().drawn, drawn);

    // Asked for while drawing: drawn again.
    bool asked = false;
    page().whileDrawing = [this, &asked] {
        if (asked) return;
        asked = true;
        canvas_->Refresh(false);
    };
    canvas_->RefreshRect(wxRect(0, 0, 10, 10), false);
    EXPECT_TRUE(tumtest::runEventsUntil([this, drawn] { return page().drawn >= drawn + 2; }));
    page().whileDrawing = nullptr;
}

class CanvasDrag : public Canvas {
protected:
    void SetUp() override {
        Canvas::SetUp();
        // Only a window on screen can hold the mouse; an expose comes only to
        // a mapped window.
        auto painted = std::make_shared<bool>(false);  // the canvas may outlive the test
        canvas_->Bind(wxEVT_PAINT, [painted](wxPaintEvent& e) {
            *painted = true;
            e.Skip();
        });
        frame_->Show();
        ASSERT_TRUE(tumtest::runEventsUntil([painted] { return *painted; }));
        ASSERT_TRUE(open({testPageJson({"+++", "+ +"})}, [](TestPage& t) { t.dragCells = true; }));
        paintPage(page(), 800, 600);  // lays the grid out
    }
    wxPoint centre(int col, int row) { return page().layout.geometry().cellCentre(col, row); }
};

TEST_F(CanvasDrag, TheMouseIsHeldUntilTheButtonComesUpInsideOrOutside) {
    // Drops are pairs of cell indexes counted row by row: column 2 of row 1 in a grid three wide
    // is 1 * 3 + 2 = 5, so dragging from the first cell gives {0, 5}. The other three releases
    // must end the drag without a drop.
    const struct {
        const char* what;
        wxPoint release;
        std::vector<std::pair<int, int>> drops;
    } cases[] = {
        {"onto another cell", centre(2, 1), {{0, 5}}},
        {"back onto its own cell", centre(0, 0), {}},
        {"onto a block", centre(1, 1), {}},
        {"outside the window", {-40, 700}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one page, so the drops of the case before are removed first.
        page().drops.clear();
        sendMouse(canvas_, wxEVT_LEFT_DOWN, centre(0, 0));
        EXPECT_TRUE(page().dragging());
        EXPECT_TRUE(canvas_->HasCapture());
        sendMouse(canvas_, wxEVT_MOTION, centre(1, 0));
        EXPECT_EQ(page().dragTo, 1);
        sendMouse(canvas_, wxEVT_MOTION, c.release);
        sendMouse(canvas_, wxEVT_LEFT_UP, c.release);
        ASSERT_FALSE(page().mouseUps.empty());
        // The release point arrives unchanged even at (-40, 700), outside the 800 by 600 canvas.
        EXPECT_EQ(page().mouseUps.back(), c.release);
        EXPECT_FALSE(page().dragging());
        EXPECT_FALSE(canvas_->HasCapture());
        EXPECT_EQ(page().drops, c.drops);
    }
}

TEST_F(CanvasDrag, AMouseTakenAwayEndsTheDragWithoutADrop) {
    sendMouse(canvas_, wxEVT_LEFT_DOWN, centre(0, 0));
    sendMouse(canvas_, wxEVT_MOTION, centre(2, 1));
    ASSERT_TRUE(canvas_->HasCapture());
    takeMouseFrom(canvas_);
    EXPECT_FALSE(page().dragging());
    EXPECT_FALSE(canvas_->HasCapture());
    sendMouse(canvas_, wxEVT_LEFT_UP, centre(2, 1));  // comes late, if at all
    // The last motion was over (2,1), a cell that accepts a drop, so an empty list shows that
    // losing the mouse cancels the drag and does not complete it.
    EXPECT_TRUE(page().drops.empty());
    EXPECT_FALSE(page().dragging());
}

TEST_F(CanvasDrag, APressThatStartsNoDragLeavesTheMouseFree) {
    sendMouse(canvas_, wxEVT_LEFT_DOWN, centre(1, 1));  // a block
    EXPECT_FALSE(page().dragging());
    EXPECT_FALSE(canvas_->HasCapture());
    sendMouse(canvas_, wxEVT_LEFT_UP, centre(1, 1));
    // A page shown in place of a dragging one frees the mouse.
    sendMouse(canvas_, wxEVT_LEFT_DOWN, centre(0, 0));
    ASSERT_TRUE(canvas_->HasCapture());
    // Called with the button still down: the page changes in the middle of a drag, and no release
    // has come to free the mouse.
    ASSERT_TRUE(canvas_->showCurrentPage());
    EXPECT_FALSE(canvas_->HasCapture());
    EXPECT_FALSE(page().dragging());
}

TEST_F(Canvas, ADoubleClickTurnsFirstOnlyWhenTheSwitchSaysSo) {
    for (bool turns : {false, true}) {
        ASSERT_TRUE(open({testPageJson({"+++", "+++"})}, [turns](TestPage& t) { t.switches().doubleClickTurns = turns; }));
        paintPage(page(), 800, 600);
        sendMouse(canvas_, wxEVT_LEFT_DCLICK, page().layout.geometry().cellCentre(1, 1));
        EXPECT_EQ(page().tabbed, turns ? 1 : 0) << turns;
        ASSERT_EQ(page().cellClicks.size(), 1u) << turns;
        EXPECT_EQ(page().cellClicks[0], wxPoint(1, 1)) << turns;
    }
}

// The ticks reach a page while it animates, and only then: a page at rest
// wakes nobody up.
TEST_F(Canvas, TheTickTimerRunsWhileThePageAnimates) {
    ASSERT_TRUE(open({testPageJson({"+"})}));
    EXPECT_FALSE(canvas_->ticking());
    page().animateTicks = 3;  // an animation starts, and asks for a repaint
    page().refreshAll();
    EXPECT_TRUE(canvas_->ticking());
    EXPECT_TRUE(tumtest::runEventsUntil([this] { return page().ticks >= 3; }));  // a tick every 30 ms
    EXPECT_FALSE(canvas_->ticking()) << "the animation ended: the timer stops";
    EXPECT_EQ(page().ticks, 3);
}

}  // namespace
