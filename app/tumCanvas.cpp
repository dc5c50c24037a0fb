#include "app/tumCanvas.h"

#include "engine/PageFactory.h"
#include "engine/PageSession.h"
#include "engine/SolvedShare.h"
#include "engine/rules/Solution.h"
#include "engine/tumNet.h"
#include "issue/tumNumber.h"
#include "platform/KeyboardLayout.h"
#include "platform/UserPrompt.h"
#include "platform/WriteQueue.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/app.h>
#include <wx/toplevel.h>

namespace {

const int kHoverTimerId = 1000;
const int kTickTimerId = 1001;
const int kAutosaveTimerId = 1002;
const int kClockTimerId = 1003;
const int kHoverMs = 100;
const int kTickMs = 30;

}  // namespace

void installWriteWaker() {
    tum::setWriteWaker([] {
        if (wxTheApp) wxTheApp->CallAfter([] { tum::deliverFinishedWrites(); });
    });
}

tumCanvas::tumCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      hoverTimer_(this, kHoverTimerId),
      tickTimer_(this, kTickTimerId),
      autosaveTimer_(this, kAutosaveTimerId),
      clockTimer_(this, kClockTimerId) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The window's font held as its own: every paint's device context takes
    // the window's font, and a window without one asks the toolkit's style
    // for it each time (about a tenth of a drag step's time).
    SetOwnFont(GetFont());
    Bind(wxEVT_PAINT, &tumCanvas::onPaint, this);
    Bind(wxEVT_CHAR, &tumCanvas::onChar, this);
    Bind(wxEVT_LEFT_DOWN, &tumCanvas::onLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &tumCanvas::onRightDown, this);
    Bind(wxEVT_LEFT_UP, &tumCanvas::onLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &tumCanvas::onLeftDouble, this);
    Bind(wxEVT_MOTION, &tumCanvas::onMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &tumCanvas::onLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &tumCanvas::onCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &tumCanvas::onWheel, this);
    Bind(wxEVT_TIMER, &tumCanvas::onHoverTimer, this, kHoverTimerId);
    Bind(wxEVT_TIMER, &tumCanvas::onTickTimer, this, kTickTimerId);
    Bind(wxEVT_TIMER, &tumCanvas::onAutosaveTimer, this, kAutosaveTimerId);
    Bind(wxEVT_TIMER, &tumCanvas::onClockTimer, this, kClockTimerId);
}

tumCanvas::~tumCanvas() {
    clockTimer_.Stop();
    hoverTimer_.Stop();
    tickTimer_.Stop();
    autosaveTimer_.Stop();
    // The page first: its history saves the last work. The solved share was
    // measured by whoever closed the issue (the frame).
    dropPage();
    issue_.reset();
}

void tumCanvas::dropPage() {
    autosaveTimer_.Stop();
    tickTimer_.Stop();
    stopHover();
    if (HasCapture()) ReleaseMouse();
    session_.reset();
}

tumNet* tumCanvas::page() const { return session_ ? &session_->page() : nullptr; }

void tumCanvas::repaintAll() {
    Refresh(false);
    followAnimation();
}

void tumCanvas::repaintArea(const wxRegion& area) {
    for (wxRegionIterator r(area); r; ++r) RefreshRect(r.GetRect(), false);
    followAnimation();
}

void tumCanvas::followAnimation() {
    // The tick runs only while the page animates: a page at rest wakes
    // nobody up. Whatever starts an animation asks for a repaint first.
    if (session_ && session_->animating()) {
        if (!tickTimer_.IsRunning()) tickTimer_.Start(kTickMs);
    } else if (tickTimer_.IsRunning()) {
        tickTimer_.Stop();
    }
}

bool tumCanvas::openIssue(tumNumber* issue, int lastShownPage) {
    dropPage();
    issue_.reset(issue);
    aidsUnwritten_ = false;
    secondsUnwritten_ = 0;
    if (!issue_) {
        stateChanged();
        return false;
    }
    issue_->aids();  // read now, not at the first second counted
    issue_->startingPage(lastShownPage);
    return showCurrentPage();
}

void tumCanvas::closeIssue(bool save) {
    if (!save) {
        if (session_) session_->dropUnsavedMoves();
        if (issue_) issue_->solvedShareWanted = false;
    }
    dropPage();
    issue_.reset();
    aidsUnwritten_ = false;
    secondsUnwritten_ = 0;
    Refresh(false);
    stateChanged();
}

