// A page of any registered type built from arbitrary data, with an arbitrary
// history replayed into it and then played on the way the canvas plays it:
// keys, presses, undo and redo, painting. New page types are covered as
// soon as registerAllPageTypes() knows them; printing is the page_print
// target's.
//
// Input (PageInput.h): type code, flags (bit 0: build with a canvas, as the
// shown page; without one, as the page chooser and the solved share build
// it; bit 1: the disk refuses every write, so a page that goes keeps the old
// file and tells the user; bit 2: a u32 data length), the page data, u16
// record count and the 5-byte move records, then 3-byte operations.
// The checks that walk the whole page (the solved share) run every
// kWholeCheckEvery operations and at the end, when the letters changed
// since the last walk; the cheap ones after each.
#include "FuzzSupport.h"
#include "PageInput.h"

#include "engine/PageFactory.h"
#include "engine/tumCro.h"
#include "engine/tumNet.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/WriteQueue.h"
#include "puzzles/PageTypes.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using fuzzsupport::check;

namespace {

constexpr int kScreenWidth = 1100, kScreenHeight = 820;
constexpr int kMaxPaints = 2;
constexpr int kWholeCheckEvery = 16;

wxWindow* hiddenCanvas() { return fuzzsupport::hiddenCanvas(800, 600); }

// What the session does after an undo or a redo: the page rebuilds what it
// derives, and a kind that opens on its first word shows it again when the
// walk left no word current.
void afterHistoryWalk(tumNet& page) {
    page.syncFromHistory();
    page.showFirstWord();
}

wxMemoryDC& screen() {
    static wxBitmap bitmap(kScreenWidth, kScreenHeight, 24);
    static wxMemoryDC dc(bitmap);
    return dc;
}

// The letters the solved share was last worked out from: it is a function
// of them, so the walk of the whole grid is made again only when they
// changed (a big page's walk is most of an input's time otherwise).
struct ShareWalked {
    bool walked = false;
    int width = 0, height = 0;
    std::vector<uint8_t> cells, initialCells;

    bool same(const tumCro* g) const {
        return walked && g && g->width == width && g->height == height && g->cells == cells &&
               g->initialCells == initialCells;
    }
    void note(const tumCro* g) {
        walked = g != nullptr;
        if (!g) return;
        width = g->width;
        height = g->height;
        cells = g->cells;
        initialCells = g->initialCells;
    }
};

void checkState(tumNet& page, bool whole, ShareWalked& share) {
    if (whole && !share.same(page.letterGrid())) {
        const double done = page.completionPercent();
        check(done >= 0 && done <= 100, "completion between 0 and 100");
        share.note(page.letterGrid());
    }
    check(page.history->position <= page.history->moves.size(), "history position inside");
    const EntryList& entries = page.entries;
    check(entries.current == -1 || entries.valid(entries.current), "current entry valid or none");
}

// The file's records come first; building a page may only open a new group
// after them (a selected word closes the group before it).
bool keepsRecords(const tumDo& history, const uint8_t* bytes, size_t count) {
    if (history.moves.size() < count) return false;
    for (size_t i = 0; i < history.moves.size(); ++i) {
        const MoveRecord& m = history.moves[i];
        if (i >= count) {
            if (m.code != MOVE_MARKER) return false;
            continue;
        }
        const uint8_t* b = bytes + 5 * i;
        if (!(m == MoveRecord{b[0], b[1], b[2], b[3], b[4]})) return false;
    }
    return true;
}

bool sameEntries(const EntryList& a, const EntryList& b) {
    if (a.current != b.current || a.items.size() != b.items.size()) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const Entry &x = a.items[i], &y = b.items[i];
        if (x.answer != y.answer || x.text != y.text || x.x != y.x || x.y != y.y || x.across != y.across ||
            x.placed != y.placed || x.mark != y.mark)
            return false;
    }
    return true;
}

