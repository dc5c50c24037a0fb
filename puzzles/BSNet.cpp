#include "puzzles/BSNet.h"

#include "engine/PageStyle.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// The class of each letter а..я in alphabet order: G a vowel, S a consonant
// (ъ and ь included).
constexpr const char kLetterClasses[] = "GSSSSGSSGSSSSSGSSSSGSSSSSSSGSGGG";

bool isConsonantByte(uint8_t b) { return b >= 0xE0 && kLetterClasses[b - 0xE0] == 'S'; }

}  // namespace

bool BSNet::isVowel(wchar_t ch) { return ch >= 0x430 && ch <= 0x44F && kLetterClasses[ch - 0x430] == 'G'; }

tumNet* BSNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<BSNet> page(new BSNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->hideConsonants();
    return page.release();
}

BSNet::BSNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
}

void BSNet::hideConsonants() {
    tumCro& g = *grid;
    rowConsonants.assign(size_t(g.height), wxString());
    longestList = 0;
    for (int y = 0; y < g.height; ++y) {
        int count[32] = {};
        for (int x = 0; x < g.width; ++x) {
            const uint8_t b = g.cell(x, y);
            if (isConsonantByte(b)) ++count[b - 0xE0];
            // Only the vowels stay: consonants and any other high byte
            // (capitals and the like) become empty cells.
            if (b >= 0x80 && !(b >= 0xE0 && kLetterClasses[b - 0xE0] == 'G')) g.setCell(x, y, '+');
        }
        wxString& list = rowConsonants[size_t(y)];
        for (int k = 0; k < 32; ++k) list.append(size_t(count[k]), wchar_t(0x430 + k));
        longestList = std::max(longestList, int(list.length()));
    }
    // Room for the longest list and a wrong letter after it.
    layout.marginRight = longestList + 1;
    g.initialCells = g.cells;  // the vowels are given letters
}

BSNet::RowList BSNet::rowList(int row) const {
    RowList out;
    if (row < 0 || size_t(row) >= rowConsonants.size()) return out;
    out.remaining = rowConsonants[size_t(row)];
    for (int x = 0; x < grid->width; ++x) {
        const uint8_t b = grid->cell(x, row);
        if (!isConsonantByte(b)) continue;
        const wchar_t ch = tum::cp1251::letterChar(b);
        const int at = out.remaining.Find(ch);
        if (at != wxNOT_FOUND)
            out.remaining.erase(size_t(at), 1);
        else
            out.extras += ch;
    }
    return out;
}

int BSNet::rowRoom(int row) const {
    // The room the layout keeps beside the grid, or as far as the row's
    // letters reach when its wrong letters take more.
    const RowList list = rowList(row);
    return std::max(longestList + 1, int(list.remaining.length() + list.extras.length()));
}

void BSNet::drawRow(wxDC& dc, int x0, int y0, int row, CellStyle st) const {
    const int s = layout.cellSize;
    const RowList list = rowList(row);
    const int y = y0 + row * s;
    int x = x0;
    for (wxUniChar ch : list.remaining) {
        dc.DrawBitmap(layout.cellPicture(st), x, y);
        layout.drawLetter(dc, x, y, s + 1, st, int(ch.GetValue()), 0);
        x += s;
    }
    for (wxUniChar ch : list.extras) {
        dc.DrawBitmap(layout.cellPicture(CellStyle::Clash), x, y);
        layout.drawLetter(dc, x, y, s + 1, CellStyle::Clash, int(ch.GetValue()), 0);
        x += s;
    }
}

void BSNet::refill(int row) {
    if (!hasCanvas() || !listPicture_.IsOk()) return;
    wxMemoryDC dc(listPicture_);
    if (row < 0) {
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        for (int y = 0; y < grid->height; ++y) drawRow(dc, 0, 0, y, CellStyle::Plain);
        return;
    }
    // One row: its band cleared, then drawn again.
    const int s = layout.cellSize;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->background));
    dc.DrawRectangle(0, row * s, listPicture_.GetWidth(), s + 1);
    // The neighbours' borders that the band covered.
    for (int y = std::max(0, row - 1); y <= std::min(grid->height - 1, row + 1); ++y) drawRow(dc, 0, 0, y, CellStyle::Plain);
}

