#include "puzzles/BWNet.h"

#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// Lies above kMaxCode, so no accepted code can be mistaken for it.
constexpr uint8_t kNoCode = 0xFF;

wchar_t charOfByte(uint8_t b) { return b == '+' ? L'+' : tum::cp1251::letterChar(b); }

}  // namespace

tumNet* BWNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<BWNet> page(new BWNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    if (!rules::codeword::codesFit(*page->grid)) {
        pageData.fail();  // a code the table has no place for: the page is damaged
        return nullptr;
    }
    page->readCodes();
    return page.release();
}

BWNet::BWNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
    std::fill(std::begin(letters_), std::end(letters_), uint8_t('+'));
    layout.marginBottom = 2;  // room for the code table
}

void BWNet::readCodes() {
    tumCro& g = *grid;
    const size_t n = g.cells.size();
    codes_.assign(n, kNoCode);
    codeCount_ = 0;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            if (!g.isLetterCell(x, y)) continue;
            const uint8_t code = g.mark(x, y);
            codes_[size_t(g.index(x, y))] = code;
            codeCount_ = std::max(codeCount_, code + 1);
        }
    // Only the puzzle's fixed entries give letters; the answers of the
    // others are the solution and stay out of the grid.
    rules::keepFixedEntriesOnly(entries);
    for (const Entry& e : entries.items)
        if (e.fixed) rules::writeAnswerLetters(e, g);
    g.initialCells = g.cells;
    std::fill(g.marks.begin(), g.marks.end(), uint8_t(0));
    // A given letter stands for its code everywhere: every cell of the code
    // shows it, and all of them are given.
    rebuildTable();
    for (size_t i = 0; i < n; ++i) {
        if (codes_[i] == kNoCode) continue;
        g.cells[i] = letters_[codes_[i]];
        g.numbers[i] = uint16_t(codes_[i] + 1);
    }
    g.initialCells = g.cells;
}

// Turns the stored 0xFF into -1. assign and letterOf accept a negative code, so callers can pass
// this result on unchecked.
int BWNet::codeAt(int col, int row) const {
    if (!grid->inside(col, row)) return -1;
    const uint8_t c = codes_[size_t(grid->index(col, row))];
    return c == kNoCode ? -1 : c;
}

uint8_t BWNet::letterOf(int code) const { return code >= 0 && code <= kMaxCode ? letters_[code] : uint8_t('+'); }

void BWNet::rebuildTable() {
    std::fill(std::begin(letters_), std::end(letters_), uint8_t('+'));
    const tumCro& g = *grid;
    for (size_t i = 0; i < codes_.size(); ++i) {
        const uint8_t b = g.cells[i];
        // An empty cell is skipped, so it can't wipe the letter another cell of the same code has
        // supplied. Should the cells of a code disagree, the last one in index order decides.
        if (codes_[i] != kNoCode && b != '+' && b != ' ' && b != '-') letters_[codes_[i]] = b;
    }
}

void BWNet::assign(int code, wchar_t ch) {
    if (code < 0 || code > kMaxCode) return;
    // The table is taken from the grid as it is now, so that an undone
    // assignment is never brought back from an older table.
    rebuildTable();
    const uint8_t want = ch == '+' ? uint8_t('+') : tum::cp1251::gridByte(ch);
    const tumCro& g = *grid;
    // The second test protects the code's present letter: clearing a given code, or typing another
    // letter into it, ends here before anything is recorded.
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            if (g.isGiven(x, y) && (g.cell(x, y) == want || g.cell(x, y) == letters_[code])) return;
    // Keeps each letter on one code. If code 4 holds a letter and it is typed for code 7, code 4
    // falls back to "+" here, and the loop below then empties the cells of 4 and fills those of 7.
    if (want != '+')
        for (uint8_t& l : letters_)
            if (l == want) l = '+';
    letters_[code] = want;
    // One move for each cell whose letter changes: replay gives the same
    // grid, and the solution file holds no moves that change nothing.
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const int c = codeAt(x, y);
            if (c < 0) continue;
            const uint8_t b = letters_[c];
            if (g.cell(x, y) != b) history->putGridLetter(x, y, charOfByte(b));
        }
}

void BWNet::syncFromHistory() {
    rebuildTable();
    refresh();
}

bool BWNet::putLetter(wchar_t ch) {
    assign(codeAt(history->cursor().x, history->cursor().y), ch);
    return true;
}

void BWNet::clearCell() {
    assign(codeAt(history->cursor().x, history->cursor().y), '+');
    refresh();
}

void BWNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    if (right) assign(codeAt(col, row), '+');
    refresh();
}

