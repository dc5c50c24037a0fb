/*
 * Runs a crossword in which the letters of each clue become the current word's strip, and that
 * strip is rearranged by swaps. Loading turns clue texts into answers and clears the grid down to
 * the given words. After that, letter changes and placements go through the history object, and
 * rebuildGrid derives the cells from the entries again. Strip positions count gaps while grid
 * offsets do not, so stripAt and offsetAt translate between them. Typing and dropping a letter
 * both take a placed word out before its letters change, which keeps grid and strip from
 * disagreeing.
 */
#include "puzzles/ANNet.h"

#include "engine/HtmlPictures.h"
#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"
#include "puzzles/LetterSwap.h"
#include "puzzles/WordCells.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>

// Returns null when the page data did not load, and the unique_ptr then frees the half-built page.
// On success the caller takes over the raw pointer.
tumNet* ANNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<ANNet> page(new ANNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->entries.editPlacedAnswers = 1;
    page->layout.marginTop = 2;  // room for the strip
    for (Entry& e : page->entries.items) {
        e.answer = lettersOfClue(e.text);
        e.placed = 0;
        // The strip stands centred over the grid's cells (a word is never
        // longer than the grid, so its cells are the grid's).
        page->layout.stripLength = std::max(page->layout.stripLength, int(e.answer.length()));
    }
    rules::placeEntriesByNumber(page->entries, *page->grid);
    // Every letter of the grid is the player's to place, but the given
    // words: their letters are given letters from the start.
    tumCro& g = *page->grid;
    // Bytes above 128 are the letters in the grid's code page, and '+' is an empty letter cell.
    // Lower bytes, such as cells that take no letter, stay as they are.
    for (uint8_t& b : g.initialCells)
        if (b > 128) b = '+';
    for (Entry& e : page->entries.items) e.placed = e.fixed ? 1 : 0;
    // Has to run before the next loop, which copies the given letters out of the grid into
    // initialCells. It also wipes the letters that came with the page.
    page->rebuildGrid();
    for (const Entry& e : page->entries.items)
        if (e.fixed)
            forEachWordCell(g, e, [&g](int x, int y, wchar_t) { g.initialCells[size_t(g.index(x, y))] = g.cell(x, y); });
    // Given words stay in the grid without this flag, because rebuildGrid tests fixed as well as
    // placed.
    for (Entry& e : page->entries.items) e.placed = 0;
    return page.release();
}

ANNet::ANNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

// Takes what follows the first space, so "7. КОТ + ЛЕТ" becomes "котлет". A text without a space
// gives an empty answer, and the methods that work on the strip then do nothing.
wxString ANNet::lettersOfClue(const wxString& text) {
    const size_t space = text.find(' ');
    if (space == wxString::npos) return wxString();
    wxString letters = text.Mid(space + 1);
    // Removed together with its two spaces, which would otherwise stay behind as gaps in the
    // strip.
    letters.Replace(" + ", "");
    for (wxString::iterator it = letters.begin(); it != letters.end(); ++it) {
        const wchar_t c = wchar_t((*it).GetValue());
        // The capitals А to Я lie 32 code points below their small letters, for example К 0x041A
        // and к 0x043A. Ё lies outside that run and needs its own case.
        if (c >= 0x0410 && c <= 0x042F)
            *it = wchar_t(c + 32);
        else if (c == 0x0401)
            *it = wchar_t(0x0451);  // Ё to ё
    }
    return letters;
}

// Counts the characters that are not spaces. In "кот лет" offset 3 is the second "л" group's first
// letter, at position 4, because the gap at position 3 is passed over. An offset past the last
// letter gives -1.
int ANNet::stripAt(const wxString& strip, int offset) {
    int k = 0;
    for (size_t p = 0; p < strip.length(); ++p) {
        if (strip[p] == ' ') continue;
        if (k++ == offset) return int(p);
    }
    return -1;
}

