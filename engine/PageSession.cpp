/*
 * Passes input, history steps and solution checks to one page object and its move history.
 * Anything that may redraw goes through run(), which brackets the work with the page's repaint
 * hold; typing, presses and reveals also open a move group there first. The page changes through
 * its own methods, except in undo, redo and reveal, which work on the history and then have the
 * page resynchronise from it. Check and reveal also consult the solution handed in at
 * construction. The page must not be null, since the constructor and the methods dereference it
 * untested.
 */
#include "engine/PageSession.h"

#include "engine/RepaintTarget.h"
#include "engine/tumDragNet.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"

#include <wx/defs.h>

#include <algorithm>

// The cast reads page_, not the parameter, which is empty after the move; this relies on page_
// being declared before drag_. For a page that is no tumDragNet the cast gives null, so uses of
// drag_ test it first.
PageSession::PageSession(std::unique_ptr<tumNet> page, RepaintTarget& repaints, rules::PageSolution solution)
    : page_(std::move(page)), drag_(dynamic_cast<tumDragNet*>(page_.get())), solution_(std::move(solution)) {
    page_->setRepaintTarget(&repaints);
}

// Defined here because deleting through the unique_ptr needs the full tumNet type, which the
// header only forward-declares.
PageSession::~PageSession() = default;

// The verb runs before run() returns, so callers' lambdas may capture locals by reference. A
// return inside a lambda leaves only the lambda, and the repaint hold is still released.
template <class Verb>
void PageSession::run(bool opensGroup, Verb&& verb) {
    page_->holdRepaints();
    if (opensGroup) page_->history->beginMove();
    verb();
    page_->releaseRepaints();
}

// ---- keys ----------------------------------------------------------------------

void PageSession::key(int keyCode, wchar_t unicode) {
    run(true, [&] { typeKey(keyCode, unicode); });
}

// Backspace and Space step along the writing direction, read once before the page can change it:
// (-1, 0) or (1, 0) across, (0, -1) or (0, 1) down.
void PageSession::typeKey(int keyCode, wchar_t unicode) {
    tumNet& p = *page_;
    const bool across = p.history->across();
    switch (keyCode) {
    case WXK_BACK:
        // Backspace empties two cells: with the cursor at (5, 3) going across it clears (5, 3),
        // steps to (4, 3) and clears that as well. Both fall into the one group key() opened.
        p.clearCell();
        p.moveCursor(across ? -1 : 0, across ? 0 : -1);
        p.clearCell();
        break;
    case WXK_TAB:
        p.onTab();
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        p.onEnter();
        break;
    case WXK_SPACE:
        p.clearCell();
        p.moveCursor(across ? 1 : 0, across ? 0 : 1);
        break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        // Unlike Space, the cursor stays where it is, and the repaint is asked for explicitly.
        p.clearCell();
        p.refresh();
        break;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        p.moveCursor(-1, 0);
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        p.moveCursor(0, -1);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        p.moveCursor(1, 0);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        p.moveCursor(0, 1);
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        p.stepEntry(false);
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        p.stepEntry(true);
        break;
    // U+0410 to U+042F are the capitals and lie 32 below their small letters, so 0x0410 becomes
    // 0x0430. Ё (U+0401) and ё (U+0451) fall outside the range tested, and other characters are
    // ignored.
    default:
        // А..я only (Ё and ё are not letters of the puzzles), as small letters.
        if (unicode >= 0x0410 && unicode <= 0x044F) p.typeLetter(unicode < 0x0430 ? wchar_t(unicode + 32) : unicode);
        break;
    }
}

// ---- mouse -----------------------------------------------------------------------

bool PageSession::press(Press button, int x, int y) {
    run(true, [&] {
        // On kinds with this trait a double click turns first, and the press is then handled like
        // a single left one.
        if (button == Press::LeftDouble && page_->traits().doubleClickTurns) page_->onTab();
        page_->handlePress(button == Press::Right, x, y);
        page_->refresh();
    });
    // Asked after the verb, because it is handlePress() that may start the drag.
    return dragging();
}

int PageSession::motion(int x, int y) {
    // The scroll strips are tested first, so over them the page gets no mouse move at all.
    const GridLayout::Region region = page_->layout.hitTest(page_->stripText(), x, y);
    if (region == GridLayout::Region::PanelUp) return -1;
    if (region == GridLayout::Region::PanelDown) return 1;
    run(false, [&] { page_->onMouseMove(x, y); });
    return 0;
}

void PageSession::release(int x, int y) {
    // No new group is opened, so what the drop records joins the group of the press. onMouseUp()
    // must come before cancelDrag(), or there would be no drag left to drop.
    run(false, [&] {
        page_->onMouseUp(x, y);
        // Whatever the page did with the release, the drag is over.
        if (drag_ && drag_->cancelDrag()) page_->refreshAll();
    });
}

void PageSession::cancelDrag() {
    run(false, [&] {
        if (drag_ && drag_->cancelDrag()) page_->refreshAll();
    });
}

void PageSession::scrollPanel(int steps) {
    run(false, [&] { page_->scrollPanel(steps); });
}

void PageSession::tick() {
    run(false, [&] { page_->onTick(); });
}

bool PageSession::animating() const { return page_->animating(); }

