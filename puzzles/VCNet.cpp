/*
 * Turns half-picked word pairs into slot words and lets the player place them in the grid. An
 * entry's answer doubles as the record of what is picked, since upper case marks a picked letter;
 * strip clicks flip that case through the history, and the slot word is derived afresh wherever it
 * is needed. Placements also go through the history, after which the cells are rebuilt from the
 * initial ones plus the placed entries. Loading therefore has to write the given words before
 * those initial cells are saved.
 */
#include "puzzles/VCNet.h"

#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"

#include <wx/dc.h>

#include <memory>

namespace {

// Ё (0x401) lies outside the range А..Я (0x410 to 0x42F), so it needs its own test.
bool isCapital(wchar_t c) { return (c >= 0x410 && c <= 0x42F) || c == 0x401; }

bool hasPickedLetters(const wxString& s) {
    for (wxUniChar u : s)
        if (isCapital(wchar_t(u.GetValue()))) return true;
    return false;
}

// A given entry without picked letters is the word of its slot, whole.
bool isWholeWord(const Entry& e) { return e.fixed && !hasPickedLetters(e.answer); }

}  // namespace

// For Russian letters this is its own inverse, so a second click on a strip letter undoes the
// first. Callers that need lower case test isCapital first, because a lower-case letter would come
// back upper case.
wchar_t VCNet::toggledCase(wchar_t c) {
    if (c == 0x401) return 0x451;  // Ё and ё lie apart from the rest of the alphabet
    if (c == 0x451) return 0x401;
    if (c >= 0x410 && c <= 0x42F) return wchar_t(c + 32);
    if (c >= 0x430 && c <= 0x44F) return wchar_t(c - 32);
    return c;
}

// Returns null when the page data did not load, and the unique_ptr then deletes the page.
// Otherwise release() hands ownership to the caller.
tumNet* VCNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<VCNet> page(new VCNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->setUp();
    return page.release();
}

void VCNet::setUp() {
    entries.numberedEntries = 0;
    layout.setScaledPanel(120);
    layout.marginLeft = 0;
    layout.marginTop = 2;
    layout.tabTitles = tabs.titles();
    for (Entry& e : entries.items) {
        // Picking starts from the entry's text, and derivedWord below reads the answer, so this
        // has to come before the given words are written.
        e.answer = e.text;
        e.placed = 0;
    }
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
    // The fixed entries are given words: their letters become given letters
    // (the middle cell of a pair keeps what it holds). A word that does not
    // fill its slot exactly is left out rather than written over blocks.
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (!e.fixed) continue;
        // The derived word goes into a copy. The entry itself keeps its full answer with the
        // picked letters, from which the strip and the length functions work.
        Entry word = e;
        word.answer = derivedWord(i);
        if (word.answer.empty() || slots::slotLength(*grid, GridPoint{e.x, e.y}, e.across != 0) != int(word.answer.length()))
            continue;
        rules::writeAnswer(word, *grid, rules::UnknownLetters::InPlace);
    }
    // Saved only now, so that the given words are part of the cells syncFromHistory starts from;
    // it skips fixed entries and would otherwise lose them.
    grid->initialCells = grid->cells;
}

// A pair is stored as two words with one separator: "САло роТА" has 9 characters, 9 / 2 + 1 = 5
// cells, and a pair of six-letter words has 13, giving 7.
int VCNet::slotLengthOf(const Entry& e) {
    return isWholeWord(e) ? int(e.answer.length()) : int(e.answer.length()) / 2 + 1;
}

// The integer division drops the separator: 9 / 2 = 4 and 13 / 2 = 6.
int VCNet::wordLengthOf(const Entry& e) {
    return isWholeWord(e) ? int(e.answer.length()) : int(e.answer.length()) / 2;
}

// With n = 9 the first word is at 0 to 3, the separator at 4 and the second word at 5 to 8. Each
// must have 9 / 4 = 2 picked letters; one or three in either word gives an empty result, even if
// the total is four. The picked letters keep their order. An invalid index, such as no current
// entry, also gives an empty word.
wxString VCNet::derivedWord(int i) const {
    if (!entries.valid(i)) return wxString();
    const Entry& e = entries.items[size_t(i)];
    if (isWholeWord(e)) return e.answer;
    const size_t n = e.answer.length();
    wxString first, second;
    for (size_t k = 0; k < n / 2; ++k) {
        const wchar_t c = wchar_t(e.answer[k].GetValue());
        if (isCapital(c)) first += toggledCase(c);
    }
    for (size_t k = n / 2 + 1; k < n; ++k) {
        const wchar_t c = wchar_t(e.answer[k].GetValue());
        if (isCapital(c)) second += toggledCase(c);
    }
    if (first.length() != n / 4 || second.length() != n / 4) return wxString();
    return first + "+" + second;
}

bool VCNet::isEntryShown(int i) {
    if (!entries.valid(i)) return false;
    const Entry& e = entries.items[size_t(i)];
    return slotLengthOf(e) == tabs.current() && !e.placed && !e.fixed;
}

void VCNet::onEntrySelected(int) {
    if (const Entry* e = entries.currentEntry()) tabs.set(slotLengthOf(*e));
    refresh();
}

void VCNet::changeTab(int length) {
    stripIndex = 0;
    slots::changeLengthTab(*this, tabs, length);
}

void VCNet::onTab() { changeTab(tabs.next()); }

void VCNet::onTabsClick(int xInPanel) { changeTab(tabs.atPanelX(xInPanel, layout.panelWidth)); }

