#include "puzzles/K3Net.h"

#include "engine/PageStyle.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

const wxColour kLit(0, 224, 0);

// Lower case of a Russian letter, whatever the locale.
wchar_t lowerLetter(wchar_t c) {
    if (c >= 0x410 && c <= 0x42F) return wchar_t(c + 0x20);
    if (c == 0x401) return 0x451;
    return c;
}

}  // namespace

tumNet* K3Net::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<K3Net> page(new K3Net(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    int longest = 0;
    for (const Entry& e : page->entries.items) longest = std::max(longest, int(e.answer.length()));
    for (const Entry& e : page->entries.items)
        for (const wxString& w : clueWords(e.text)) longest = std::max(longest, int(w.length()));
    page->layout.marginRight = longest + 2;
    return page.release();
}

K3Net::K3Net(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

std::array<wxString, 3> K3Net::clueWords(const wxString& text) {
    std::array<wxString, 3> out;
    size_t k = 0;
    for (wxUniChar ch : text) {
        if (ch == '-' && k < 2)
            ++k;
        else
            out[k] += ch;
    }
    for (wxString& w : out) w.Trim(true).Trim(false);
    return out;
}

int K3Net::digitAt(const wxString& answer, int position) {
    if (position < 0 || size_t(position) >= answer.length()) return 0;
    const wxUniChar c = answer[size_t(position)];
    return c >= '0' && c <= '7' ? int(c.GetValue() - '0') : 0;
}

int K3Net::letterCode(const std::array<wxString, 3>& words, wchar_t letter) {
    const wchar_t l = lowerLetter(letter);
    int code = 0;
    for (int r = 0; r < 3; ++r)
        for (wxUniChar c : words[size_t(r)])
            if (lowerLetter(wchar_t(c.GetValue())) == l) {
                code |= 1 << r;
                break;
            }
    return code;
}

int K3Net::selectedEntry() const {
    const GridPoint start = history->selStart();
    if (!grid->isLetterCell(start.x, start.y)) return -1;
    return rules::entryStartingAt(entries, history->across(), start);
}

std::vector<GridPoint> K3Net::selectedCells() const {
    std::vector<GridPoint> out;
    const GridPoint start = history->selStart();
    const int dx = history->across() ? 1 : 0, dy = history->across() ? 0 : 1;
    for (int x = start.x, y = start.y; grid->isLetterCell(x, y); x += dx, y += dy) out.push_back({x, y});
    return out;
}

bool K3Net::conflictAt(int k) const {
    const int i = selectedEntry();
    const std::vector<GridPoint> cells = selectedCells();
    if (i < 0 || k < 0 || size_t(k) >= cells.size()) return false;
    const GridPoint c = cells[size_t(k)];
    if (!grid->holdsLetter(c.x, c.y)) return false;
    const Entry& e = entries.items[size_t(i)];
    return letterCode(clueWords(e.text), tum::cp1251::letterChar(grid->cell(c.x, c.y))) != digitAt(e.answer, k);
}

int K3Net::viewWidth(int entry) const {
    int n = int(selectedCells().size());
    if (entries.valid(entry))
        for (const wxString& w : clueWords(entries.items[size_t(entry)].text)) n = std::max(n, int(w.length()));
    return n;
}

wxPoint K3Net::viewOrigin(int n) const {
    const int s = layout.cellSize;
    const int left = layout.originX + s * (grid->width + 2) + s * std::max(0, layout.marginRight - n - 1) / 2;
    // The letter row halfway down the grid, the whole view on the canvas.
    int top = layout.originY + s * grid->height / 2;
    top = std::max(top, 5 * s);
    if (layout.clientHeight > 0) top = std::min(top, std::max(5 * s, layout.clientHeight - 3 * s));
    return {left, top};
}

wxRect K3Net::letterRow() const {
    const int i = selectedEntry();
    if (i < 0 || layout.cellSize < 1) return wxRect();
    const wxPoint o = viewOrigin(viewWidth(i));
    return wxRect(o.x, o.y, layout.cellSize * int(selectedCells().size()), layout.cellSize);
}

void K3Net::drawPage(wxDC& dc) {
    const int i = selectedEntry();
    if (i < 0) return;  // no view for a word without an entry
    const Entry& e = entries.items[size_t(i)];
    const std::array<wxString, 3> words = clueWords(e.text);
    const std::vector<GridPoint> cells = selectedCells();
    const int n = int(cells.size()), m = viewWidth(i);
    const int s = layout.cellSize;
    const wxPoint o = viewOrigin(m);
    const int L = o.x, V = o.y;
    int cursorK = -1;
    for (int k = 0; k < n; ++k)
        if (cells[size_t(k)] == history->cursor()) cursorK = k;
    const int cursorDigit = cursorK >= 0 ? digitAt(e.answer, cursorK) : 0;

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->shadow));
    dc.DrawRectangle(L - s, V - 5 * s, s * (m + 1) + s / 2, 8 * s);
    for (int r = 0; r < 3; ++r) {
        const int top = V - (3 - r) * (s + s / 2);
        dc.SetPen(wxPen(style->gridLine));
        dc.SetBrush(wxBrush(cursorDigit & (1 << r) ? kLit : style->middleOf(CellStyle::Plain)));
        dc.DrawEllipse(L - 3 * s / 4, top + s / 4, s / 2, s / 2);
        const wxString& w = words[size_t(r)];
        for (size_t k = 0; k < w.length(); ++k) {
            const int x = L + int(k) * s;
            dc.DrawBitmap(layout.cellPicture(CellStyle::Plain), x, top);
            layout.drawLetter(dc, x, top, s + 1, CellStyle::Plain, int(lowerLetter(wchar_t(w[k].GetValue()))), 0);
        }
    }
    for (int k = 0; k < n; ++k) {
        const GridPoint c = cells[size_t(k)];
        const int x = L + k * s;
        const CellStyle st = conflictAt(k) ? CellStyle::Clash : k == cursorK ? CellStyle::Current : CellStyle::Selected;
        dc.DrawBitmap(layout.cellPicture(st), x, V);
        if (grid->holdsLetter(c.x, c.y)) layout.drawLetter(dc, x, V, s + 1, st, grid->cell(c.x, c.y), 0);
        // The digit's bits under the cell, each in its own third of it.
        const int digit = digitAt(e.answer, k);
        const int d = std::max(2, s / 4);
        dc.SetPen(wxPen(style->gridLine));
        for (int r = 0; r < 3; ++r) {
            if (!(digit & (1 << r))) continue;
            dc.SetBrush(wxBrush(k == cursorK ? kLit : style->letterColour(CellStyle::Selected)));
            dc.DrawEllipse(markerCentre(x, V, r).x - d / 2, markerCentre(x, V, r).y - d / 2, d, d);
        }
    }
}

