/*
 * Runs a page on which the player places listed words into the rows and columns of a grid.
 * Keyboard and mouse handlers move a selection kept in the history: its start fixes the line, its
 * cursor the cell where the current entry would begin. The preview, Enter and clicks all read that
 * cursor, and placeCurrentAt records the placing there. The grid is derived from the entries, so
 * changes to their placing are followed by rebuild and then refresh. Printing sorts the entries
 * into lists by row and column first, because cell size, headers and printed lists depend on them.
 */
#include "puzzles/AKNet.h"

#include "engine/rules/Filling.h"
#include "engine/rules/LinePlacementRules.h"
#include "issue/tumDo.h"
#include "puzzles/LineHeaders.h"
#include "puzzles/LineWords.h"
#include "puzzles/SlotPlacement.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>

// A page whose data did not load is destroyed here and null is returned; otherwise release()
// passes ownership to the caller. The grid and entries are prepared only after the loaded() check.
tumNet* AKNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<AKNet> page(new AKNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->build();
    return page.release();
}

AKNet::AKNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

void AKNet::build() {
    layout.marginLeft = 1;
    layout.marginTop = 3;
    layout.setScaledPanel(300);

    // Placed marks that came with the data are dropped, so before the history is replayed only
    // fixed words count as placed.
    for (Entry& e : entries.items)
        if (!e.fixed) e.placed = 0;
    // Whatever a non-blank cell held is replaced by '+'; blanks stay as they are.
    for (uint8_t& b : grid->cells)
        if (b != ' ') b = '+';
    grid->initialCells = grid->cells;
    rules::applyPlacedEntries(entries, *grid, rules::UnknownLetters::InPlace);
    // Taken again after the entries were applied, so that what they put into the grid belongs to
    // the initial cells too.
    grid->initialCells = grid->cells;
    rebuild();
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
}

void AKNet::rebuild() { rules::lines::rebuildGrid(entries, *grid); }

bool AKNet::isEntryShown(int i) { return linewords::ofShownDirection(*this, i); }

bool AKNet::isEntryCurrent(int i) { return i == entries.current || linewords::onSelectedLine(*this, i); }

void AKNet::moveCursor(int dx, int dy) {
    // Read before the base class moves the cursor. While a word is in the strip, a move just
    // shifts its preview; with an empty strip, the line and placed word at the new cell are
    // selected. A move that leaves the cursor where it was selects nothing anew.
    const bool onStrip = !stripText().empty();
    const GridPoint before = history->cursor();
    tumNet::moveCursor(dx, dy);
    const GridPoint c = history->cursor();
    if (!onStrip && c != before && grid->inside(c.x, c.y)) selectAt(c.x, c.y);
}

void AKNet::onEntrySelected(int i) { linewords::selectLineOf(*this, i); }

void AKNet::syncFromHistory() {
    // The history may have changed placings or letters, so the grid is derived again before the
    // current entry's line is selected.
    rebuild();
    if (entries.valid(entries.current)) linewords::selectLineOf(*this, entries.current);
}

// The shown direction must match the word's too: an across word with y = 4 accepts a cursor at (7,
// 4) while rows are shown, but not while columns are.
bool AKNet::cursorOnWordLine() const {
    const Entry* e = entries.valid(entries.current) ? &entries.items[size_t(entries.current)] : nullptr;
    const GridPoint c = history->cursor();
    if (!e || !grid->inside(c.x, c.y) || (e->across != 0) != history->across()) return false;
    return e->across ? c.y == e->y : c.x == e->x;
}

int AKNet::placedWordAt(int col, int row) const {
    const bool across = history->across();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((!e.placed && !e.fixed) || (e.across != 0) != across) continue;
        if (across ? e.y != row : e.x != col) continue;
        const int start = across ? e.x : e.y, at = across ? col : row;
        // An across word of 5 letters with x = 2 covers columns 2 to 6, and column 7 is already
        // outside. If several words cover the cell, the lowest index wins.
        if (at >= start && at < start + int(e.answer.length())) return i;
    }
    return -1;
}

void AKNet::selectAt(int col, int row) {
    if (!grid->inside(col, row)) return;
    const bool across = history->across();
    // The selection starts at the edge of the grid and its cursor is the cell: for (5, 3) it runs
    // from (0, 3) when across and from (5, 0) when down.
    selectWord(across, across ? 0 : col, across ? row : 0, col, row);
    history->selectEntry(placedWordAt(col, row));
    refresh();
}