// The inverse of stripAt: in "кот лет" position 4 gives offset 3, while position 3, the gap, gives
// -1. The range is tested before the character is read.
int ANNet::offsetAt(const wxString& strip, int position) {
    if (position < 0 || size_t(position) >= strip.length() || strip[size_t(position)] == ' ') return -1;
    int k = 0;
    for (int p = 0; p < position; ++p)
        if (strip[size_t(p)] != ' ') ++k;
    return k;
}

// Gaps keep their place as 0 instead of being dropped, so an index into the result is also a strip
// position and can be compared with stripIndex and dragFrom.
std::vector<wchar_t> ANNet::stripLetters(const wxString& strip) {
    std::vector<wchar_t> letters;
    letters.reserve(strip.length());
    for (wxUniChar c : strip) letters.push_back(c == ' ' || c == '+' ? 0 : wchar_t(c.GetValue()));
    return letters;
}

// ---- the grid -------------------------------------------------------------------

void ANNet::rebuildGrid() {
    // The wanted cells are worked out in a copy, from the entries alone. A letter shared with a
    // crossing word therefore survives when one of the two is taken out, since the other word
    // writes it again.
    tumCro& g = *grid;
    std::vector<uint8_t> cells = g.cells;
    for (uint8_t& b : cells)
        if (b > 128) b = '+';
    for (const Entry& e : entries.items)
        if (e.placed || e.fixed)
            forEachWordCell(g, e, [&](int x, int y, wchar_t c) {
                cells[size_t(g.index(x, y))] = tum::cp1251::gridByte(c);
            });
    // Only the cells that changed, so that the grid picture redraws only them.
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            if (g.cell(x, y) != cells[size_t(g.index(x, y))]) g.setCell(x, y, cells[size_t(g.index(x, y))]);
}

// An empty cell '+' accepts any letter, and another cell must already hold the same letter. The
// count catches a word for which fewer cells were visited than it has letters, even if those
// visited all agree.
bool ANNet::fits(const Entry& e) const {
    bool agree = true;
    const int cells = forEachWordCell(*grid, e, [&](int x, int y, wchar_t c) {
        const uint8_t b = grid->cell(x, y);
        if (b != '+' && b != tum::cp1251::gridByte(c)) agree = false;
    });
    return agree && cells == wordLetterCount(e);
}

// The current entry is followed first, then the grid is brought in line with the entries as the
// history now has them.
void ANNet::syncFromHistory() {
    followCurrentEntry();
    rebuildGrid();
}

// ---- selection ------------------------------------------------------------------------

void ANNet::onEntrySelected(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
    // The cursor stays where it is when it is on the word (a click on one
    // of its cells made it current), else it goes to the word's start.
    const GridPoint c = history->cursor();
    // One of the two terms is zero, so this is the distance along the word. For an across word
    // starting at (2,3) with the cursor at (5,3) it is 3.
    const int offset = (c.x - e.x) * dx + (c.y - e.y) * dy;
    const bool onWord = (e.across ? c.y == e.y : c.x == e.x) && offset >= 0 && stripAt(e.answer, offset) >= 0;
    const int k = onWord ? offset : 0;
    // An empty answer has no position for offset 0, and the -1 is raised to 0 so that stripIndex
    // never starts out negative here.
    stripIndex = std::max(0, stripAt(e.answer, k));
    selectWord(e.across != 0, e.x, e.y, e.x + k * dx, e.y + k * dy);
}

Entry* ANNet::workedEntry() {
    Entry* e = entries.currentEntry();
    return e && !e->fixed ? e : nullptr;
}

// A position on a gap or outside the strip changes nothing. Otherwise stripIndex and the grid
// cursor move together, the cursor by the offset without gaps.
void ANNet::selectStripLetter(int position) {
    const Entry* e = entries.currentEntry();
    const int k = e ? offsetAt(e->answer, position) : -1;
    if (k < 0) return;
    stripIndex = position;
    const int dx = e->across ? 1 : 0, dy = e->across ? 0 : 1;
    selectWord(e->across != 0, e->x, e->y, e->x + k * dx, e->y + k * dy);
}

