/*
 * Draws and handles a page on which every grid word has three clue words and a digit per letter,
 * the digit's bits telling which clue words contain that letter. The selection held by the history
 * drives everything: its start cell gives the entry, and walking on from there gives the cells.
 * The drawing, the clash test and the click handling each derive these afresh, so no copy of the
 * selection is kept here. The view beside the grid is placed by a chain of geometry helpers that
 * drawing and hit testing share, so what is clicked matches what is drawn.
 */
#include "puzzles/K3Net.h"

#include "engine/PageStyle.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// Lower case of a Russian letter, whatever the locale.
wchar_t lowerLetter(wchar_t c) {
    // The capitals U+0410 to U+042F lie 0x20 below their small letters, but U+0401 lies outside
    // that block and needs its own case. Other characters pass unchanged, so small letters can be
    // compared directly.
    if (c >= 0x410 && c <= 0x42F) return wchar_t(c + 0x20);
    if (c == 0x401) return 0x451;
    return c;
}

}  // namespace

// Returns null when the page data did not load; otherwise the caller takes ownership. The margin
// is measured over all entries, because the view's room must not depend on which word is selected.
// Answers count too, having one digit per letter: with a longest of 8, ten cells are kept.
tumNet* K3Net::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<K3Net> page(new K3Net(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    int longest = 0;
    for (const Entry& e : page->entries.items) longest = std::max(longest, int(e.answer.length()));
    for (const Entry& e : page->entries.items)
        for (const wxString& w : clueWords(e.text)) longest = std::max(longest, int(w.length()));
    // Room right of the grid for the view: the markers' column and the
    // longest word, with a margin.
    page->layout.marginRight = longest + 2;
    return page.release();
}

K3Net::K3Net(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

// Splits at the first two hyphens only, so "a-b-c-d" gives "a", "b" and "c-d". The limit on k also
// keeps the index inside the array. With fewer hyphens the remaining words stay empty.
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

// A position outside the answer, or a character other than 0 to 7, reads as 0, that is, a letter
// found in none of the clue words.
int K3Net::digitAt(const wxString& answer, int position) {
    if (position < 0 || size_t(position) >= answer.length()) return 0;
    const wxUniChar c = answer[size_t(position)];
    return c >= '0' && c <= '7' ? int(c.GetValue() - '0') : 0;
}

// Builds the digit a letter would have: bit r is set when word r contains it, in either case. For
// "кот", "рак", "сок" the letter "о" is in the first and third, so 1 + 4 = 5, while "к" is in all
// three and gives 7.
int K3Net::letterCode(const std::array<wxString, 3>& words, wchar_t letter) {
    const wchar_t l = lowerLetter(letter);
    int code = 0;
    for (int r = 0; r < 3; ++r)
        for (wxUniChar c : words[size_t(r)])
            if (lowerLetter(wchar_t(c.GetValue())) == l) {
                // One occurrence settles the bit, so repeated letters in a word change nothing.
                code |= 1 << r;
                break;
            }
    return code;
}

// Goes by the start of the selection, not by the cursor, so the entry stays the same while the
// cursor moves within the word. The result is -1 when the start is no letter cell or no entry
// starts there in the current direction.
int K3Net::selectedEntry() const {
    const GridPoint start = history->selStart();
    if (!grid->isLetterCell(start.x, start.y)) return -1;
    return rules::entryStartingAt(entries, history->across(), start);
}

// Walks right or down from the selection's start to the first cell that is not a letter cell; the
// list is empty if the start itself is not one.
std::vector<GridPoint> K3Net::selectedCells() const {
    std::vector<GridPoint> out;
    const GridPoint start = history->selStart();
    const int dx = history->across() ? 1 : 0, dy = history->across() ? 0 : 1;
    for (int x = start.x, y = start.y; grid->isLetterCell(x, y); x += dx, y += dy) out.push_back({x, y});
    return out;
}

// Compares the code of the letter in the k-th cell with the printed digit. No clash means only
// that the letter fits the digit, not that it is the right one. Empty cells, positions outside the
// word and a selection without an entry never clash.
bool K3Net::conflictAt(int k) const {
    const int i = selectedEntry();
    const std::vector<GridPoint> cells = selectedCells();
    if (i < 0 || k < 0 || size_t(k) >= cells.size()) return false;
    const GridPoint c = cells[size_t(k)];
    if (!grid->holdsLetter(c.x, c.y)) return false;
    const Entry& e = entries.items[size_t(i)];
    return letterCode(clueWords(e.text), tum::cp1251::letterChar(grid->cell(c.x, c.y))) != digitAt(e.answer, k);
}

// Width in cells: the longer of the grid word and its longest clue word, since both start at the
// same left edge.
int K3Net::viewWidth(int entry) const {
    int n = int(selectedCells().size());
    if (entries.valid(entry))
        for (const wxString& w : clueWords(entries.items[size_t(entry)].text)) n = std::max(n, int(w.length()));
    return n;
}

wxRect K3Net::viewRect(int n) const {
    const int s = layout.cellSize;
    // Beside the grid, a quarter cell right of its frame in the room kept
    // for the longest word (it grows to the right with the word, its left
    // edge stays), centred on the grid's rows, the whole of it on the
    // canvas: three clue words, a gap, the letter row and the three rows
    // of marks under it.
    const int width = n * s + s + s / 2, height = 7 * s;
    const wxRect frame = layout.geometry().frame();
    // The gap shrinks when the kept room is tight. At the longest word, the view takes one and a
    // half cells more than the word and the margin two, so half a cell is spare and half of that
    // is the quarter-cell gap.
    const int left = frame.GetRight() + 1 + std::min(s / 4, std::max(0, layout.marginRight * s - width) / 2);
    int top = frame.y + (frame.height - height) / 2;
    // The view is lifted if it would pass the canvas's bottom, and the last line then stops it at
    // 0, so on a canvas too low for it the bottom is cut, not the top.
    if (layout.clientHeight > 0) top = std::min(top, layout.clientHeight - height);
    return wxRect(left, std::max(0, top), width, height);
}

// The top left corner of the letter row, from which the other parts are measured. The extra s to
// the left is the markers' column. With 40-pixel cells the row starts 180 pixels below the view's
// top.
wxPoint K3Net::viewOrigin(int n) const {
    const int s = layout.cellSize;
    const wxRect view = viewRect(n);
    return {view.x + s, view.y + s / 2 + 3 * s + s / 2 + s / 2};
}

// Clue words are stacked upwards from the letter row, a cell and a quarter apart. With 40-pixel
// cells and the row at 180, they start at 20, 70 and 120, which leaves 20 pixels between the last
// word and the row.
int K3Net::wordTop(int rowTop, int r) const {
    const int s = layout.cellSize;
    return rowTop - s / 2 - (3 - r) * (s + s / 4) + s / 4;
}

// At 40-pixel cells this is 14, so three rows of marks end 47 pixels below the letter row, within
// the 60 the view has left there.
int K3Net::markPitch() const { return std::max(6, layout.cellSize * 7 / 20); }

wxPoint K3Net::markerCentre(int cellX, int rowTop, int r) const {
    const int s = layout.cellSize, pitch = markPitch();
    return {cellX + s / 2, rowTop + s + s / 8 + r * pitch + pitch / 2};
}

wxPoint K3Net::wordMarkerCentre(int r) const {
    const int i = selectedEntry();
    if (i < 0) return wxPoint(-1, -1);
    const int s = layout.cellSize;
    const wxPoint o = viewOrigin(viewWidth(i));
    return {o.x - s / 2, wordTop(o.y, r) + s / 2};
}

// Only as wide as the grid word, even where a clue word is longer. The rectangle is empty without
// an entry or a usable cell size, which onOtherClick relies on before dividing by that size.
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
    // Taken from the printed digit, not from the typed letter, so the markers light up on an empty
    // cell as well. With the cursor outside the word it is 0 and none is lit.
    const int cursorDigit = cursorK >= 0 ? digitAt(e.answer, cursorK) : 0;

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->shadow));
    dc.DrawRectangle(viewRect(m));
    // The clue words, each after its number in a marker that lights up
    // when the cursor's letter occurs in the word.
    const int marker = std::max(6, s / 2);
    const wxFont numberFont = style->letterFont(std::max(1, marker * 3 / 5));
    for (int r = 0; r < 3; ++r) {
        // Each number in the marker's font: the letters of the row before
        // left the cell font in the device context.
        dc.SetFont(numberFont);
        const int top = wordTop(V, r);
        const wxPoint centre = wordMarkerCentre(r);
        const bool lit = cursorDigit & (1 << r);
        dc.SetPen(wxPen(style->gridLine));
        dc.SetBrush(lit ? wxBrush(style->codeLit) : *wxTRANSPARENT_BRUSH);
        dc.DrawEllipse(centre.x - marker / 2, centre.y - marker / 2, marker, marker);
        const wxString number = wxString::Format("%d", r + 1);
        const wxSize ext = dc.GetTextExtent(number);
        dc.SetTextForeground(lit ? style->codeLitText : style->codeDot);
        dc.DrawText(number, centre.x - ext.x / 2, centre.y - ext.y / 2);
        const wxString& w = words[size_t(r)];
        for (size_t k = 0; k < w.length(); ++k) {
            const int x = L + int(k) * s;
            dc.DrawBitmap(layout.cellPicture(CellStyle::Plain), x, top);
            layout.drawLetter(dc, x, top, s + 1, CellStyle::Plain, int(lowerLetter(wchar_t(w[k].GetValue()))), 0);
        }
    }
    // The marks' rows under the letters carry the same numbers at their left.
    const int pitch = markPitch(), d = pitch * 3 / 4;
    dc.SetFont(style->letterFont(std::max(1, pitch * 3 / 4)));
    dc.SetTextForeground(style->codeDot);
    for (int r = 0; r < 3; ++r) {
        const wxString number = wxString::Format("%d", r + 1);
        const wxSize ext = dc.GetTextExtent(number);
        const wxPoint c = markerCentre(L, V, r);
        dc.DrawText(number, L - s / 2 - ext.x / 2, c.y - ext.y / 2);
    }
    for (int k = 0; k < n; ++k) {
        const GridPoint c = cells[size_t(k)];
        const int x = L + k * s;
        // A clash takes precedence over the cursor, so a wrong letter stays marked while the
        // cursor is on it.
        const CellStyle st = conflictAt(k) ? CellStyle::Clash : k == cursorK ? CellStyle::Current : CellStyle::Selected;
        dc.DrawBitmap(layout.cellPicture(st), x, V);
        if (grid->holdsLetter(c.x, c.y)) layout.drawLetter(dc, x, V, s + 1, st, grid->cell(c.x, c.y), 0);
        // The digit's bits under the cell, one row per clue word: a dot
        // where the letter occurs in the word, an empty ring where not.
        const int digit = digitAt(e.answer, k);
        for (int r = 0; r < 3; ++r) {
            const wxPoint centre = markerCentre(x, V, r);
            const bool set = digit & (1 << r);
            dc.SetPen(wxPen(set ? style->codeDot : style->gridLine, std::max(1, d / 8)));
            dc.SetBrush(set ? wxBrush(k == cursorK ? style->codeLit : style->codeDot) : *wxTRANSPARENT_BRUSH);
            dc.DrawEllipse(centre.x - d / 2, centre.y - d / 2, d, d);
        }
    }
}

wxRect K3Net::viewArea() const {
    const int i = selectedEntry();
    return i >= 0 && layout.cellSize >= 1 ? viewRect(viewWidth(i)) : wxRect();
}

void K3Net::addShownPieces(ShownPieces& pieces) {
    // The view of the selected word above, on and under its letter row.
    pieces.push_back({viewArea(), stateKey()});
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
    // A left click keeps the word's start and direction and moves just the cursor.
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
        // A text extent can only be measured on a device context, so a one-pixel bitmap serves for
        // it.
        wxBitmap probe(1, 1, 24);
        wxMemoryDC dc(probe);
        dc.SetFont(font);
        ext = dc.GetTextExtent(text);
    }
    // The lambda captures by value because it may run after this call has returned, when the local
    // font and text are gone.
    printPictures.push_back(PrintPicture::drawn(ext.x + c / 2, ext.y + c / 4, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, x + c / 4, y + c / 8);
    }));
}

void K3Net::drawForPrint(int width, int height, int) { printGridAndLines(width, height); }
