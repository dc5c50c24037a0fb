#include "puzzles/FKNet.h"

#include "engine/EntryPictures.h"
#include "engine/rules/Filling.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"

#include <memory>

tumNet* FKNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<FKNet> page(new FKNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->setUp();
    page->layOutEntries();
    return page.release();
}

FKNet::FKNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

void FKNet::setUp() {
    entries.numberedEntries = 1;
    layout.setScaledPanel(300);
}

void FKNet::layOutEntries() {
    rules::placeEntriesByNumber(entries, *grid);
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
}

// Both tabs list their clues in one panel: the panel shows the clues of
// the direction of the selected word.
bool FKNet::isEntryShown(int i) {
    return entries.valid(i) && (entries.items[size_t(i)].across != 0) == history->across();
}

void FKNet::onEntrySelected(int i) { selectEntryWord(i); }

void FKNet::reselect(bool across) {
    const GridPoint c = history->cursor();
    if (grid->inside(c.x, c.y)) {
        const int i = rules::entryThroughCell(*grid, entries, across, c.x, c.y);
        if (i >= 0) {
            history->selectEntry(-1);
            if (across != history->across()) firstShownEntry = 0;  // the other tab's list
            history->setSelection(history->selStart(), history->cursor(), across);
            makeEntryCurrent(i);
            refresh();
            return;
        }
        // No word of that direction through the cursor: the cursor, its
        // word and its direction stay, so that what is typed next still
        // lands in the grid.
        return;
    }
    history->selectEntry(-1);
    if (across != history->across()) firstShownEntry = 0;
    selectWord(across, -1, -1, -1, -1);
}

void FKNet::onTab() { reselect(!history->across()); }

void FKNet::onTabsClick(int xInPanel) { reselect(xInPanel < layout.panelWidth / 2); }

void FKNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    const bool across = history->across();
    const int found = rules::entryStartingAt(entries, across, history->selStart());
    if (found != entries.current) {
        if (found < 0) {
            history->selectEntry(-1);
            selectWord(across, -1, -1, -1, -1);
        } else {
            makeEntryCurrent(found);
        }
    }
    if (right) history->putGridLetter(history->cursor().x, history->cursor().y, '+');
    refresh();
}

void FKNet::drawForPrint(int width, int height, int) { printCrossword(width, height); }