// Selection start and cursor are read after setCursor, since the click may have changed them.
void ANNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    const GridPoint s = history->selStart(), c = history->cursor();
    const wxString strip = stripText();
    if (s.x == -1 || strip.empty()) return;
    // Along a word one coordinate stays the same, so the difference of the sums is the offset in
    // either direction: start (2,3) and cursor (2,6) give 8 - 5 = 3.
    const int at = stripAt(strip, (c.x + c.y) - (s.x + s.y));
    if (at >= 0) stripIndex = at;
    refresh();
}

void ANNet::moveCursor(int dx, int dy) {
    const wxString strip = stripText();
    if (strip.empty()) {
        tumNet::moveCursor(dx, dy);  // no word: the cursor walks the grid
        return;
    }
    // The strip has one dimension, so left and up both go back one letter, and right and down both
    // go forward.
    const int step = dx + dy > 0 ? 1 : dx + dy < 0 ? -1 : 0;
    if (step == 0) return;
    // Passes over gaps to the next letter. At either end the loop finds nothing and the selection
    // stays where it is.
    for (int p = stripIndex + step; p >= 0 && p < int(strip.length()); p += step)
        if (strip[size_t(p)] != ' ') {
            selectStripLetter(p);
            break;
        }
    refresh();
}

// ---- letters ----------------------------------------------------------------------------

void ANNet::takeOut() {
    const Entry* e = entries.currentEntry();
    if (!e || !e->placed || e->fixed) return;
    history->unplaceEntry();
    rebuildGrid();
}

// Typing the letter that already stands at the cursor only moves on. Otherwise the letter is
// fetched from elsewhere in the strip: with "тко" and the cursor on "т", typing "к" uses the one
// at position 1. If there is none to fetch, strip and cursor stay unchanged.
void ANNet::typeLetter(wchar_t ch) {
    const wxString strip = stripText();
    if (strip.empty()) return;
    const std::vector<wchar_t> letters = stripLetters(strip);
    // The strip is not empty here, so the upper bound is at least 0, as clamp requires. A
    // stripIndex left over from a longer word is pulled back to the last position.
    const int at = std::clamp(stripIndex, 0, int(letters.size()) - 1);
    if (letters[size_t(at)] != ch) {
        // A given word's letters never move.
        const int from = workedEntry() ? letterswap::sourceOf(letters, at, ch, letterswap::Before::First) : -1;
        if (from < 0) return;
        // A placed word leaves the grid first, so the grid never holds a
        // word whose letters changed.
        takeOut();
        letterswap::recordSwap(*history, letters, from, at,
                               [this](int place, wchar_t letter) { return history->setEntryAnswerLetter(place, letter); });
    }
    moveCursor(1, 0);
    rebuildGrid();
    refresh();
}

// Toggles the current word. A word that does not fit is left out of the grid, and drawPage shows
// the clashing cells in red.
void ANNet::onEnter() {
    Entry* e = entries.currentEntry();
    if (!e || stripText().empty()) return;
    if (e->placed || e->fixed)
        history->unplaceEntry();  // a given word stays
    else if (fits(*e))
        history->placeEntry(e->across != 0, e->x, e->y);
    rebuildGrid();
    refresh();
}

// One cell wide and directly left of the strip. Without a strip the rectangle is empty and
// contains no point, so no click can reach onEnter through it.
wxRect ANNet::buttonArea() {
    const wxString strip = stripText();
    if (strip.empty()) return wxRect();
    const wxPoint o = layout.stripOrigin(strip);
    const int s = layout.cellSize;
    return wxRect(o.x - s, o.y, s, s);
}

void ANNet::onOtherClick(int x, int y, bool) {
    if (buttonArea().Contains(x, y)) onEnter();
}

void ANNet::onStripClick(int index, bool right) {
    const Entry* e = entries.currentEntry();
    if (!e) return;
    const wxString strip = stripText();
    if (index < 0 || size_t(index) >= strip.length() || strip[size_t(index)] == ' ') return;
    selectStripLetter(index);
    // A right click only selects. A given word can be selected too, but its letters cannot be
    // dragged.
    if (!right && !e->fixed) {
        const wxPoint o = layout.stripOrigin(strip);
        const int s = layout.cellSize;
        // Only the index of the clicked cell is known here, so the drag starts from the middle of
        // that cell: with 40 pixel cells, index 2 starts 100 pixels into the strip.
        beginDrag(o.x + index * s + s / 2, o.y + s / 2);
    }
    refresh();
}