bool tumCanvas::showCurrentPage() {
    if (!issue_) return false;
    Freeze();
    dropPage();
    notice_.clear();
    checkedLetters_.clear();
    if (tumNet* shown = createPage(this, *issue_)) {
        const IssuePage* data = issue_->currentPage();
        session_ = std::make_unique<PageSession>(std::unique_ptr<tumNet>(shown), *this,
                                                 data ? rules::solutionOfPage(*data) : rules::PageSolution());
    }
    solvedShown_ = session_ && session_->solvedCorrectly();
    if (session_) {
        // The flag follows the page as it is (a page solved before its
        // aids were kept, or whose aids file was lost), told by nobody.
        const auto known = issue_->aids().find(int(issue_->current));
        const bool flagged = known != issue_->aids().end() && known->second.solvedCorrectly;
        if (flagged != solvedShown_) {
            changeShownAids().solvedCorrectly = solvedShown_;
            writeAids();
        }
    }
    inputCame();
    Refresh(false);
    Thaw();
    stateChanged();
    const IssuePage* record = issue_->currentPage();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (!session_) {
        // The title names the page that is not shown, so that the old
        // page's name does not stay over an empty canvas.
        if (top && record) top->SetTitle(L"Тумарь | " + record->name + L" (не показана)");
        if (!record)
            tum::prompt().tell(issueWithoutPagesText(), L"Тумарь", tum::PromptIcon::Warning);
        else if (isPageTypeKnown(record->type))
            tum::prompt().tell(L"Страница \u00AB" + record->name + L"\u00BB повреждена и не может быть показана.\n"
                                   L"Выберите другую страницу.",
                               L"Ошибка", tum::PromptIcon::Error);
        else
            tum::prompt().tell(unknownPageTypeText(L"Страница \u00AB" + record->name + L"\u00BB") +
                                   L"\nВыберите другую страницу.",
                               L"Тумарь", tum::PromptIcon::Warning);
        return false;
    }
    SetFocus();
    if (top && record) top->SetTitle(L"Тумарь | " + record->name);
    return true;
}

bool tumCanvas::stepPage(int direction) {
    if (!issue_ || direction == 0) return false;
    const long next = long(issue_->current) + (direction > 0 ? 1 : -1);
    if (next < 0 || size_t(next) >= issue_->pages.size()) return false;
    if (session_) {
        saveShownPage();
        // The left page's share goes into the list as the chooser's click
        // would put it there (without measuring any page again).
        issue_->solvedShareWanted = true;
        updateSolvedShare(*issue_, issue_->current, session_->completionPercent());
    }
    issue_->current = size_t(next);
    showCurrentPage();
    return true;
}

void tumCanvas::keepFocus() {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (top && top->IsActive() && FindFocus() != this) SetFocus();
}

void tumCanvas::stateChanged() {
    if (stateListener_) stateListener_();
}

unsigned tumCanvas::stateBits() const {
    unsigned bits = 0;
    if (issue_) bits |= 1;
    if (session_) {
        if (session_->canUndo()) bits |= 2;
        if (session_->canRedo()) bits |= 4;
    }
    return bits;
}

void tumCanvas::saveShownPage() {
    if (session_) session_->save();
    if (aidsUnwritten_) writeAids();
    autosaveTimer_.Stop();
}

void tumCanvas::check(bool wholePage) {
    if (!session_ || !session_->checkable()) return;
    const int wrong = session_->check(wholePage);
    // The result stands until a letter changes.
    const tumCro* letters = session_->page().letterGrid();
    checkedLetters_ = letters ? letters->cells : std::vector<uint8_t>();
    if (wrong < 0)
        notice_ = L"Выберите слово для проверки";
    else
        notice_ = wrong == 0 ? wxString(L"Ошибок нет") : wxString::Format(L"Ошибок: %d", wrong);
    stateChanged();
}

void tumCanvas::checkWord() { check(false); }
void tumCanvas::checkPage() { check(true); }

void tumCanvas::reveal(bool wholeWord) {
    if (!session_ || !session_->checkable() || !issue_) return;
    const int revealed = session_->reveal(wholeWord);
    if (revealed > 0) {
        changeShownAids().reveals += uint32_t(revealed);
        writeAids();
    }
    movesMade();
}

void tumCanvas::revealLetter() { reveal(false); }
void tumCanvas::revealWord() { reveal(true); }

void tumCanvas::writeAids() {
    if (issue_) issue_->writeAids();
    aidsUnwritten_ = false;
    secondsUnwritten_ = 0;
}

PageAids& tumCanvas::changeShownAids() {
    aidsUnwritten_ = true;
    return issue_->aids()[int(issue_->current)];
}

const IssueAids& tumCanvas::aids() const {
    static const IssueAids none;
    return issue_ ? issue_->aids() : none;
}

wxString spentTimeText(uint32_t seconds) {
    const uint32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return wxString::Format(L"%u ч %02u мин", h, m);
    if (m > 0) return wxString::Format(L"%u мин %u с", m, s);
    return wxString::Format(L"%u с", s);
}

