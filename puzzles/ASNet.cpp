/*
 * Runs a crossword whose black cells are removed from the grid at load and marked again by the
 * player. Before they are removed, their number per line is stored, and missingBlacks compares
 * that with the present grid to get the numbers shown on screen and on paper. Selection works on
 * whole lines as well as words, because the clues of a line are listed without their positions.
 * Cursor moves, clicks and turns set the line or cursor first and then select the word at the
 * cell. Two cached bitmaps hold the screen numbers, and printing builds its own pictures.
 */
#include "puzzles/ASNet.h"

#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"
#include "puzzles/Blackening.h"
#include "puzzles/LineHeaders.h"
#include "puzzles/LineWords.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

tumNet* ASNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<ASNet> page(new ASNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->build();
    return page.release();
}

ASNet::ASNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

// The order matters: black cells are counted before they are wiped, answers are cleared before
// placed entries are applied, and the starting cells are taken again at the end.
void ASNet::build() {
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 1;
    layout.setScaledPanel(300);

    // The solution's black cells by line, then the grid without them.
    solutionCounts_ = blackening::lineCounts(*grid);
    // Letters and black cells both become empty letter cells, so nothing gives away where the
    // black ones were. Blank cells keep their place.
    for (uint8_t& b : grid->cells)
        if (b != ' ') b = '+';
    grid->initialCells = grid->cells;
    // Only the given words go into the grid; the others are found by the
    // player and carry no answer.
    for (Entry& e : entries.items) {
        if (e.fixed) continue;
        e.answer = "+";
        e.placed = 0;
    }
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
    rules::applyPlacedEntries(entries, *grid, rules::UnknownLetters::InPlace);
    // Taken a second time so that the given words, which have just been written in, belong to the
    // starting state.
    grid->initialCells = grid->cells;
}

std::vector<int> ASNet::missingBlacks() const {
    std::vector<int> now = blackening::lineCounts(*grid);
    // Both lists hold rows first and then columns, so one index means the same line in each. A
    // line with 4 in the solution and 1 now gives 3, and with 5 now it gives -1.
    for (size_t i = 0; i < now.size() && i < solutionCounts_.size(); ++i) now[i] = solutionCounts_[i] - now[i];
    return now;
}

bool ASNet::isEntryShown(int i) { return linewords::ofShownDirection(*this, i); }

bool ASNet::isEntryCurrent(int i) { return linewords::onSelectedLine(*this, i); }

void ASNet::moveCursor(int dx, int dy) {
    tumNet::moveCursor(dx, dy);
    const GridPoint c = history->cursor();
    // On a cell that is not a letter cell, such as one marked black, no word is selected and the
    // cursor simply rests there.
    if (grid->isLetterCell(c.x, c.y)) selectWordAtCell(c.x, c.y);
}

void ASNet::onEntrySelected(int i) { linewords::selectLineOf(*this, i); }

void ASNet::syncFromHistory() {
    if (entries.valid(entries.current)) linewords::selectLineOf(*this, entries.current);
}

// The letter goes to the cell under the cursor and not to an entry, since the entries the player
// has to find carry no answer.
bool ASNet::putLetter(wchar_t ch) {
    history->putGridLetter(history->cursor().x, history->cursor().y, ch);
    return true;
}

void ASNet::onEnter() { blackening::blackenAtCursor(*this); }

// The line is selected in the new direction before the word, so that the word is looked up with
// that direction in force. The clue list changes with the direction and therefore starts from its
// top again.
void ASNet::turnTo(bool across) {
    linewords::selectLineThroughCursor(*this, across);
    firstShownEntry = 0;
    const GridPoint c = history->cursor();
    if (grid->isLetterCell(c.x, c.y)) selectWordAtCell(c.x, c.y);
    refresh();
}

void ASNet::onTab() { turnTo(!history->across()); }

// The left half of the panel stands for across and the right half for down: in a panel 300 wide,
// 149 is across and 150 is down.
void ASNet::onTabsClick(int xInPanel) { turnTo(xInPanel < layout.panelWidth / 2); }

void ASNet::onCellClick(int col, int row, bool right) {
    // A right click changes the black mark and returns before the cursor and word selection below
    // are touched.
    if (right) {
        blackening::toggleAt(*this, col, row);
        return;
    }
    setCursor(false, col, row);
    const GridPoint c = history->cursor();
    if (grid->isLetterCell(c.x, c.y)) selectWordAtCell(c.x, c.y);
    refresh();
}

