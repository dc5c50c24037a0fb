#include "puzzles/O5Net.h"

#include "engine/rules/Filling.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"

#include <memory>

// Whether the words are typed in a strip above the grid is the kinds'
// trait (wordStrip): the fill-in by length has it, the one with given words
// not.
const FillInSettings O5Net::kO5Net{5, 9, 240, 2, false, true, false};
const FillInSettings O5Net::kLRNet{6, 8, 120, 0, true, false, true};

tumNet* O5Net::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    return loadWith(history, pageData, canvas, traits, kO5Net);
}

tumNet* LRNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<LRNet> page(new LRNet(history, pageData, canvas, traits, kLRNet));
    if (!page->loaded()) return nullptr;
    page->setUp();
    return page.release();
}

tumNet* O5Net::loadWith(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits,
                        const FillInSettings& settings) {
    std::unique_ptr<O5Net> page(new O5Net(history, pageData, canvas, traits, settings));
    if (!page->loaded()) return nullptr;
    page->setUp();
    return page.release();
}

O5Net::O5Net(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t, const FillInSettings& settings)
    : tumNet(h, pageData, c, t), tabs(settings.firstLength, settings.lastLength), settings_(settings) {}

void O5Net::setUp() {
    const FillInSettings& s = settings_;
    entries.numberedEntries = 0;
    layout.setScaledPanel(s.panelWidth);
    layout.marginLeft = 0;
    layout.marginTop = s.marginTop;
    layout.tabTitles = tabs.titles();

    for (Entry& e : entries.items) {
        if (s.answerIsText) e.answer = e.text;
        if (s.givenAtLoad) {
            // A word whose letters the page gives is in the grid from the
            // start and stays there: it is a given word.
            const bool given = !e.answer.empty() && e.answer[0] != '+';
            e.placed = given ? 1 : 0;
            if (given) e.fixed = 1;
        } else {
            e.placed = e.fixed ? 1 : 0;
        }
    }
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
    // The words in the grid from the start are given letters: undoing every
    // move leaves them, and they do not count as the player's letters.
    applyPlaced();
    grid->initialCells = grid->cells;
}

void O5Net::applyPlaced() { rules::applyPlacedEntries(entries, *grid, rules::UnknownLetters::InPlace); }

bool O5Net::isEntryShown(int i) {
    if (!entries.valid(i)) return false;
    const Entry& e = entries.items[size_t(i)];
    // A word leaves the list once it is placed and returns when it is taken out. The length that
    // counts is that of the answer, not of the text.
    return int(e.answer.length()) == tabs.current() && !e.placed && !e.fixed;
}

void O5Net::onEntrySelected(int) {
    stripIndex = 0;
    if (const Entry* e = entries.currentEntry()) tabs.set(int(e->answer.length()));
    refresh();
}

// The letters in the grid and the tab both depend on the entries, so they are derived again from
// the state the history has now.
void O5Net::syncFromHistory() {
    applyPlaced();
    if (const Entry* e = entries.currentEntry()) tabs.set(int(e->answer.length()));
    refresh();
}

void O5Net::onTab() { slots::changeLengthTab(*this, tabs, tabs.next()); }

void O5Net::onTabsClick(int xInPanel) {
    slots::changeLengthTab(*this, tabs, tabs.atPanelX(xInPanel, layout.panelWidth));
}

void O5Net::clearCell() {
    // Without the strip there is nothing to clear: the grid is never typed in.
    if (traits().wordStrip) tumNet::clearCell();
}

slots::Slot O5Net::selectedSlot() const { return slots::slotAt(*grid, history->selStart(), history->across()); }

int O5Net::placedAtSelection() const {
    const GridPoint start = history->selStart();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.placed || e.fixed) && (e.across != 0) == history->across() && e.x == start.x && e.y == start.y)
            return i;
    }
    return -1;
}

void O5Net::pointAt(int col, int row) { slots::pointAtSlot(*this, col, row, int(stripText().length())); }

void O5Net::onMouseMove(int x, int y) {
    if (!traits().hoverCursor || !gridPicture.IsOk()) return;
    const wxPoint cell = layout.cellAt(x, y);
    if (cell.x != history->cursor().x || cell.y != history->cursor().y) pointAt(cell.x, cell.y);
}

void O5Net::onCellClick(int col, int row, bool right) {
    // The cursor follows the mouse; a click without a move before it (a
    // touch, a test) puts it there the same way.
    if (col != history->cursor().x || row != history->cursor().y) pointAt(col, row);
    const GridPoint sel = history->selStart();
    if (sel.x == -1 && sel.y == -1) return;

    if (right) {
        const int found = placedAtSelection();
        if (found >= 0 && !entries.items[size_t(found)].fixed) {
            makeEntryCurrent(found);
            history->unplaceEntry();
            applyPlaced();
            tabs.set(int(entries.items[size_t(found)].answer.length()));
        } else {
            history->selectEntry(-1);  // a given word stays where it is
        }
        refresh();
        return;
    }

    const slots::Slot slot = selectedSlot();
    const wxString word = stripText();
    if (slot.length != int(word.length())) {
        slots::changeLengthTab(*this, tabs, slot.length);
        return;
    }
    if (word.empty() || !slots::wordFits(*grid, slot, word)) return;
    history->placeEntry(slot.across, slot.start.x, slot.start.y);
    history->selectEntry(-1);
    selectWord(history->across(), -1, -1, -1, -1);
    applyPlaced();
    refresh();
}

std::vector<slots::PreviewCell> O5Net::preview() {
    const GridPoint sel = history->selStart();
    if (sel.x == -1 && sel.y == -1) return {};
    const slots::Slot slot = selectedSlot();
    const wxString word = stripText();
    const bool active = !word.empty() && slot.length == tabs.current();
    return slots::slotPreview(*grid, slot, word, active);
}

void O5Net::drawPage(wxDC& dc) { slots::drawSlotPreview(dc, layout, preview()); }

void O5Net::addShownPieces(ShownPieces& pieces) { slots::addPreviewPieces(pieces, layout, preview()); }

void O5Net::drawForPrint(int width, int height, int) { printWordList(settings_.columnsInPrint, width, height); }