bool AKNet::placeCurrentAt(int col, int row) {
    Entry* e = entries.currentEntry();
    if (!e || e->placed || e->fixed) return false;
    const bool across = e->across != 0;
    if (across ? row != e->y : col != e->x) return false;  // a word stays on its own line
    const std::optional<wxString> done = rules::lines::completedAt(*grid, e->answer, across, GridPoint{col, row});
    if (!done) return false;
    const int index = entries.current;
    // A copy, because the loop below changes the entry's letters while it still has to see which
    // ones were unknown at the start. With "C+T" completed to "CAT", one letter is recorded: index
    // 1, 'A'.
    const wxString given = e->answer;
    for (size_t k = 0; k < given.length(); ++k)
        if (given[k] == '+') history->setEntryAnswerLetter(int(k), wchar_t((*done)[k].GetValue()));
    history->placeEntry(across, col, row);
    // The mark is toggled, not set, so each placing needs exactly one toggle and each taking back
    // another; onCellClick does the latter.
    history->toggleEntryMark(index);
    rebuild();
    refresh();
    return true;
}

void AKNet::onEnter() {
    // With no current entry, Enter steps to one instead of placing. A cursor off the word's line
    // makes Enter do nothing.
    if (!entries.valid(entries.current)) {
        stepEntry(true);
        return;
    }
    if (cursorOnWordLine()) placeCurrentAt(history->cursor().x, history->cursor().y);
}

void AKNet::turnTo(bool across) {
    GridPoint c = history->cursor();
    // The cursor can be (-1, -1) after the mouse left the line, so the turn then starts from the
    // top left cell.
    if (!grid->inside(c.x, c.y)) c = GridPoint{0, 0};
    selectWord(across, across ? 0 : c.x, across ? c.y : 0, c.x, c.y);
    firstShownEntry = 0;
    // The current word belongs to one direction, so turning drops it, even when the direction
    // asked for is already shown.
    history->selectEntry(-1);
    refresh();
}

void AKNet::onTab() { turnTo(!history->across()); }

void AKNet::onTabsClick(int xInPanel) { turnTo(xInPanel < layout.panelWidth / 2); }

void AKNet::onCellClick(int col, int row, bool right) {
    if (right) {
        if (!selectionContains(col, row)) {
            selectWord(history->across(), -1, -1, -1, -1);
            history->selectEntry(-1);
            refresh();
            return;
        }
        // The placed word under the click goes back to the list.
        const int i = placedWordAt(col, row);
        if (i >= 0 && !entries.items[size_t(i)].fixed) {
            // unplaceEntry takes no index and works on the selected entry, so the word is selected
            // first. Its mark is toggled only if it was really taken back.
            history->selectEntry(i);
            if (history->unplaceEntry()) history->toggleEntryMark(i);
            rebuild();
        }
        refresh();
        return;
    }
    const Entry* e = entries.currentEntry();
    if (!e || e->placed || e->fixed || !grid->inside(col, row)) {
        selectAt(col, row);
        return;
    }
    // A click off the word's line, or where an unknown letter would fall on
    // an empty cell, selects; elsewhere it places the word.
    history->setSelection(history->selStart(), GridPoint{col, row}, history->across());
    // The order matters: placeCurrentAt does not look at the shown direction, so cursorOnWordLine
    // must refuse a mismatch before it runs.
    if (!cursorOnWordLine() || !placeCurrentAt(col, row)) {
        const bool across = e->across != 0;
        const bool onLine = across ? row == e->y : col == e->x;
        if (onLine) {
            refresh();
            return;  // the preview shows why the word does not go here
        }
        selectAt(col, row);
    }
}

void AKNet::onMouseMove(int x, int y) {
    lastMouse = wxPoint(x, y);
    const Entry* e = entries.currentEntry();
    if (!e || !gridPicture.IsOk()) return;
    const wxPoint cell = layout.cellAt(x, y);
    const GridPoint start = history->selStart();
    // Movement within one cell changes nothing, so it ends here without a new selection.
    if (GridPoint{cell.x, cell.y} == history->cursor()) return;
    const bool onLine = grid->inside(cell.x, cell.y) && (history->across() ? cell.y == start.y : cell.x == start.x);
    if (onLine)
        selectWord(history->across(), start.x, start.y, cell.x, cell.y);
    else if (history->cursor().x != -1)
        selectWord(history->across(), start.x, start.y, -1, -1);
}