// A right click, or an index past the answer, only moves the strip position. The separator has no
// other case, so toggledCase returns it as it is and nothing is recorded.
void VCNet::onStripClick(int index, bool right) {
    stripIndex = index;
    const Entry* e = entries.currentEntry();
    if (!right && e && index >= 0 && size_t(index) < e->answer.length()) {
        const wchar_t c = wchar_t(e->answer[size_t(index)].GetValue());
        const wchar_t t = toggledCase(c);
        if (c != '+' && t != c) history->setEntryAnswerLetter(index, t);
    }
    refresh();
}

// Rebuilds the cells from the initial ones instead of erasing single words, so letters shared with
// a crossing word survive when one of the two is taken out.
void VCNet::syncFromHistory() {
    grid->cells = grid->initialCells;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (!e.placed || e.fixed) continue;  // fixed words are in the initial cells
        Entry word = e;
        word.answer = derivedWord(i);
        rules::writeAnswer(word, *grid, rules::UnknownLetters::InPlace);
    }
    if (const Entry* e = entries.currentEntry()) tabs.set(slotLengthOf(*e));
    refresh();
}

void VCNet::onMouseMove(int x, int y) {
    if (!traits().hoverCursor || !gridPicture.IsOk()) return;
    const wxPoint cell = layout.cellAt(x, y);
    // Mouse moves within the cell the cursor is already on change nothing, so they stop here.
    if (cell.x == history->cursor().x && cell.y == history->cursor().y) return;
    const Entry* e = entries.currentEntry();
    slots::pointAtSlot(*this, cell.x, cell.y, e ? slotLengthOf(*e) : 0);
}

void VCNet::onCellClick(int col, int row, bool right) {
    const Entry* cur = entries.currentEntry();
    // Pointing may change the selection, so the slot is read from the history only after this.
    if (col != history->cursor().x || row != history->cursor().y)
        slots::pointAtSlot(*this, col, row, cur ? slotLengthOf(*cur) : 0);
    const GridPoint sel = history->selStart();
    if (sel.x == -1 && sel.y == -1) return;
    const slots::Slot slot = slots::slotAt(*grid, sel, history->across());

    if (right) {
        int found = -1;
        for (int i = 0; i < entries.count() && found < 0; ++i) {
            // An entry counts as found when it starts at the slot's first cell and runs in the
            // slot's direction, so a crossing word from the same cell is not taken by mistake.
            const Entry& e = entries.items[size_t(i)];
            if ((e.placed || e.fixed) && (e.across != 0) == slot.across && e.x == sel.x && e.y == sel.y) found = i;
        }
        if (found >= 0 && !entries.items[size_t(found)].fixed) {
            // unplaceEntry takes no entry number, so the found entry is made current first.
            makeEntryCurrent(found);
            history->unplaceEntry();
            syncFromHistory();
        } else {
            history->selectEntry(-1);  // a given word stays where it is
        }
        refresh();
        return;
    }

    // With no current entry the wanted length is 0, so a click on a slot that has cells only
    // switches the tab to that slot's length.
    const int want = cur ? slotLengthOf(*cur) : 0;
    if (slot.length != want) {
        changeTab(slot.length);
        return;
    }
    // An incomplete pick gives an empty word, whose length differs from the slot's, so nothing is
    // placed until both halves are picked.
    const wxString word = derivedWord(entries.current);
    if (word.length() != size_t(slot.length) || cur->placed || cur->fixed || !slots::wordFits(*grid, slot, word))
        return;
    // placeEntry is given only the direction and the start, so the entry is deselected after it,
    // not before.
    history->placeEntry(slot.across, slot.start.x, slot.start.y);
    history->selectEntry(-1);
    selectWord(history->across(), -1, -1, -1, -1);
    syncFromHistory();
}

// Case is not shown as such: a picked letter appears in lower case on a cell of the selected
// style. A space leaves a gap between the words, and "+" gets a cell without a letter.
void VCNet::drawWordStrip(wxDC& dc, const wxString& text) {
    if (text.empty()) return;
    const int s = layout.cellSize;
    const wxPoint origin = layout.stripOrigin(text);
    for (size_t i = 0; i < text.length(); ++i) {
        const wchar_t c = wchar_t(text[i].GetValue());
        if (c == ' ') continue;
        const int x = origin.x + int(i) * s;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->shadow));
        dc.DrawRectangle(x + s / 8, origin.y + s / 8, s + 1, s + 1);
        const CellStyle st = isCapital(c) ? CellStyle::Selected : CellStyle::Plain;
        dc.DrawBitmap(layout.cellPicture(st), x, origin.y);
        const wchar_t lower = isCapital(c) ? toggledCase(c) : c;
        if (lower != '+') layout.drawLetter(dc, x, origin.y, s + 1, st, lower, 0);
    }
}

// The word counts as active only when both halves are picked and the selected slot has the open
// tab's length. drawPage and addShownPieces both call this, so they show the same cells.
std::vector<slots::PreviewCell> VCNet::preview() const {
    const GridPoint sel = history->selStart();
    if (sel.x == -1 && sel.y == -1) return {};
    const slots::Slot slot = slots::slotAt(*grid, sel, history->across());
    const wxString word = derivedWord(entries.current);
    const bool active = !word.empty() && slot.length == tabs.current();
    return slots::slotPreview(*grid, slot, word, active);
}

void VCNet::drawPage(wxDC& dc) { slots::drawSlotPreview(dc, layout, preview()); }

void VCNet::addShownPieces(ShownPieces& pieces) { slots::addPreviewPieces(pieces, layout, preview()); }

void VCNet::drawForPrint(int width, int height, int) { printWordList(true, width, height, &VCNet::wordLengthOf); }
