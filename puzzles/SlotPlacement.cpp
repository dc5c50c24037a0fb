/*
 * Measures runs of letter cells, compares words with them and turns the result into preview cells,
 * which are either painted or turned into repaint keys. slotPreview decides what a cell looks
 * like, and drawSlotPreview and addPreviewPieces both take its list, so the picture and the keys
 * that trigger its repaint stay in step. Nothing here writes to the grid; the two page helpers at
 * the end change the page's selection and tab. LengthTabs does plain arithmetic on word lengths
 * and knows nothing of the page.
 */
#include "puzzles/SlotPlacement.h"

#include "engine/GridLayout.h"
#include "engine/tumNet.h"
#include "platform/Cp1251.h"

#include <wx/dc.h>

#include <algorithm>

namespace slots {

// Counts from the start cell itself, not from the beginning of the word: in a run of five letter
// cells, a start on the third gives 3.
int slotLength(const CroFile& grid, GridPoint start, bool across) {
    int n = 0;
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    // A letter cell is inside the grid, so the walk ends at the edge.
    for (int x = start.x, y = start.y; grid.isLetterCell(x, y); x += dx, y += dy) ++n;
    return n;
}

Slot slotAt(const CroFile& grid, GridPoint start, bool across) {
    Slot s;
    s.start = start;
    s.across = across;
    s.length = slotLength(grid, start, across);
    return s;
}

namespace {
// A block and a void cell read the same: "no letter here".
uint8_t blank(uint8_t b) { return b == ' ' ? uint8_t('-') : b; }
}  // namespace

bool cellAgrees(uint8_t cell, wchar_t ch) {
    if (cell == '+' || ch == '+') return true;
    // gridByte turns the word's character into the grid's own code, so both sides are compared as
    // bytes.
    return blank(cell) == blank(tum::cp1251::gridByte(ch));
}

bool wordFits(const CroFile& grid, const Slot& slot, const wxString& word) {
    if (int(word.length()) > slot.length) return false;
    for (size_t k = 0; k < word.length(); ++k) {
        const GridPoint p = slot.cell(int(k));
        if (!cellAgrees(grid.cell(p.x, p.y), wchar_t(word[k].GetValue()))) return false;
    }
    return true;
}

std::vector<PreviewCell> slotPreview(const CroFile& grid, const Slot& slot, const wxString& word, bool active,
                                     const PreviewLook& look) {
    std::vector<PreviewCell> out;
    for (int k = 0; k < slot.length; ++k) {
        const GridPoint p = slot.cell(k);
        // Later cells lie further along the same direction, so once one is outside there is no
        // reason to go on.
        if (!grid.inside(p.x, p.y)) break;
        const uint8_t cell = grid.cell(p.x, p.y);
        wchar_t ch = '+';
        if (active && size_t(k) < word.length()) ch = wchar_t(word[size_t(k)].GetValue());
        const uint8_t chByte = ch == '+' ? uint8_t('+') : tum::cp1251::gridByte(ch);
        const bool chLetter = chByte != '+' && chByte != ' ' && chByte != '-';
        const bool cellLetter = grid.holdsLetter(p.x, p.y);
        // An empty cell or a missing word letter cannot clash here; it takes a block or void cell,
        // or two different letters.
        const bool clash = !grid.isLetterCell(p.x, p.y) || (cellLetter && chLetter && chByte != cell);
        PreviewCell c;
        c.cell = p;
        c.style = clash ? CellStyle::Clash : active ? CellStyle::Current : CellStyle::Selected;
        c.letterStyle = c.style;
        // With clashShowsWord set, a clashing letter cell falls to the else branch and shows the
        // word's letter. Blocks take that branch too, as they hold no letter.
        if (cellLetter && !(clash && look.clashShowsWord)) {
            c.letter = tum::cp1251::letterChar(cell);
            if (look.givenLetterStyle && !clash && grid.isGiven(p.x, p.y)) c.letterStyle = CellStyle::Dark;
        } else {
            c.letter = chLetter ? tum::cp1251::letterChar(chByte) : wchar_t('+');
        }
        out.push_back(c);
    }
    return out;
}

void drawSlotPreview(wxDC& dc, const GridLayout& layout, const std::vector<PreviewCell>& cells) {
    const int s = layout.cellSize;
    for (const PreviewCell& c : cells) {
        const wxPoint px = layout.cellPixel(c.cell.x, c.cell.y);
        dc.DrawBitmap(layout.cellPicture(c.style), px.x, px.y);
        if (c.letter != '+') layout.drawLetter(dc, px.x, px.y, s + 1, c.letterStyle, c.letter, 0);
    }
}

void addPreviewPieces(ShownPieces& pieces, const GridLayout& layout, const std::vector<PreviewCell>& cells) {
    const int s = layout.cellSize;
    for (const PreviewCell& c : cells)
        pieces.push_back({wxRect(layout.cellPixel(c.cell.x, c.cell.y), wxSize(s + 1, s + 1)),
                          wxString::Format("%d %d %d", c.style, c.letterStyle, int(c.letter))});
}

// A last below first and a step below 1 are raised, so count() is at least 1 and the divisions and
// the modulo below never meet a zero.
LengthTabs::LengthTabs(int first, int last, int step)
    : first_(first), last_(std::max(first, last)), step_(std::max(1, step)), current_(first) {}

int LengthTabs::wrap(int length) const {
    const int n = count();
    int i = (length - first_) / step_;
    // With tabs 5, 7, 9 a length of 4 divides to 0 and is corrected to -1, which wraps to index 2
    // and gives 9.
    if (length < first_ && (first_ - length) % step_) --i;  // round toward minus infinity
    i %= n;
    if (i < 0) i += n;
    return first_ + i * step_;
}

int LengthTabs::atPanelX(int xInPanel, int panelWidth) const {
    const int tabWidth = std::max(1, panelWidth / count());
    return wrap(first_ + (std::max(0, xInPanel) / tabWidth) * step_);
}

std::vector<wxString> LengthTabs::titles() const {
    std::vector<wxString> out;
    for (int i = 0; i < count(); ++i) out.push_back(wxString::Format("%d", first_ + i * step_));
    return out;
}

void pointAtSlot(tumNet& page, int col, int row, int length) {
    page.setCursor(true, col, row);
    const CroFile& grid = *page.grid;
    if (length <= 0 || !grid.isLetterCell(col, row)) return;
    const tumDo& h = *page.history;
    if (slotLength(grid, h.selStart(), h.across()) == length) return;
    const bool other = !h.across();
    // The cursor has already moved, so the selected slot was measured first; the crossing one
    // replaces it just when its length is the one asked for.
    const wxPoint start = page.wordStartAt(other, col, row);
    if (start.x != -1 && slotLength(grid, GridPoint{start.x, start.y}, other) == length)
        page.selectWord(other, start.x, start.y, col, row);
}

void changeLengthTab(tumNet& page, LengthTabs& tabs, int length) {
    page.selectWord(page.history->across(), -1, -1, -1, -1);
    page.history->selectEntry(-1);
    page.firstShownEntry = 0;
    tabs.set(length);
    page.refresh();
}

}  // namespace slots
