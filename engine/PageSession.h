// The shown page and its history, between the canvas and the page. Every
// input the canvas passes on is one verb here: a verb that changes the
// solution opens its move group first (one undo step), undo and redo let
// the page rebuild what it derives from its history, and each verb asks
// the repaint target at most once, for what it changed, however often the
// page refreshed on the way. The canvas keeps the toolkit's events, its
// timers and its bitmap, and holds the mouse while a press says so.
//
// A drag is one move group: the press that picks a piece up opens it, and
// what the motions record (the anagram crossword takes its word out of the
// grid once a letter is over another) and what the drop records go into
// it; a drag cancelled after such a record keeps it, and one undo takes
// the whole drag back.
#pragma once

#include "engine/rules/Solution.h"

#include <memory>

class RepaintTarget;
class tumDo;
class tumDragNet;
class tumNet;
class wxDC;

class PageSession {
public:
    // Shows the page; its repaint requests go to `repaints`, which must
    // outlive the session.
    // `solution` is what the page's data says is right (unknown: nothing
    // can be checked or revealed).
    PageSession(std::unique_ptr<tumNet> page, RepaintTarget& repaints,
                rules::PageSolution solution = rules::PageSolution());
    // The page goes, its history saving the last work.
    ~PageSession();
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    tumNet& page() const { return *page_; }

    // ---- verbs -----------------------------------------------------------------
    // A key (toolkit key code, and the character for letters).
    void key(int keyCode, wchar_t unicode);
    enum class Press { Left, Right, LeftDouble };
    // A mouse press; true when the page now drags a piece and the canvas
    // must hold the mouse until release() or cancelDrag().
    bool press(Press button, int x, int y);
    // The pointer moved. -1 or 1 when it rests on the entry panel's upper
    // or lower scroll strip (the canvas scrolls on a timer while it stays
    // there), else 0 and the page follows the pointer.
    int motion(int x, int y);
    // The left button came up: a drag drops there, and is over in any case.
    void release(int x, int y);
    // The mouse was taken away: a running drag ends without a drop.
    void cancelDrag();
    // Scrolls the entry panel by whole entries (negative: up).
    void scrollPanel(int steps);
    // The page's animation step (every 30 ms).
    void tick();
    // Whether the page wants its ticks (an animation runs).
    bool animating() const;
    // One group back or forward, or every group back to the start.
    void undo();
    void redo();
    void undoAll();
    // Hands the page's moves to the write queue now.
    bool save();

    // The check: the wrong cells of the selected word (or of the whole
    // page) marked until they change; records nothing. The number found;
    // -1 when the solution is unknown or no word is selected.
    int check(bool wholePage);
    // The reveal: the right letter into the cursor cell (or every cell of
    // the selected word), or the piece or word there into its place, with
    // the page's own moves as one move group. The letters (or entries)
    // put in; 0 when nothing was to reveal.
    int reveal(bool wholeWord);

    // ---- questions -------------------------------------------------------------
    bool canUndo() const;
    bool canRedo() const;
    bool dragging() const;
    // Moves not yet handed to the write queue.
    bool unsavedMoves() const;
    double completionPercent() const;
    // From now on nothing of this page is written (its issue is deleted).
    void dropUnsavedMoves();
    // Whether the page can be checked and revealed; why not when not.
    bool checkable() const { return solution_.known; }
    const wxString& uncheckableReason() const { return solution_.reason; }
    // Every checked cell holds what belongs there.
    bool solvedCorrectly() const;
    // The current entry's clue (its text on one line) and the selected word's length;
    // empty and 0 when there is none.
    wxString currentClue() const;
    int currentWordLength() const;

    // Lays the page out for the client size and draws it (clipped by dc).
    void paint(wxDC& dc, int width, int height);

private:
    // Runs a verb: the group opened first when it may record, the page's
    // repaint requests held and asked for once at the end.
    template <class Verb>
    void run(bool opensGroup, Verb&& verb);
    void typeKey(int keyCode, wchar_t unicode);
    // Undo, redo or undo all, and the page rebuilt from the history (on a
    // kind that opens on its first word, that word shown again when none
    // is left current).
    void walkHistory(void (tumDo::*step)());

    int revealAt(const GridPoint& cell);

    std::unique_ptr<tumNet> page_;
    tumDragNet* drag_ = nullptr;
    rules::PageSolution solution_;  // the page when its pieces are dragged
};