namespace {

// Letter style of a line's number: too many black cells (red), some to go
// or done (dark; a done one is drawn dimmed, set back but readable).
CellStyle countStyle(int n) { return n < 0 ? CellStyle::Wrong : CellStyle::Dark; }

}  // namespace

void ASNet::updateStrips(const std::vector<int>& n) {
    const int s = layout.cellSize, rows = grid->height, columns = grid->width;
    // A new cell size, a missing bitmap or a different number of lines calls for a full redraw. It
    // also means that shownCounts_ is indexed below only when its size matches the new counts.
    const bool fresh = s != stripCellSize_ || !rowStrip_.IsOk() || shownCounts_.size() != n.size();
    if (fresh) {
        rowStrip_ = wxBitmap(s + 2, std::max(1, rows * s + 2), 24);
        columnStrip_ = wxBitmap(std::max(1, columns * s + 2), s + 2, 24);
        stripCellSize_ = s;
    }
    for (int strip = 0; strip < 2; ++strip) {
        wxMemoryDC dc(strip == 0 ? rowStrip_ : columnStrip_);
        if (fresh) {
            dc.SetBackground(wxBrush(style->background));
            dc.Clear();
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->background));
        const int first = strip == 0 ? 0 : rows, count = strip == 0 ? rows : columns;
        for (int i = 0; i < count; ++i) {
            const int v = n[size_t(first + i)];
            // A number that is already in the bitmap is left alone, which spares most of the
            // drawing after a single cell has changed.
            if (!fresh && shownCounts_[size_t(first + i)] == v) continue;
            const int x = strip == 0 ? 0 : i * s, y = strip == 0 ? i * s : 0;
            dc.DrawRectangle(x, y, s + 2, s + 2);
            const wxColour done = PageStyle::dimmedColour(style->letterColour(CellStyle::Dark), style->background);
            // A finished line gets its 0 in the dimmed colour and without the shadow that other
            // numbers have.
            if (v == 0) {
                layout.drawLetter(dc, x, y, s + 1, countStyle(v), 0, v, &done);
                continue;
            }
            layout.drawLetter(dc, x + 1, y + 1, s + 1, CellStyle::Shadow, 0, v);
            layout.drawLetter(dc, x, y, s + 1, countStyle(v), 0, v);
        }
        // A bitmap has to be released from its memory DC before it can be drawn onto another one,
        // as drawPage does next.
        dc.SelectObject(wxNullBitmap);
    }
    shownCounts_ = n;
}

wxRect ASNet::rowStripArea() const {
    const int s = layout.cellSize;
    return wxRect(layout.originX + s / 2 + grid->width * s + s / 4, layout.originY + s / 2, s + 2,
                  std::max(1, grid->height * s + 2));
}

wxRect ASNet::columnStripArea() const {
    const int s = layout.cellSize;
    return wxRect(layout.originX + s / 2, layout.originY + s / 2 + grid->height * s + s / 4,
                  std::max(1, grid->width * s + 2), s + 2);
}

// The strips are brought up to date first, then copied in one piece each.
void ASNet::drawPage(wxDC& dc) {
    updateStrips(missingBlacks());
    dc.DrawBitmap(rowStrip_, rowStripArea().GetTopLeft());
    dc.DrawBitmap(columnStrip_, columnStripArea().GetTopLeft());
}

void ASNet::addShownPieces(ShownPieces& pieces) {
    // One piece per number, beside its row or below its column.
    const std::vector<int> counts = missingBlacks();
    const int s = layout.cellSize, rows = grid->height;
    const wxRect rowStrip = rowStripArea(), columnStrip = columnStripArea();
    for (int i = 0; i < int(counts.size()); ++i) {
        // Indexes from the row count upwards are columns: with 10 rows, index 12 is column 2. The
        // rectangles follow the spacing updateStrips uses inside the bitmaps.
        const wxRect cell = i < rows ? wxRect(rowStrip.x, rowStrip.y + i * s, s + 2, s + 2)
                                     : wxRect(columnStrip.x + (i - rows) * s, columnStrip.y, s + 2, s + 2);
        pieces.push_back({cell, wxString::Format("%d", counts[size_t(i)])});
    }
}

// ---- printing ------------------------------------------------------------------

int ASNet::printCellSize(int width, int height, int dpi) {
    // Three extra cells each way leave room for labels and number boxes. A 10 by 10 grid on 1300
    // by 1950 gives the smaller of 100 and 150, unless the cap is lower still.
    return std::min({height / (grid->height + 3), width / (grid->width + 3), maxPrintCell(dpi)});
}