int BWNet::tableCell() const {
    if (codeCount_ < 1) return 0;
    // Half a grid cell of margin either side of the table.
    return std::max(1, std::min(layout.cellSize, (layout.clientWidth - layout.cellSize) / codeCount_));
}

wxRect BWNet::tableRect() const {
    const int a = tableCell();
    if (a < 1) return wxRect();
    // The extra pixel is for the closing right line. The height is a half-cell row of numbers
    // above a full row of letters: for a = 24 it is 36.
    const int w = a * codeCount_ + 1, h = a + a / 2;
    return wxRect((layout.clientWidth - w) / 2, layout.clientHeight - a / 2 - h, w, h);
}

void BWNet::onOtherClick(int x, int y, bool right) {
    const wxRect table = tableRect();
    if (table.Contains(x, y)) {
        const int code = std::min((x - table.x) / tableCell(), codeCount_ - 1);
        if (right) {
            assign(code, '+');
        } else {
            const tumCro& g = *grid;
            for (int cx = 0; cx < g.width; ++cx)
                for (int cy = 0; cy < g.height; ++cy)
                    if (codeAt(cx, cy) == code) {
                        setCursor(false, cx, cy);
                        refresh();
                        return;
                    }
        }
    } else {
        selectWord(history->across(), -1, -1, -1, -1);
    }
    refresh();
}

// No table is drawn with cell size 0, so the next drawPage finds a mismatch and rebuilds the
// picture. The base without letters stays and is reused if the size turns out the same.
void BWNet::onLayoutChanged() { tableCell_ = 0; }

void BWNet::makeTablePicture(int a) {
    tableCell_ = a;
    tableLetters_.assign(letters_, letters_ + kMaxCode + 1);
    const int n = codeCount_;
    // The numbered boxes change only with the cell size; each letter found
    // is drawn on a copy of them.
    if (a != tableBaseCell_ || !tableBase_.IsOk()) {
        tableBaseCell_ = a;
        tableBase_ = wxBitmap(a * n + 1, a + a / 2, 24);
        wxMemoryDC dc(tableBase_);
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        // The numbers on a plain band in the tab colours, the letters' boxes
        // shaded as cells.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->tab));
        dc.DrawRectangle(0, 0, a * n, a / 2);
        dc.GradientFillLinear(wxRect(0, a / 2 + 1, a * n, a), style->middleOf(CellStyle::Plain), style->lightOf(CellStyle::Plain), wxNORTH);
        dc.SetPen(wxPen(style->gridLine));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetFont(style->letterFont(std::max(1, a / 3)));
        dc.SetTextForeground(style->tabText);
        for (int i = 0; i < n; ++i) {
            dc.DrawRectangle(i * a, 0, a + 1, a / 2);
            dc.DrawRectangle(i * a, a / 2, a + 1, a);
            const wxString number = wxString::Format("%d", i + 1);
            const wxSize ext = dc.GetTextExtent(number);
            dc.DrawText(number, i * a + (a - ext.x) / 2, (a / 2 - ext.y) / 2);
        }
    }
    table_ = tableBase_.GetSubBitmap(wxRect(0, 0, tableBase_.GetWidth(), tableBase_.GetHeight()));
    wxMemoryDC dc(table_);
    // The letters found so far; the cursor's code is drawn over on screen.
    for (int i = 0; i < n; ++i)
        if (letters_[i] != '+') layout.drawLetter(dc, i * a, a / 2, a + 1, CellStyle::Plain, letters_[i], 0);
}

void BWNet::drawCell(wxDC& dc, int col, int row, CellStyle st) const {
    const wxPoint p = layout.cellPixel(col, row);
    dc.DrawBitmap(layout.cellPicture(st), p.x, p.y);
    layout.drawNumber(dc, p.x, p.y, grid->number(col, row));
    if (grid->holdsLetter(col, row))
        layout.drawLetter(dc, p.x, p.y, layout.cellSize + 1, grid->isGiven(col, row) ? CellStyle::Dark : st, grid->cell(col, row), 0);
}

void BWNet::drawPage(wxDC& dc) {
    // The cells of the cursor's code, wherever they are.
    const int cursorCode = codeAt(history->cursor().x, history->cursor().y);
    if (cursorCode >= 0)
        for (int x = 0; x < grid->width; ++x)
            for (int y = 0; y < grid->height; ++y)
                if (codeAt(x, y) == cursorCode) drawCell(dc, x, y, CellStyle::Current);

    const int a = tableCell();
    if (a < 1 || !hasCanvas()) return;
    if (a != tableCell_ || !table_.IsOk() || !std::equal(tableLetters_.begin(), tableLetters_.end(), letters_))
        makeTablePicture(a);
    const wxRect table = tableRect();
    dc.DrawBitmap(table_, table.x, table.y);
    if (cursorCode >= 0 && cursorCode < codeCount_ && a > 2) {
        dc.GradientFillLinear(wxRect(table.x + cursorCode * a + 1, table.y + a / 2 + 1, a - 1, a - 2),
                              style->middleOf(CellStyle::Selected), style->lightOf(CellStyle::Selected), wxNORTH);
    }
    if (cursorCode >= 0 && cursorCode < codeCount_ && letters_[cursorCode] != '+')
        layout.drawLetter(dc, table.x + cursorCode * a, table.y + a / 2, a + 1, CellStyle::Selected, letters_[cursorCode], 0);
}