wxString clockText(uint32_t seconds) {
    const uint32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? wxString::Format(L"%u:%02u:%02u", h, m, s) : wxString::Format(L"%u:%02u", m, s);
}

uint32_t tumCanvas::pageSeconds() const {
    if (!session_ || !issue_) return 0;
    const IssueAids& aids = issue_->aids();
    const auto it = aids.find(int(issue_->current));
    return it == aids.end() ? 0 : it->second.seconds;
}

void tumCanvas::inputCame() {
    idleSeconds_ = 0;
    if (!clockTimer_.IsRunning()) clockTimer_.Start(1000);
}

void tumCanvas::onClockTimer(wxTimerEvent&) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    clockTick(top && top->IsActive());
}

void tumCanvas::clockTick(bool frameActive) {
    if (idleSeconds_ >= kIdlePause) {
        // Paused: the clock sleeps until the next input starts it again.
        clockTimer_.Stop();
        return;
    }
    if (!session_ || !issue_ || !frameActive) return;
    ++idleSeconds_;
    if (pageSeconds() >= kMaxAidsCount) return;
    PageAids& page = changeShownAids();
    ++page.seconds;
    // Counted from the last write of the aids, whatever wrote them (the
    // autosave of typed work writes them too).
    if (++secondsUnwritten_ >= kClockSave) writeAids();
    stateChanged();  // the status line's clock
}

void tumCanvas::movesMade() {
    inputCame();
    if (session_ && !checkedLetters_.empty()) {
        const tumCro* letters = session_->page().letterGrid();
        if (!letters || letters->cells != checkedLetters_) {
            checkedLetters_.clear();
            notice_.clear();
        }
    }
    if (session_ && issue_) {
        const bool solved = session_->solvedCorrectly();
        if (solved != solvedShown_) {
            solvedShown_ = solved;
            // Said once, when the page becomes right; a later change takes
            // the notice and the page's solved flag back.
            notice_ = solved ? L"Страница решена верно за " + spentTimeText(pageSeconds()) : wxString();
            if (issue_->aids()[int(issue_->current)].solvedCorrectly != solved) {
                changeShownAids().solvedCorrectly = solved;
                writeAids();
            }
        }
    }
    // Counted from the first unsaved move: restarted on every move, steady
    // typing would never be saved.
    if (session_ && session_->unsavedMoves() && !autosaveTimer_.IsRunning())
        autosaveTimer_.StartOnce(kAutosaveMs);
    followAnimation();  // a click may have started one
    stateChanged();
}

void tumCanvas::onAutosaveTimer(wxTimerEvent&) {
    saveShownPage();
    // The solved share goes with the work, so that a program that is killed
    // leaves the right figure in the chooser.
    if (issue_ && session_ && issue_->solvedShareWanted)
        updateSolvedShare(*issue_, issue_->current, session_->completionPercent());
}

void tumCanvas::undoMove() {
    if (!session_) return;
    session_->undo();
    movesMade();
}

void tumCanvas::redoMove() {
    if (!session_) return;
    session_->redo();
    movesMade();
}

void tumCanvas::deleteSolution() {
    if (!session_ || !session_->canUndo()) return;
    if (!tum::prompt().ask(L"Удалить решение этой страницы?", L"Удалить решение", true)) return;
    session_->undoAll();
    movesMade();
}

// ---- drawing ---------------------------------------------------------------------

void tumCanvas::Refresh(bool eraseBackground, const wxRect* rect) {
    if (rect)
        stale_.Union(*rect);
    else
        allStale_ = true;
    wxScrolledWindow::Refresh(eraseBackground, rect);
}

void tumCanvas::onPaint(wxPaintEvent&) {
    // Drawn into a bitmap kept for the window and then shown: text comes out
    // exactly as on any other bitmap of the page (tumar --png), and nothing
    // flickers. Only what was asked to be repainted is drawn again (clipped);
    // the rest of the bitmap still holds what is on the window, and the
    // part of the window to be updated is shown from it.
    wxPaintDC window(this);
    const wxSize size = GetClientSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1) return;
    ++paints_;
    if (!session_) {
        // Without a page the window shows its background: no bitmap is
        // needed for that, and none is kept.
        back_ = wxBitmap();
        allStale_ = true;
        stale_.Clear();
        window.SetBackground(wxBrush(GetBackgroundColour()));
        window.Clear();
        return;
    }
    if (!back_.IsOk() || back_.GetSize() != size) {
        back_ = wxBitmap(size, 24);
        allStale_ = true;
    }
    const wxRect all(size);
    wxMemoryDC dc(back_);
    if (allStale_ || !stale_.IsEmpty()) {
        // Taken before the page draws: what it asks for while it draws (all
        // of it, when it finds its layout changed under a clip) is drawn at
        // the next paint.
        const bool all = allStale_;
        const wxRegion area = stale_;
        allStale_ = false;
        stale_.Clear();
        if (!all) dc.SetDeviceClippingRegion(area);
        session_->paint(dc, size.GetWidth(), size.GetHeight());
        dc.DestroyClippingRegion();
    }
    const wxRegion update = GetUpdateRegion();
    if (update.IsEmpty() || update.Contains(all) == wxInRegion) {
        window.Blit(0, 0, size.GetWidth(), size.GetHeight(), &dc, 0, 0);
        return;
    }
    for (wxRegionIterator r(update); r; ++r) {
        const wxRect rect = r.GetRect().Intersect(all);
        if (!rect.IsEmpty()) window.Blit(rect.x, rect.y, rect.width, rect.height, &dc, rect.x, rect.y);
    }
}

