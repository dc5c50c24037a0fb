// The window inside the main frame that shows the current puzzle page. It
// owns the open issue and the shown page's session (engine/PageSession.h),
// passes the toolkit's keys and mouse events to the session's verbs, holds
// the mouse when the session says so, paints the page through a bitmap of
// the window, runs the page's timers and saves the page's work: about two
// seconds after the last move, whenever the page is replaced, and when the
// window closes.
#pragma once

#include "engine/RepaintTarget.h"
#include "issue/PageAids.h"

#include <wx/bitmap.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PageSession;
class tumNet;
class tumNumber;

// Solution files are written by a worker (platform/WriteQueue.h): this has
// what it has to tell (a failed write) told on the GUI thread, from the
// event loop. Installed once at start-up.
void installWriteWaker();

class tumCanvas : public wxScrolledWindow, public RepaintTarget {
public:
    explicit tumCanvas(wxWindow* parent);
    ~tumCanvas() override;

    // Takes the issue and shows its starting page; false when that page
    // cannot be shown (the issue stays open).
    // Takes the issue and shows its starting page: `lastShownPage` (the page
    // the reader looked at last, -1 for none), else the page saved last.
    bool openIssue(tumNumber* issue, int lastShownPage = -1);
    // Closes the open issue. Without `save` the shown page's unsaved moves
    // are dropped (its issue file is being deleted: no solution file may
    // come back).
    void closeIssue(bool save);
    // Builds the issue's current page again and shows it.
    bool showCurrentPage();
    // Ctrl+Page Down / Ctrl+Page Up: shows the next (+1) or previous (-1)
    // page of the issue, saving the shown one; false at either end.
    bool stepPage(int direction);

    // Bit 0: an issue is open; bit 1: undo possible; bit 2: redo possible.
    unsigned stateBits() const;
    // Takes the keyboard focus when its frame is active and it has none.
    void keepFocus();
    // Called whenever what the frame shows of the page may have changed:
    // after every verb (the history, the selection, the notice), when a
    // page or an issue is shown or closed, and each second the clock
    // counts. The frame's tools and status line follow it there, so they
    // are drawn in the same cycle as the page.
    void setStateListener(std::function<void()> listener) { stateListener_ = std::move(listener); }

    tumNumber* issue() const { return issue_.get(); }
    tumNet* page() const;
    // The shown page's session; null when no page is shown.
    PageSession* session() const { return session_.get(); }

    // Undo and redo tools: one group, or every group back to the start.
    void undoMove();
    void redoMove();
    void deleteSolution();
    // Writes the shown page's moves now (before dialogs and walks over the
    // issue's pages).
    void saveShownPage();

    // The check and reveal tools (and their keys) on the shown page: the
    // selected word's or the whole page's wrong cells marked, the result
    // in notice(); the right letter (or word) put in as one move group,
    // counted in the issue's aids file.
    void checkWord();
    void checkPage();
    void revealLetter();
    void revealWord();
    // What the status line says of the page: the last check's result (until
    // a letter changes) or that the page is solved correctly; empty for
    // nothing.
    const wxString& notice() const { return notice_; }
    // The open issue's aids (reveals and the solved flag by page), as read
    // when it was opened and changed since (none without an issue).
    const IssueAids& aids() const;

    // How long after the last move group the page's work is saved.
    static constexpr int kAutosaveMs = 2000;

    // The page's clock: once a second, while the frame is active and the
    // user gave some input within kIdlePause seconds, a second is added to
    // the shown page's time in the aids. They are written once kClockSave
    // seconds were counted since their last write, as often as the work is
    // autosaved, so a program killed loses no more of the time than of the
    // moves; never while the clock is paused, and with the work whenever
    // they changed since.
    static constexpr int kIdlePause = 120;
    static constexpr int kClockSave = kAutosaveMs / 1000;
    void clockTick(bool frameActive);
    // The seconds spent on the shown page so far (0 with none).
    uint32_t pageSeconds() const;

    // The key handling, reachable without a real key event (tests).
    void handleKey(int keyCode, wchar_t unicode);
    // A keyboard without a Russian layout: the Latin letter keys type the
    // Russian letters at their places (see tum::KeyboardLayout::puzzleLetter).
    void setLatinKeysAreRussian(bool on) { latinKeysAreRussian_ = on; }
    // Paint events handled so far (tests and benchmarks: a resting pointer
    // repaints nothing).
    size_t paintCount() const { return paints_; }
    // Whether the page's tick timer runs (tests: only while it animates).
    bool ticking() const { return tickTimer_.IsRunning(); }

    // The shown page's repaint requests.
    void repaintAll() override;
    void repaintArea(const wxRegion& area) override;
    // Every repaint request of the window (the page's, the frame's, the
    // toolkit's) passes here: what it names is drawn again at the next
    // paint. The rest of a paint (the window uncovered by a dialog that
    // closed) is shown from the bitmap as it is.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

private:
    bool latinKeysAreRussian_ = false;
    void onPaint(wxPaintEvent&);
    void onChar(wxKeyEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onLeftDouble(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent&);
    void onWheel(wxMouseEvent& event);
    void onHoverTimer(wxTimerEvent&);
    void onTickTimer(wxTimerEvent&);
    // A key, a click, a motion or a page shown: the clock counts (again).
    void inputCame();
    // Runs the tick timer while the page animates, and only then.
    void followAnimation();
    void onAutosaveTimer(wxTimerEvent&);
    void onClockTimer(wxTimerEvent&);

    // Restarts the autosave countdown when the page has unsaved moves, and
    // tells once when the page has become solved correctly.
    void movesMade();
    void check(bool wholePage);
    void reveal(bool wholeWord);
    // Hands the aids to the write queue (a failed write costs only them).
    void writeAids();
    // The shown page's aids, made when it has none yet; marked unwritten.
    PageAids& changeShownAids();
    // Tells the state listener.
    void stateChanged();
    // Destroys the shown page (saving its work).
    void dropPage();
    void stopHover();
    // Holds the mouse when the press started a drag.
    void captureIf(bool dragging);

    std::unique_ptr<tumNumber> issue_;
    std::unique_ptr<PageSession> session_;
    bool aidsUnwritten_ = false;  // the aids changed since they were handed to the write queue
    int secondsUnwritten_ = 0;    // seconds counted since then
    std::function<void()> stateListener_;
    wxString notice_;
    bool solvedShown_ = false;  // the shown page was solved correctly after the last move
    int idleSeconds_ = 0;  // since the last input
    std::vector<uint8_t> checkedLetters_;  // the letter grid the shown check's result is of
    wxBitmap back_;  // what the window shows, drawn where it changes; none without a page
    wxRegion stale_;  // the parts of back_ to be drawn again
    bool allStale_ = true;
    size_t paints_ = 0;
    int hoverScroll_ = 0;
    int wheelRotation_ = 0;
    wxTimer hoverTimer_;
    wxTimer tickTimer_;
    wxTimer autosaveTimer_;
    wxTimer clockTimer_;
};

// The time a page took as the solved notice says it: «12 мин 40 с»,
// «40 с», «1 ч 02 мин».
wxString spentTimeText(uint32_t seconds);
// The clock of the status line: «12:40», «1:02:03».
wxString clockText(uint32_t seconds);