void BWNet::addShownPieces(ShownPieces& pieces) {
    // Every cell, marked when it has the cursor's code; the code table.
    const int cursorCode = codeAt(history->cursor().x, history->cursor().y);
    std::vector<wxString> keys(grid->cells.size());
    for (int x = 0; x < grid->width && cursorCode >= 0; ++x)
        for (int y = 0; y < grid->height; ++y)
            if (codeAt(x, y) == cursorCode) keys[size_t(grid->index(x, y))] = "*";
    addCellPieces(pieces, keys);
    wxString table = wxString::Format("%d %d ", cursorCode, tableCell());
    for (int i = 0; i < codeCount_; ++i) table += wchar_t(letters_[i]);
    pieces.push_back({tableRect(), table});
}

namespace {

// The code table on paper: rows of as many codes as fit the width.
int codesPerRow(int width, int cell, int codes) { return std::max(1, std::min(codes, width / std::max(1, cell))); }
int codeRows(int width, int cell, int codes) {
    const int perRow = codesPerRow(width, cell, codes);
    return (codes + perRow - 1) / perRow;
}

}  // namespace

// The grid as large as the sheet allows with the code table below it, cut
// into as many rows as its codes need at that size.
int BWNet::printCellSize(int width, int height, int dpi) {
    int s = std::min({height / (grid->height + 1), width / (grid->width + 1), maxPrintCell(dpi)});
    while (s > 1 && codeCount_ > 0 && (grid->height + 1) * s + codeRows(width, s, codeCount_) * (s + s / 2) > height) --s;
    return s;
}

void BWNet::drawForPrint(int width, int, int cellSize) {
    printPictures.push_back(gridOnPaper());
    const int a = cellSize, n = codeCount_;
    if (n < 1 || a < 1) return;
    wxString letters;
    for (int i = 0; i < n; ++i) letters += letters_[i] == '+' ? L' ' : tum::cp1251::letterChar(letters_[i]);
    const int perRow = codesPerRow(width, a, n), rows = codeRows(width, a, n), band = a + a / 2;
    printPictures.push_back(PrintPicture::drawn(a * perRow, band * rows, [=](wxDC& dc, int left, int top) {
        // Code i in row i / perRow, column i % perRow.
        auto x0 = [=](int i) { return left + i % perRow * a; };
        auto y0 = [=](int i) { return top + i / perRow * band; };
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        for (int r = 0; r < rows; ++r) dc.DrawRectangle(left, top + r * band, a * std::min(perRow, n - r * perRow), a / 2);
        dc.SetPen(wxPen(*wxBLACK, std::max(1, a * 6 / 100)));
        dc.SetBrush(*wxWHITE_BRUSH);
        for (int i = 0; i < n; ++i) dc.DrawRectangle(x0(i), y0(i) + a / 2, a, a);
        dc.SetPen(*wxWHITE_PEN);
        for (int i = 0; i < n; ++i)
            if (i % perRow) dc.DrawLine(x0(i), y0(i), x0(i), y0(i) + a / 2);
        dc.SetFont(PageStyle::shared().letterFont(std::max(1, a / 3)));
        dc.SetTextForeground(*wxWHITE);
        for (int i = 0; i < n; ++i) {
            const wxString number = wxString::Format("%d", i + 1);
            const wxSize ext = dc.GetTextExtent(number);
            dc.DrawText(number, x0(i) + (a - ext.x) / 2, y0(i) + (a / 2 - ext.y) / 2);
        }
        // The letters found so far.
        dc.SetFont(PageStyle::shared().letterFont(std::max(1, a / 2)));
        dc.SetTextForeground(*wxBLACK);
        for (int i = 0; i < n; ++i) {
            const wxString letter = wxString(letters[size_t(i)]);
            if (letter == " ") continue;
            const wxSize ext = dc.GetTextExtent(letter);
            dc.DrawText(letter, x0(i) + (a - ext.x) / 2, y0(i) + a / 2 + (a - ext.y) / 2);
        }
    }));
}