std::vector<slots::PreviewCell> AKNet::preview() {
    const wxString t = stripText();
    if (t.empty() || !cursorOnWordLine()) return {};
    slots::Slot slot;
    slot.start = history->cursor();
    slot.across = history->across();
    // At least 1, since cursorOnWordLine has checked that the cursor is inside. A 5-letter word at
    // column 7 of a 10-column grid gets a slot of 3 cells.
    const int room = slot.across ? grid->width - slot.start.x : grid->height - slot.start.y;
    slot.length = std::min(int(t.length()), room);
    slots::PreviewLook look;
    look.clashShowsWord = true;
    return slots::slotPreview(*grid, slot, t, true, look);
}

void AKNet::drawPage(wxDC& dc) { slots::drawSlotPreview(dc, layout, preview()); }

void AKNet::addShownPieces(ShownPieces& pieces) { slots::addPreviewPieces(pieces, layout, preview()); }

// ---- printing ------------------------------------------------------------------

void AKNet::fillLineLists() {
    // assign empties the lists of an earlier call, so each printing method can call this itself
    // and be used in any order. The lists hold entry indexes, in entry order.
    rowLists_.assign(size_t(grid->height), {});
    columnLists_.assign(size_t(grid->width), {});
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (e.across && e.y >= 0 && e.y < grid->height) rowLists_[size_t(e.y)].push_back(i);
        if (!e.across && e.x >= 0 && e.x < grid->width) columnLists_[size_t(e.x)].push_back(i);
    }
    longestRowList_ = longestColumnList_ = 0;
    for (const auto& l : rowLists_) longestRowList_ = std::max(longestRowList_, int(l.size()));
    for (const auto& l : columnLists_) longestColumnList_ = std::max(longestColumnList_, int(l.size()));
}

int AKNet::printCellSize(int width, int height, int dpi) {
    fillLineLists();
    // The page must hold the grid, the longest stack of length boxes and two more cells for labels
    // and gaps. With 15 rows and a longest column list of 5, a height of 2200 allows 2200 / 22 =
    // 100.
    return std::min({height / (grid->height + longestColumnList_ + 2), width / (grid->width + longestRowList_ + 2),
                     maxPrintCell(dpi)});
}

namespace {

wxString joined(const EntryList& entries, const std::vector<int>& list) {
    wxString out;
    for (int i : list) {
        if (!out.empty()) out += " * ";
        out += lineheaders::listItemHtml(entries.items[size_t(i)]);
    }
    return out;
}

// Word lengths in black boxes outlined in white: box k of a stack at
// boxes[k], the lengths of `words` in the last boxes.
struct BoxStack {
    std::vector<wxPoint> boxes;
    std::vector<int> lengths;
};

// A line's name: centred on at.x from the top at.y, or ending at at.x and
// centred in the row of `rowHeight` from at.y.
struct Label {
    wxPoint at;
    wxString text;
    bool rightAligned = false;
    int rowHeight = 0;
};

PrintPicture lengthBoxes(int width, int height, const std::vector<BoxStack>& stacks, const std::vector<Label>& labels,
                         int u, int pen) {
    const wxFont font = lineheaders::printFont(u / 2);
    // Captured by value, so the drawing does not depend on the caller's local stacks and labels
    // still existing.
    return PrintPicture::drawn(width, height, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        for (const Label& l : labels) {
            const wxSize ext = dc.GetTextExtent(l.text);
            const int left = l.rightAligned ? l.at.x - ext.GetWidth() : l.at.x - ext.GetWidth() / 2;
            const int top = l.rowHeight > 0 ? l.at.y + (l.rowHeight - ext.GetHeight()) / 2 : l.at.y;
            dc.DrawText(l.text, x + left, y + top);
        }
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(wxPen(*wxWHITE, std::max(1, pen)));
        dc.SetTextForeground(*wxWHITE);
        for (const BoxStack& s : stacks) {
            for (const wxPoint& b : s.boxes) dc.DrawRectangle(x + b.x, y + b.y, u, u);
            // Lengths are pushed to the end of the stack, next to the grid: with 5 boxes and 2
            // lengths, first is 3 and boxes 3 and 4 are filled. Lengths beyond the number of boxes
            // are not drawn.
            const size_t first = s.boxes.size() - std::min(s.boxes.size(), s.lengths.size());
            for (size_t k = 0; k < s.lengths.size() && first + k < s.boxes.size(); ++k) {
                const wxPoint b = s.boxes[first + k];
                const wxString text = wxString::Format("%d", s.lengths[k]);
                const wxSize ext = dc.GetTextExtent(text);
                dc.DrawText(text, x + b.x + (u - ext.GetWidth()) / 2, y + b.y + (u - ext.GetHeight()) / 2);
            }
        }
    });
}

}  // namespace