// ---- history -----------------------------------------------------------------------

void PageSession::walkHistory(void (tumDo::*step)()) {
    // The order matters: the history moves first, the page then rebuilds from it, and only then
    // can a first word be chosen and everything redrawn. Opening a group here would add to the
    // history being walked.
    run(false, [&] {
        (page_->history->*step)();
        page_->syncFromHistory();
        page_->showFirstWord();
        page_->refreshAll();
    });
}

void PageSession::undo() { walkHistory(&tumDo::undo); }

void PageSession::redo() { walkHistory(&tumDo::redo); }

void PageSession::undoAll() { walkHistory(&tumDo::undoAll); }

bool PageSession::save() { return page_->history->save(); }

bool PageSession::canUndo() const { return page_->history->canUndo(); }

bool PageSession::canRedo() const { return page_->history->canRedo(); }

bool PageSession::dragging() const { return drag_ && drag_->dragging(); }

bool PageSession::unsavedMoves() const { return page_->history->modified; }

double PageSession::completionPercent() const { return page_->completionPercent(); }

// The flag sits on the history, and nothing in the session clears it again.
void PageSession::dropUnsavedMoves() { page_->history->readOnly = true; }

void PageSession::paint(wxDC& dc, int width, int height) { page_->paint(dc, width, height); }

// ---- check and reveal ---------------------------------------------------------------

int PageSession::check(bool wholePage) {
    const tumCro* letters = page_->letterGrid();
    // Pages without a letter grid get the same -1 as those with an unknown solution.
    if (!solution_.known || !letters) return -1;
    std::vector<GridPoint> wrong = rules::wrongCells(solution_, *letters);
    int found = 0;
    run(false, [&] {
        if (wholePage) {
            page_->markWrong(wrong, nullptr);
            found = int(wrong.size());
        } else {
            const std::vector<GridPoint> word = page_->selectedCells();
            if (word.empty()) {
                found = -1;
                // Leaves only the lambda, so existing marks are not touched and check() returns
                // -1.
                return;
            }
            // Narrows the whole page's wrong cells to the selected word: with (1,1), (2,1) and
            // (5,4) wrong and a word over (1,1) to (3,1), the first two stay and the result is 2.
            wrong.erase(std::remove_if(wrong.begin(), wrong.end(),
                                       [&](const GridPoint& c) {
                                           return std::find(word.begin(), word.end(), c) == word.end();
                                       }),
                        wrong.end());
            page_->markWrong(wrong, &word);
            found = int(wrong.size());
        }
        page_->refresh();
    });
    return found;
}

// Records at most one reveal for the cell and returns 1 if the history took it, else 0. The move
// goes into the history only; the caller must sync the page afterwards.
int PageSession::revealAt(const GridPoint& cell) {
    tumDo& history = *page_->history;
    switch (solution_.reveal) {
    case rules::RevealWay::GridLetter: {
        const tumCro* letters = page_->letterGrid();
        if (!letters) return 0;
        const auto move = rules::revealCell(solution_, *letters, cell.x, cell.y);
        return move && rules::recordReveal(history, *move) ? 1 : 0;
    }
    case rules::RevealWay::PlaceEntry: {
        const auto placement = rules::revealPlacement(solution_, page_->entries, cell.x, cell.y);
        return placement && rules::recordReveal(history, *placement) ? 1 : 0;
    }
    case rules::RevealWay::EntryLetter: {
        // May yield several letters, which are recorded together and count as one.
        const auto letters = rules::revealEntryLetters(solution_, page_->entries, cell.x, cell.y);
        return !letters.empty() && rules::recordReveal(history, letters) ? 1 : 0;
    }
    case rules::RevealWay::None:
        break;
    }
    return 0;
}

int PageSession::reveal(bool wholeWord) {
    // Tested before run(), so a page that cannot reveal opens no move group.
    if (!solution_.known || solution_.reveal == rules::RevealWay::None) return 0;
    int revealed = 0;
    run(true, [&] {
        std::vector<GridPoint> cells;
        if (wholeWord) cells = page_->selectedCells();
        // With no word selected, a whole-word reveal falls back to the cursor's cell.
        if (cells.empty()) cells.push_back(page_->history->cursor());
        for (const GridPoint& c : cells) {
            // Adds up successful reveals, not cells: if the first of five cells places the whole
            // word and the other four find nothing to do, the result is 1.
            revealed += revealAt(c);
            // The next cell is looked at with the page as this reveal left it
            // (a placed word covers the rest of its cells).
            page_->syncFromHistory();
        }
        page_->refreshAll();
    });
    return revealed;
}

bool PageSession::solvedCorrectly() const {
    const tumCro* letters = page_->letterGrid();
    return solution_.known && letters && rules::isSolvedCorrectly(solution_, *letters);
}

wxString PageSession::currentClue() const {
    const Entry* e = page_->entries.currentEntry();
    if (!e) return wxString();
    // On one line: the panel's wrapping breaks the text into lines.
    wxString clue = e->text;
    // Works on a copy, so the entry keeps its line breaks; "one\r\ntwo" becomes "one two".
    clue.Replace("\r", "");
    clue.Replace("\n", " ");
    return clue;
}

int PageSession::currentWordLength() const { return int(page_->selectedCells().size()); }
