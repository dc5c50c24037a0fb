/*
 * Runs a page where the player fills in letters and blackens cells while the panel follows the
 * cursor's line. Direction, selection and cursor live in the history; the panel methods work out
 * from them which entries to show and how strongly to highlight them, so no separate list is kept.
 * Clicks, Tab and entry changes end in a line selection, and with no selection the panel lists
 * every entry. Printing builds its own lists from the entries, independent of the cursor.
 */
#include "puzzles/MBNet.h"

#include "engine/HtmlPictures.h"
#include "engine/rules/Filling.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"
#include "puzzles/Blackening.h"
#include "puzzles/LineHeaders.h"

#include <algorithm>
#include <map>
#include <memory>

tumNet* MBNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    // The pointer frees the page when loading fails; on success release() hands ownership to the
    // caller.
    std::unique_ptr<MBNet> page(new MBNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    // The letters of the page data and of the fixed entries are given; the
    // answers of the other entries are the solution and stay out.
    rules::keepFixedEntriesOnly(page->entries);
    // The grid is a full rectangle: a black cell, given or marked, is drawn
    // as a block, and the grid never changes its shape.
    page->grid->blackCellsAreBlocks = true;
    // Runs after the other answers are dropped, so they cannot reach the grid, and before
    // initialCells is copied, so the letters it writes count as given.
    rules::applyPlacedEntries(page->entries, *page->grid);
    page->grid->initialCells = page->grid->cells;
    page->layoutEntries(page->layout.panelWidth);
    page->makeMarkerPicture();
    return page.release();
}

MBNet::MBNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
    layout.marginLeft = 1;
    layout.marginTop = 1;
    layout.setScaledPanel(300);
    // There is a single tab, which is why panelTab() answers 0.
    layout.tabTitles = {L"Слова на линии:"};
    entries.numberedEntries = 0;  // the entries are the words themselves
}

bool MBNet::hasSelection() const {
    const GridPoint s = history->selStart();
    return !(s.x == -1 && s.y == -1);
}

bool MBNet::isEntryShown(int i) {
    if (!entries.valid(i)) return false;
    if (!hasSelection()) return true;
    const Entry& e = entries.items[size_t(i)];
    // The line is taken from the cursor, not from the start of the selection, so the list changes
    // as soon as the cursor enters another row or column.
    const GridPoint c = history->cursor();
    if ((e.across != 0) != history->across()) return false;
    return history->across() ? e.y == c.y : e.x == c.x;
}

int MBNet::entryHighlight(int i) {
    if (!hasSelection()) return 0;
    const GridPoint c = history->cursor();
    // 2 marks the word through the cursor and 1 the other entries. On a cell without a letter
    // entryAtCell gives -1, so no entry gets 2.
    return i == entryAtCell(c.x, c.y) ? 2 : 1;
}

bool MBNet::isEntryCurrent(int i) { return entryHighlight(i) != 0; }

int MBNet::entryAtCell(int col, int row) const {
    const tumCro& g = *grid;
    if (!g.holdsLetter(col, row)) return -1;
    const bool across = history->across();
    // The run of letters through the cell along the direction.
    auto letterAt = [&](int k) { return across ? g.holdsLetter(k, row) : g.holdsLetter(col, k); };
    // The two loops have no bounds of their own: they rely on holdsLetter being false off the
    // grid.
    int first = across ? col : row, last = first;
    while (letterAt(first - 1)) --first;
    while (letterAt(last + 1)) ++last;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.across != 0) != across) continue;
        // With letters in columns 2 to 6 of a row, a cell in column 4 matches an across entry of
        // that row starting anywhere from 2 to 6; the first in entry order wins.
        if (across ? e.y == row && e.x >= first && e.x <= last : e.x == col && e.y >= first && e.y <= last) return i;
    }
    return -1;
}

void MBNet::selectLine(bool across, int col, int row) {
    const GridPoint start = rules::selectionStartAt(*grid, across, true, col, row);
    selectWord(across, start.x, start.y, col, row);
}

void MBNet::moveCursor(int dx, int dy) {
    // The new line may have a shorter list, so the panel goes back to its first entry.
    firstShownEntry = 0;
    tumNet::moveCursor(dx, dy);
}