wxString AKNet::rowListHtml() {
    fillLineLists();
    wxString out;
    // A line without words is left out: its header shows it has none.
    for (size_t r = 0; r < rowLists_.size(); ++r)
        if (!rowLists_[r].empty()) out += wxString::Format("<b>%d.</b> ", int(r) + 1) + joined(entries, rowLists_[r]) + ". ";
    return out;
}

wxString AKNet::columnListHtml() {
    fillLineLists();
    wxString out;
    for (size_t c = 0; c < columnLists_.size(); ++c)
        if (!columnLists_[c].empty())
            out += "<b>" + lineheaders::columnLabel(int(c)) + ".</b> " + joined(entries, columnLists_[c]) + ". ";
    return out;
}

void AKNet::drawForPrint(int a, int height, int cellSize) {
    fillLineLists();
    const int u = cellSize, rows = grid->height, columns = grid->width;
    const int lr = longestRowList_, lc = longestColumnList_;
    const int pen = printDpi / 72;
    // Centres the block: for a = 2000, u = 60, 20 columns and lr = 5 it is 60 * 27 = 1620 wide,
    // leaving 190 on each side. A block wider than the page gets no margin.
    const int blank = std::max(0, (a - u * (columns + lr + 2)) / 2);
    // An empty picture that serves as the left margin. Its height is that of the whole block and
    // must agree with the height given to appendLineLists below.
    printPictures.push_back(PrintPicture::drawn(blank, 2 * u / 3 + u * (rows + lc + 1), {}));

    // Over each column its name and the lengths of its words.
    {
        std::vector<BoxStack> stacks;
        std::vector<Label> labels;
        for (int l = 0; l < columns; ++l) {
            // The middle of the column's boxes, not their left edge: the label is centred on it
            // and the boxes start half a cell before it.
            const int x = u * (l + lr + 2);
            labels.push_back({wxPoint(x, 0), lineheaders::columnLabel(l)});
            BoxStack s;
            // Each column gets lc boxes however few words it has, so all stacks end at the same
            // height.
            for (int k = 0; k < lc; ++k) s.boxes.emplace_back(x - u / 2, 2 * u / 3 + k * u);
            for (int i : columnLists_[size_t(l)]) s.lengths.push_back(int(entries.items[size_t(i)].answer.length()));
            stacks.push_back(s);
        }
        printPictures.push_back(lengthBoxes(u * (columns + lr + 2) + blank, 2 * u / 3 + u * lc, stacks, labels, u, pen));
    }
    // Beside each row its number and the lengths of its words.
    {
        std::vector<BoxStack> stacks;
        std::vector<Label> labels;
        for (int r = 0; r < rows; ++r) {
            // The number ends an eighth of a cell before the first box, which starts at u. Rows
            // begin half a cell down, hence the picture's height of rows + 1 cells.
            labels.push_back({wxPoint(u - u / 8, u / 2 + r * u), wxString::Format("%d", r + 1), true, u});
            BoxStack s;
            for (int k = 0; k < lr; ++k) s.boxes.emplace_back(u + k * u, u / 2 + r * u);
            for (int i : rowLists_[size_t(r)]) s.lengths.push_back(int(entries.items[size_t(i)].answer.length()));
            stacks.push_back(s);
        }
        printPictures.push_back(lengthBoxes(u * (lr + 1), u * (rows + 1), stacks, labels, u, pen));
    }
    printPictures.push_back(gridOnPaper());

    lineheaders::appendLineLists(*this, a, height, 2 * u / 3 + u * (rows + lc + 1), rowListHtml(), columnListHtml());
}