void K3Net::addShownPieces(ShownPieces& pieces) {
    // The view of the selected word above and on its letter row.
    const int i = selectedEntry();
    wxRect view;
    if (i >= 0) {
        const int s = layout.cellSize, m = viewWidth(i);
        const wxPoint o = viewOrigin(m);
        view = wxRect(o.x - s, o.y - 5 * s, s * (m + 1) + s / 2, 8 * s);
    }
    pieces.push_back({view, stateKey()});
}

wxPoint K3Net::markerCentre(int cellX, int rowTop, int r) const {
    const int s = layout.cellSize, slot = s / 3;
    return {cellX + (s - 3 * slot) / 2 + r * slot + slot / 2, rowTop + s + s / 6 + std::max(2, s / 4) / 2};
}

void K3Net::onCellClick(int col, int row, bool right) {
    if (right)
        history->putGridLetter(col, row, '+');
    else
        setCursor(false, col, row);
    refresh();
}

void K3Net::onOtherClick(int x, int y, bool right) {
    const wxRect row = letterRow();
    if (row.IsEmpty() || !row.Contains(x, y)) return;
    const int k = (x - row.x) / layout.cellSize;
    const std::vector<GridPoint> cells = selectedCells();
    if (k < 0 || size_t(k) >= cells.size()) return;
    const GridPoint c = cells[size_t(k)];
    if (right)
        history->putGridLetter(c.x, c.y, '+');
    else
        selectWord(history->across(), history->selStart().x, history->selStart().y, c.x, c.y);
    refresh();
}

void K3Net::printEntry(Entry& entry, int number) {
    const std::array<wxString, 3> w = clueWords(entry.text);
    wxString digits;
    for (size_t k = 0; k < entry.answer.length(); ++k) {
        if (k) digits += ' ';
        digits += wxString::Format("%d", digitAt(entry.answer, int(k)));
    }
    const wxString text = wxString::Format("%d. ", number) + w[0] + ", " + w[1] + ", " + w[2] + L" \u2014 " + digits;
    const int c = std::max(4, layout.cellSize);
    const wxFont font = paperTextFont();
    wxSize ext;
    {
        wxBitmap probe(1, 1, 24);
        wxMemoryDC dc(probe);
        dc.SetFont(font);
        ext = dc.GetTextExtent(text);
    }
    printPictures.push_back(PrintPicture::drawn(ext.x + c / 2, ext.y + c / 4, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, x + c / 4, y + c / 8);
    }));
}

void K3Net::drawForPrint(int width, int height, int) { printGridAndLines(width, height); }