void MBNet::onEntrySelected(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    // Stops when the cursor is already on the entry's first cell. Otherwise the cursor goes there,
    // and the direction stays the current one, not the entry's.
    if (history->cursor() == GridPoint{e.x, e.y} || !grid->inside(e.x, e.y)) return;
    selectLine(history->across(), e.x, e.y);
}

void MBNet::syncFromHistory() {
    const Entry* e = entries.currentEntry();
    if (e && grid->inside(e->x, e->y)) {
        // The current entry's line, unless the cursor is on it already.
        const bool across = e->across != 0;
        const GridPoint c = history->cursor();
        // A cursor already on the line stays where it is, so a sync does not throw the player back
        // to the start of the word.
        const bool onLine = hasSelection() && history->across() == across && (across ? c.y == e->y : c.x == e->x);
        if (!onLine) selectLine(across, e->x, e->y);
    }
    refresh();
}

void MBNet::onCellClick(int col, int row, bool right) {
    if (right) {
        blackening::toggleAt(*this, col, row);
        return;
    }
    setCursor(false, col, row);
    // Looks at the cursor as setCursor left it, not at the clicked cell.
    const int i = entryAtCell(history->cursor().x, history->cursor().y);
    // A click into a word that is not current moves the cursor to the word's first cell through
    // onEntrySelected; once the word is current, a click leaves the cursor where setCursor put it.
    if (i >= 0 && i != entries.current) {
        history->selectEntry(i);
        scrollPanelToCurrent();
        onEntrySelected(i);
    }
    refresh();
}

void MBNet::onEnter() { blackening::blackenAtCursor(*this); }

void MBNet::onTab() {
    firstShownEntry = 0;
    const GridPoint c = history->cursor();
    // Without a cursor on the grid there is no line to select, so only the direction flips.
    if (grid->inside(c.x, c.y))
        selectLine(!history->across(), c.x, c.y);
    else
        history->setSelection(history->selStart(), history->cursor(), !history->across());
    refresh();
}

void MBNet::onOtherClick(int, int, bool) { selectWord(history->across(), -1, -1, -1, -1); }

void MBNet::drawForPrint(int width, int height, int cellSize) {
    const int u = cellSize;
    const int columns = grid->width, rows = grid->height;
    // Names are centred from 2u on, one cell apart: with u = 30 at x = 60, 90, 120.
    printPictures.push_back(lineheaders::columnLabels(width, std::max(1, 2 * u / 3), columns, 2 * u, u, 0, u / 2));
    printPictures.push_back(lineheaders::rowNumbers(rows, u));
    printPictures.push_back(gridOnPaper());
    // The words by line, as the panel shows them: each row by its number,
    // each column by its name, the words in entry order.
    std::map<int, wxString> rowWords, columnWords;
    // The maps sort the lines by index whatever the order of the entries. Row index 2 with the
    // words "cat" and "dog" prints as a bold "3:" followed by "cat, dog. ".
    for (const Entry& e : entries.items) {
        std::map<int, wxString>& lines = e.across ? rowWords : columnWords;
        wxString& words = lines[e.across ? e.y : e.x];
        if (!words.empty()) words += ", ";
        // Escaping keeps a word's own characters from being read as tags, which would also upset
        // the count of bold tags when the list is cut.
        words += escapeHtml(e.text);
    }
    wxString list;
    auto addLines = [&](const wchar_t* heading, const std::map<int, wxString>& lines, bool rowsOfGrid) {
        if (lines.empty()) return;
        list += wxString("<b>") + heading + "</b> ";
        for (const auto& [line, words] : lines)
            list += "<b>" + (rowsOfGrid ? wxString::Format("%d", line + 1) : lineheaders::columnLabel(line)) +
                    L":</b> " + words + ". ";
        list += "<br>";
    };
    addLines(L"По строкам:", rowWords, true);
    addLines(L"По столбцам:", columnWords, false);
    HtmlPictures html(printDpi);
    // The names and numbers take at most u * (rows + 2) of the height: with u = 30 and 20 rows
    // that is 660, so a sheet of 1000 leaves 340 for the first part of the list. That picture is
    // made even if no word fits.
    lineheaders::appendList(printPictures, html, list, width, height - u * (rows + 2), height, true);
}