namespace {

// Black boxes outlined in white with a white number each.
PrintPicture countBoxes(int width, int height, const std::vector<wxPoint>& boxes, const std::vector<int>& numbers,
                        int u, int pen) {
    const wxFont font = lineheaders::printFont(u / 2);
    // The lambda copies what it uses, so the picture can still be drawn after the vectors passed
    // in are gone.
    return PrintPicture::drawn(width, height, [=](wxDC& dc, int x, int y) {
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(wxPen(*wxWHITE, std::max(1, pen)));
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        for (size_t i = 0; i < boxes.size() && i < numbers.size(); ++i) {
            dc.DrawRectangle(x + boxes[i].x, y + boxes[i].y, u, u);
            const wxString text = wxString::Format("%d", numbers[i]);
            const wxSize ext = dc.GetTextExtent(text);
            dc.DrawText(text, x + boxes[i].x + (u - ext.GetWidth()) / 2, y + boxes[i].y + (u - ext.GetHeight()) / 2);
        }
    });
}

}  // namespace

// Words of one row are joined by " * " and rows by ". ", as in "1. a * b. 2. c." Each entry is
// compared only with the one before, so the entries of a row must follow one another or its number
// is printed again.
wxString ASNet::rowListHtml() const {
    wxString out;
    int lastRow = -1;
    for (const Entry& e : entries.items) {
        if (!e.across) continue;
        if (!out.empty() && e.y == lastRow) {
            out += " * " + lineheaders::listItemHtml(e);
            continue;
        }
        if (!out.empty()) out += ". ";
        out += wxString::Format("<b>%d.</b> ", e.y + 1) + lineheaders::listItemHtml(e);
        lastRow = e.y;
    }
    return out.empty() ? out : out + ".";
}

// Works like rowListHtml, with the column's label in place of the row number, and likewise relies
// on the entries of a column being adjacent.
wxString ASNet::columnListHtml() const {
    wxString out;
    int lastColumn = -1;
    for (const Entry& e : entries.items) {
        if (e.across) continue;
        if (!out.empty() && e.x == lastColumn) {
            out += " * " + lineheaders::listItemHtml(e);
            continue;
        }
        if (!out.empty()) out += ". ";
        out += "<b>" + lineheaders::columnLabel(e.x) + ".</b> " + lineheaders::listItemHtml(e);
        lastColumn = e.x;
    }
    return out.empty() ? out : out + ".";
}

void ASNet::drawForPrint(int a, int height, int cellSize) {
    const int u = cellSize, rows = grid->height, columns = grid->width;
    // The left margin that centres the grid with its three extra cells: width 1300, cell 80 and 10
    // columns give (1300 - 1040) / 2 = 130. It is never negative.
    const int d = std::max(0, (a - u * (columns + 3)) / 2);
    const int pen = printDpi / 72;
    // An empty picture as wide as the margin, and as high as the column labels and the row boxes
    // together.
    printPictures.push_back(PrintPicture::drawn(d, u * (rows + 1) + 2 * u / 3, {}));
    printPictures.push_back(lineheaders::columnLabels(u * (columns + 3) + d, 2 * u / 3, columns, 2 * u, u, 0, u / 2));
    printPictures.push_back(lineheaders::rowNumbers(rows, u));
    printPictures.push_back(gridOnPaper());

    const std::vector<int> n = missingBlacks();
    std::vector<wxPoint> rowBoxes, columnBoxes;
    // The counts are split at the row count, which relies on the list holding at least one number
    // for each row.
    std::vector<int> rowNumbers(n.begin(), n.begin() + rows), columnNumbers(n.begin() + rows, n.end());
    for (int i = 0; i < rows; ++i) rowBoxes.emplace_back(0, u / 2 + i * u);
    // This picture spans the full width, so the margin is part of each position: with margin 130
    // and cell 80 the boxes start at 250, 330 and so on.
    for (int i = 0; i < columns; ++i) columnBoxes.emplace_back(d + 3 * u / 2 + i * u, 0);
    printPictures.push_back(countBoxes(u, u * (rows + 1), rowBoxes, rowNumbers, u, pen));
    printPictures.push_back(countBoxes(a, u, columnBoxes, columnNumbers, u, pen));

    // The height already used is the sum of the labels, the grid block and the row of column
    // boxes: with 10 rows and cell 60 that is 40 + 660 + 60 = 760.
    lineheaders::appendLineLists(*this, a, height, u * (rows + 2) + 2 * u / 3, rowListHtml(), columnListHtml());
}