// ---- dragging ----------------------------------------------------------------------------

wxRect ANNet::dragArea() {
    const wxString strip = stripText();
    if (strip.empty()) return wxRect();
    const int s = layout.cellSize;
    return wxRect(layout.stripOrigin(strip), wxSize(s * int(strip.length()), s));
}

int ANNet::pieceAt(int x, int y) {
    const wxRect area = dragArea();
    // The test of the cell size also guards the division below. With 40 pixel cells, a point 95
    // pixels into the strip is position 2.
    if (!area.Contains(x, y) || layout.cellSize < 1) return -1;
    const wxString strip = stripText();
    const int k = (x - area.x) / layout.cellSize;
    if (k < 0 || size_t(k) >= strip.length()) return -1;
    // A gap holds no letter to swap with.
    return strip[size_t(k)] == '+' || strip[size_t(k)] == ' ' ? -1 : k;
}

wxPoint ANNet::piecePosition(int piece, bool relative) {
    const wxPoint origin = relative ? wxPoint(0, 0) : dragArea().GetTopLeft();
    // A piece of -1 is treated as the first one, so no position left of the strip is returned.
    return origin + wxPoint(std::max(0, piece) * layout.cellSize, 0);
}

void ANNet::onMouseMove(int x, int y) {
    if (!followDrag(x, y)) return;
    // The word leaves the grid as soon as one of its letters is over another.
    if (dragTo != dragFrom) takeOut();
    refresh();
}

void ANNet::onMouseUp(int x, int y) {
    if (!endDrag(x, y)) return;
    rebuildGrid();
    refresh();
}

void ANNet::dropPiece() {
    if (!workedEntry()) return;
    // Copied before takeOut, so that the swap and the selection use the target from the moment of
    // the drop.
    const int to = dragTo;
    takeOut();
    // The strip is read after the word has left the grid. The selection follows the dragged letter
    // only when a swap was recorded.
    if (letterswap::recordSwap(*history, stripLetters(stripText()), dragFrom, to,
                               [this](int place, wchar_t letter) { return history->setEntryAnswerLetter(place, letter); }))
        selectStripLetter(to);
}

// ---- drawing ---------------------------------------------------------------------------------

void ANNet::drawDrag(wxDC& dc) {
    const wxString strip = stripText();
    const int n = int(strip.length());
    if (dragFrom < 0 || dragFrom >= n) return;
    const int s = layout.cellSize;
    const wxPoint from = piecePosition(dragFrom, false);
    dc.DrawBitmap(layout.cellPicture(CellStyle::Current), from);
    // Previews the swap: the letter under the pointer's target appears in the cell the drag came
    // from. The dragged letter is drawn last, to lie above both cells.
    if (dragTo >= 0 && dragTo < n && dragTo != dragFrom) {
        dc.DrawBitmap(layout.cellPicture(CellStyle::Current), piecePosition(dragTo, false));
        layout.drawLetter(dc, from.x, from.y, s, CellStyle::Current, int(strip[size_t(dragTo)].GetValue()), 0);
    }
    const int x = dragX - grabX, y = dragY - grabY;
    dc.DrawBitmap(layout.cellPicture(CellStyle::Current), x, y);
    layout.drawLetter(dc, x, y, s, CellStyle::Current, int(strip[size_t(dragFrom)].GetValue()), 0);
}