// One operation as the canvas performs it.
// `fromPlay`: every record of the history came from play (none from a file,
// where a record may fail and change nothing).
void play(tumNet& page, uint8_t op, uint8_t a, uint8_t b, int& paints, bool& painted, bool fromPlay) {
    tumDo& history = *page.history;
    switch (op % 13) {
    case 0:
        history.beginMove();
        page.typeLetter(wchar_t(L'а' + a % 32));
        break;
    case 1: {
        history.beginMove();
        const int dx = a % 3 - 1, dy = b % 3 - 1;
        page.moveCursor(dx, dy);
        break;
    }
    case 2:
        history.beginMove();
        page.clearCell();
        break;
    case 3:
        history.beginMove();
        if (a & 1) page.onTab(); else page.onEnter();
        break;
    case 4:
        history.beginMove();
        page.stepEntry(a & 1);
        break;
    case 5: {
        const bool undoable = history.canUndo();
        const size_t at = history.position;
        history.undo();
        check(!undoable || history.position < at, "undo takes a group back when there is one");
        const bool redoable = history.canRedo();
        afterHistoryWalk(page);
        check(history.canRedo() == redoable, "rebuilding after an undo keeps redo");
        break;
    }
    case 6:
        history.redo();
        afterHistoryWalk(page);
        break;
    case 7:
        if (paints >= kMaxPaints) break;
        ++paints;
        page.paint(screen(), 40 + a * 4, 40 + b * 3);
        painted = true;
        break;
    case 8:
        if (!painted) break;  // presses land on what was drawn
        history.beginMove();
        if (op & 0x80 && page.traits().doubleClickTurns) page.onTab();
        page.handlePress(op & 0x40, a * 4, b * 3);
        break;
    case 9:
        if (!painted) break;
        page.onMouseMove(a * 4, b * 3);
        page.onMouseUp(a * 4, b * 3);
        break;
    case 10:
        page.scrollPanel(int(int8_t(a)) % 8);
        break;
    case 11:
        page.onTick();
        break;
    case 12: {
        // Deleting the solution takes every group back, and redo then walks
        // forward over all of them to the page shown before.
        const bool wholeChain = fromPlay && page.grid && !history.canRedo();
        const std::vector<uint8_t> cellsBefore = page.grid ? page.grid->cells : std::vector<uint8_t>();
        const EntryList entriesBefore = page.entries;
        history.undoAll();
        afterHistoryWalk(page);
        check(!history.canUndo(), "nothing to undo after undoing everything");
        if (!wholeChain) break;
        while (history.canRedo()) {
            const size_t at = history.position;
            history.redo();
            afterHistoryWalk(page);
            check(history.position > at, "redo moves forward");
        }
        check(page.grid->cells == cellsBefore, "redo brings back every undone group");
        // A kind that opens on its first word shows it after the walk where
        // none was current before: which word is shown is no undone move.
        EntryList shownBefore = entriesBefore;
        if (page.traits().firstWordOnOpen && !entriesBefore.valid(entriesBefore.current))
            shownBefore.current = page.entries.current;
        check(sameEntries(page.entries, shownBefore), "redo brings back the entries");
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialiseWithDisplay();
    registerAllPageTypes();
    hiddenCanvas();
    fuzzsupport::announcePinnedType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tum::ByteReader in(data, size);
    fuzzsupport::PageInput input;
    if (!fuzzsupport::readPageInput(in, input)) return 0;
    const uint8_t* moveBytes = input.moveBytes;
    const uint16_t count = input.count;
    tumNumber issue;
    fuzzsupport::makePageIssue(input, issue);
    const std::string solution = fuzzsupport::solutionOfOnePage(fuzzsupport::movesOf(input));

    const bool withCanvas = input.flags & fuzzsupport::kWithCanvas;
    const bool writesFail = input.flags & fuzzsupport::kWritesFail;
    fuzzsupport::setWritesFail(writesFail);
    std::unique_ptr<tumNet> built(createPage(withCanvas ? hiddenCanvas() : nullptr, issue));
    if (!built) return 0;
    tumNet& p = *built;
    check(p.history != nullptr, "a page has its history");
    check(keepsRecords(*p.history, moveBytes, count), "the history holds the file's records");
    check(p.history->readOnly == !withCanvas, "a page without a canvas never writes");
    check(!p.history->modified, "a page just built has nothing to save");
    ShareWalked share;
    checkState(p, true, share);

    int paints = 0, operations = 0;
    bool painted = false;
    while (in.remaining() >= 3) {
        uint8_t op = 0, a = 0, b = 0;
        in.u8(op);
        in.u8(a);
        in.u8(b);
        {
            // The canvas runs every operation but a paint as a verb of the
            // session: the page's repaint requests are held over it and
            // compared with what is shown once at its end.
            const bool verb = op % 13 != 7;
            if (verb) p.holdRepaints();
            play(p, op, a, b, paints, painted, count == 0);
            if (verb) p.releaseRepaints();
        }
        checkState(p, ++operations % kWholeCheckEvery == 0, share);
    }
    // A page left with no entry current opens again on its first word
    // (a kind with firstWordOnOpen; the selection is not saved).
    if (!p.entries.valid(p.entries.current)) {
        p.history->setSelection(GridPoint{}, GridPoint{}, p.history->across());
        p.showFirstWord();
    }
    checkState(p, true, share);
    const std::vector<uint8_t> cellsShown = p.grid ? p.grid->cells : std::vector<uint8_t>();
    const EntryList entriesShown = p.entries;
    // When every record came from play, the moves in effect rebuild the same
    // page (what is saved is what was shown), and taking them all back gives
    // the empty puzzle.
    if (count == 0 && p.grid) {
        const std::vector<MoveRecord> inEffect(p.history->moves.begin(),
                                               p.history->moves.begin() + std::ptrdiff_t(p.history->position));
        const std::string saved = fuzzsupport::solutionOfOnePage(inEffect);
        const bool unsaved = p.history->modified && !p.history->readOnly;
        built.reset();
        if (unsaved && writesFail) {
            // The disk refused: the file keeps what it held.
            tum::finishWrites();
            check(fuzzsupport::takeToldCount() <= 1, "a failed save is told at most once");
            check(fuzzsupport::readFile(solutionPathFor(issue.path)) == solution, "a failed save keeps the old file");
        } else if (unsaved) {
            // A page on a canvas writes its moves in effect when it goes.
            const SolutionFile written(solutionPathFor(issue.path), 1);
            check(!written.damaged() && written.movesOf(0) == inEffect, "a closed page saves its moves in effect");
        }
        fuzzsupport::writeFile(solutionPathFor(issue.path), saved);
        tumNumber again;
        again.path = issue.path;
        again.pages = issue.pages;
        std::unique_ptr<tumNet> rebuilt(createPage(withCanvas ? hiddenCanvas() : nullptr, again));
        check(rebuilt != nullptr, "a page that was built builds again");
        check(rebuilt->grid->cells == cellsShown, "the saved moves rebuild the grid");
        check(sameEntries(rebuilt->entries, entriesShown), "the saved moves rebuild the entries");
        rebuilt->history->undoAll();
        rebuilt->syncFromHistory();
        // Undoing every move gives the page as it is built with no move:
        // the empty puzzle, or for a type whose letters all start in the
        // grid as the player's (letters between crossings), those letters.
        const std::vector<uint8_t> undone = rebuilt->grid->cells;
        rebuilt.reset();
        fuzzsupport::writeFile(solutionPathFor(issue.path), fuzzsupport::solutionOfOnePage({}));
        // A new issue object: one keeps the solution file it read first.
        tumNumber blank;
        blank.path = issue.path;
        blank.pages = issue.pages;
        std::unique_ptr<tumNet> fresh(createPage(nullptr, blank));
        check(fresh != nullptr, "a page that was built builds again");
        check(undone == fresh->grid->cells, "undoing every move gives the page as built");
    }
    built.reset();
    return 0;
}