void BSNet::onLayoutChanged() {
    if (!hasCanvas()) return;
    const int s = layout.cellSize;
    // A row's list and the wrong letters after it hold at most twice as
    // many cells as the row has consonants.
    listPicture_ = wxBitmap(s * 2 * longestList + 1, s * grid->height + 1, 24);
    refill();
}

void BSNet::drawPage(wxDC& dc) {
    const int s = layout.cellSize;
    const int x0 = layout.originX + s * (grid->width + 1), y0 = layout.originY + s / 2;
    if (listPicture_.IsOk()) dc.DrawBitmap(listPicture_, x0, y0);
    const GridPoint sel = history->selStart();
    const int row = history->cursor().y;
    if (sel.x == -1 && sel.y == -1) return;
    if (row >= 0 && row < grid->height) {
        // The cursor's row again, highlighted (its cells first cleared, so
        // that a shorter list leaves nothing behind).
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->background));
        dc.DrawRectangle(x0, y0 + row * s, s * rowRoom(row) + 1, s + 1);
        drawRow(dc, x0, y0, row, CellStyle::Selected);
    }
}

void BSNet::addShownPieces(ShownPieces& pieces) {
    // A row of the list follows its grid row, and the cursor's row is
    // highlighted while a word is selected.
    const int s = layout.cellSize;
    const int x0 = layout.originX + s * (grid->width + 1), y0 = layout.originY + s / 2;
    const GridPoint sel = history->selStart();
    const int highlighted = sel.x == -1 && sel.y == -1 ? -1 : history->cursor().y;
    for (int y = 0; y < grid->height; ++y) {
        wxString key = y == highlighted ? "*" : "";
        for (int x = 0; x < grid->width; ++x) key += wchar_t(grid->cell(x, y));
        pieces.push_back({wxRect(x0, y0 + y * s, s * rowRoom(y) + 1, s + 1), key});
    }
}

void BSNet::syncFromHistory() {
    refill();
    refresh();
}

void BSNet::clearCell() {
    history->putGridLetter(history->cursor().x, history->cursor().y, '+');
    refill(history->cursor().y);
    refresh();
}

bool BSNet::putLetter(wchar_t ch) {
    if (isVowel(ch)) return true;  // the vowels are given: nothing to record
    history->putGridLetter(history->cursor().x, history->cursor().y, ch);
    refill(history->cursor().y);
    return true;
}

void BSNet::onTab() {
    const GridPoint c = history->cursor();
    if (!grid->inside(c.x, c.y)) return;
    const bool other = !history->across();
    const wxPoint start = wordStartAt(other, c.x, c.y);
    if (start.x != -1) selectWord(other, start.x, start.y, c.x, c.y);
}

void BSNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    const GridPoint sel = history->selStart();
    if (right && !(sel.x == -1 && sel.y == -1)) {
        history->putGridLetter(history->cursor().x, history->cursor().y, '+');
        refill(history->cursor().y);
    }
    refresh();
}

int BSNet::printCellSize(int width, int height, int dpi) {
    return std::min({height / (grid->height + 2), width / (grid->width + longestList + 2), maxPrintCell(dpi)});
}

void BSNet::drawForPrint(int, int, int cellSize) {
    const int a = cellSize;
    printPictures.push_back(gridOnPaper());
    // As wide as the longest list, or a list with the wrong letters after it.
    int widest = longestList;
    for (int y = 0; y < grid->height; ++y) {
        const RowList list = rowList(y);
        widest = std::max(widest, int(list.remaining.length() + list.extras.length()));
    }
    wxBitmap lists(std::max(1, a * widest + a / 2), std::max(1, a * (grid->height + 1)), 24);
    {
        wxMemoryDC dc(lists);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (int y = 0; y < grid->height; ++y) drawRow(dc, 0, a / 2, y, CellStyle::Plain);
    }
    printPictures.push_back(lists);
}