void ANNet::drawPage(wxDC& dc) {
    const wxString strip = stripText();
    const Entry* e = entries.currentEntry();
    if (strip.empty() || !e) return;
    const int s = layout.cellSize;
    const wxPoint o = layout.stripOrigin(strip);

    // The button: a red cross takes the word out, a green arrow puts it in.
    const int b = s / 2;
    // Centres the half-cell button in buttonArea. With 40 pixel cells it is 20 wide and starts 30
    // left of the strip and 10 below its top.
    const int bx = o.x - 3 * b / 2, by = o.y + (s - b) / 2;
    const int pen = std::max(2, s / 12);
    if (e->placed || e->fixed) {
        dc.SetPen(wxPen(style->takeOut, pen));
        dc.DrawLine(bx, by, bx + b, by + b);
        dc.DrawLine(bx + b, by, bx, by + b);
    } else {
        const wxColour& green = style->buttonFill;
        dc.SetPen(wxPen(green, pen));
        dc.DrawLine(bx + b / 2, by, bx + b / 2, by + b * 2 / 3);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(green));
        const wxPoint head[] = {{bx, by + b / 2}, {bx + b, by + b / 2}, {bx + b / 2, by + b}};
        dc.DrawPolygon(3, head);
    }

    // The word as it would go in: clashing cells red, the cursor cell marked.
    if (!e->placed && !e->fixed) {
        // Draws on the page only and leaves the grid cells alone. The clash test is the one fits
        // uses, so a red cell explains why Enter does not place the word.
        forEachWordCell(*grid, *e, [&](int x, int y, wchar_t c) {
            const uint8_t want = tum::cp1251::gridByte(c);
            const uint8_t have = grid->cell(x, y);
            const wxPoint p = layout.cellPixel(x, y);
            const bool clash = have != '+' && have != want;
            if (clash)
                dc.DrawBitmap(layout.cellPicture(CellStyle::Clash), p);
            else if (x == history->cursor().x && y == history->cursor().y)
                dc.DrawBitmap(layout.cellPicture(CellStyle::Current), p);
            if (traits().showNumbers) layout.drawNumber(dc, p.x, p.y, grid->number(x, y));
            // Letters that agree in the colour of the selection, a clash
            // white on red.
            layout.drawLetter(dc, p.x, p.y, s + 1, clash ? CellStyle::Clash : CellStyle::Selected, want, 0);
        });
    }
    if (dragging()) drawDrag(dc);
}

void ANNet::addShownPieces(ShownPieces& pieces) {
    const wxString strip = stripText();
    const Entry* e = entries.currentEntry();
    const int s = layout.cellSize;
    // The button left of the strip.
    wxRect button;
    if (!strip.empty() && e) {
        const wxPoint o = layout.stripOrigin(strip);
        const int b = s / 2;
        // The same position as in drawPage, widened by the pen so that line ends are covered: 40
        // pixel cells give 21 by 21, grown by 3 on each side.
        button = wxRect(o.x - 3 * b / 2, o.y + (s - b) / 2, b + 1, b + 1).Inflate(std::max(2, s / 12));
    }
    pieces.push_back({button, e ? wxString::Format("%d", e->placed || e->fixed) : wxString()});
    // The cells of the word as it would go in.
    std::vector<wxString> keys(grid->cells.size());
    if (!strip.empty() && e && !e->placed && !e->fixed)
        forEachWordCell(*grid, *e, [&](int x, int y, wchar_t c) {
            // The key names the letter and whether the cursor is there, so either change alters
            // it. Cells off the word keep an empty key.
            keys[size_t(grid->index(x, y))] = wxString::Format("%d %d", int(c), x == history->cursor().x && y == history->cursor().y);
        });
    addCellPieces(pieces, keys);
    addDragPieces(pieces, wxSize(s + 1, s + 1));
}

// Spells out the clue text after its first dot, not the answer, so the list keeps the original
// order of letters while the strip is rearranged.
wxString ANNet::entryHtml(const Entry& e, int number) {
    wxString html = "<b>" + wxString::Format("%d.", number) + "</b>";
    const size_t dot = e.text.find('.');
    if (dot != wxString::npos)
        for (size_t i = dot + 1; i < e.text.length(); ++i) html += " " + escapeHtml(wxString(e.text[i]));
    return html + "<br />";
}

void ANNet::drawForPrint(int width, int height, int) { printCrossword(width, height); }