// ---- keys --------------------------------------------------------------------------

void tumCanvas::onChar(wxKeyEvent& event) {
    // Ctrl and Alt combinations are shortcuts, never letters for the page.
    if (event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    handleKey(event.GetKeyCode(), wchar_t(event.GetUnicodeKey()));
}

void tumCanvas::handleKey(int keyCode, wchar_t unicode) {
    if (!session_) return;
    // Letters as the puzzles know them: ё as е, and on a keyboard without a
    // Russian layout the Latin keys at their Russian places.
    const wchar_t letter = tum::KeyboardLayout::puzzleLetter(unicode, latinKeysAreRussian_);
    session_->key(keyCode, letter ? letter : unicode);
    movesMade();
}

// ---- mouse -------------------------------------------------------------------------

void tumCanvas::onLeftDown(wxMouseEvent& event) {
    event.Skip();  // the default handling gives the focus
    if (!session_) return;
    captureIf(session_->press(PageSession::Press::Left, event.GetX(), event.GetY()));
    movesMade();
}

void tumCanvas::onRightDown(wxMouseEvent& event) {
    if (!session_) return;
    captureIf(session_->press(PageSession::Press::Right, event.GetX(), event.GetY()));
    movesMade();
}

void tumCanvas::onLeftDouble(wxMouseEvent& event) {
    if (!session_) return;
    captureIf(session_->press(PageSession::Press::LeftDouble, event.GetX(), event.GetY()));
    movesMade();
}

void tumCanvas::onLeftUp(wxMouseEvent& event) {
    event.Skip();
    if (session_) session_->release(event.GetX(), event.GetY());
    if (HasCapture()) ReleaseMouse();
    movesMade();
}

// ---- dragging ------------------------------------------------------------------------
//
// While a piece is dragged the canvas holds the mouse, so the release
// reaches the page wherever it happens (outside the window the page finds
// no place there and drops nothing). When the mouse is taken away (a
// window of another program, a dialog) the release will never come: the
// drag is dropped without a move.

void tumCanvas::captureIf(bool dragging) {
    if (dragging && !HasCapture()) CaptureMouse();
}

void tumCanvas::onCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit has released the mouse already. What the drag recorded
    // stays, and is saved like any move.
    if (!session_) return;
    session_->cancelDrag();
    movesMade();
}

void tumCanvas::onMotion(wxMouseEvent& event) {
    if (!session_) return;
    inputCame();
    const int direction = session_->motion(event.GetX(), event.GetY());
    // A piece carried may record (the anagram crossword takes its word out).
    if (session_->dragging()) stateChanged();
    if (direction == 0) {
        stopHover();
        return;
    }
    if (!hoverTimer_.IsRunning() || hoverScroll_ != direction) {
        hoverScroll_ = direction;
        hoverTimer_.Start(kHoverMs);
    }
}

void tumCanvas::stopHover() {
    hoverScroll_ = 0;
    if (hoverTimer_.IsRunning()) hoverTimer_.Stop();
}

void tumCanvas::onLeave(wxMouseEvent& event) {
    event.Skip();
    stopHover();
}

void tumCanvas::onWheel(wxMouseEvent& event) {
    if (!session_) return;
    inputCame();
    const int delta = event.GetWheelDelta();
    if (delta <= 0) return;
    // Fine-grained wheels send parts of a step: they add up to whole steps.
    wheelRotation_ += event.GetWheelRotation();
    const int steps = wheelRotation_ / delta;
    wheelRotation_ -= steps * delta;
    if (steps != 0) session_->scrollPanel(-steps);
}

void tumCanvas::onHoverTimer(wxTimerEvent&) {
    if (session_ && hoverScroll_ != 0) session_->scrollPanel(hoverScroll_);
}

void tumCanvas::onTickTimer(wxTimerEvent&) {
    if (!session_) return;
    session_->tick();
    movesMade();  // an animation may record its move on a tick; its end stops the ticks
}
