/*
 * Turns the blank cells of a filled grid into clues, each showing in shuffled order the letters
 * that touch it, and draws them as the player fills the grid back in. Loading collects the clue
 * letters from the solution first and hides the solution afterwards. From then on the same
 * neighbour scan reads the letters now in the grid, and comparing the two texts decides the
 * colours. Clue pictures are cached with the neighbour text they were drawn for, so edits need no
 * explicit invalidation. A double-size view of the nine cells around the cursor is drawn right of
 * the grid.
 */
#include "puzzles/SMNet.h"

#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

namespace {

// The clue order is drawn anew each time a page is built.
std::mt19937& shuffler() {
    // Seeded once, on the first call; later pages continue the same sequence.
    static std::mt19937 generator(unsigned(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

tumNet* SMNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<SMNet> page(new SMNet(history, pageData, canvas, traits));
    // A page that failed to load is destroyed here, before buildClues touches its grid. On success
    // the caller takes ownership.
    if (!page->loaded()) return nullptr;
    page->buildClues();
    return page.release();
}

SMNet::SMNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
    layout.marginRight = 8;  // room for the magnified view, half a cell either side
}

// Up to eight letters, row by row from the top left. At the grid's edge this asks about
// coordinates such as -1, so holdsLetter has to accept them. The result follows the grid's present
// contents: solution letters during buildClues, entered and given letters later.
wxString SMNet::neighbourText(int x, int y) const {
    wxString out;
    for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (nx == x && ny == y) continue;
            if (grid->holdsLetter(nx, ny)) out += tum::cp1251::letterChar(grid->cell(nx, ny));
        }
    return out;
}

void SMNet::buildClues() {
    tumCro& g = *grid;
    clues.clear();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const uint8_t b = g.cell(x, y);
            if (b != ' ' && b != '-') continue;
            // Both blank codes become a space, so a clue cell has one code from here on.
            g.setCell(x, y, ' ');
            Clue clue;
            clue.x = x;
            clue.y = y;
            wxString letters = neighbourText(x, y);
            // Each pass moves one random letter to the end, so repeated letters keep their count.
            // Appending before erasing keeps the index valid, and a clue without neighbours skips
            // the loop and its modulo by zero.
            for (size_t n = letters.length(); n > 0; --n) {
                const size_t at = size_t(shuffler()() % letters.length());
                letters += letters[at];
                letters.erase(at, 1);
            }
            clue.letters = letters;
            clues.push_back(std::move(clue));
        }
    // The solution is hidden; letters given by the entries stay, written
    // into their word's cells only (no cell beside a given word is lost).
    for (size_t i = 0; i < g.cells.size(); ++i)
        if (g.cells[i] >= 0x80) g.cells[i] = '+';
    g.initialCells = g.cells;
    for (const Entry& e : entries.items)
        if (e.placed || e.fixed) rules::writeAnswerLetters(e, g);
    // Taken again so that the starting state includes the given letters just written.
    g.initialCells = g.cells;
}

// Null when the cell is no clue. The pointer goes into the clues vector, so it doesn't outlive a
// rebuild.
const SMNet::Clue* SMNet::clueAt(int x, int y) const {
    for (const Clue& c : clues)
        if (c.x == x && c.y == y) return &c;
    return nullptr;
}

// Pairs letters by count, not position: each clue letter can be used once. With clue ABA and
// neighbours A, A, C, both A's are matched, B stays open and C sets the error. Unfilled neighbours
// add nothing, so an incomplete surrounding is no error.
SMNet::Match SMNet::match(const Clue& clue) const {
    Match m;
    m.matched.assign(clue.letters.length(), false);
    for (wxUniChar ch : neighbourText(clue.x, clue.y)) {
        bool found = false;
        for (size_t i = 0; i < clue.letters.length() && !found; ++i)
            if (!m.matched[i] && clue.letters[i] == ch) m.matched[i] = found = true;
        if (!found) m.error = true;
    }
    return m;
}

void SMNet::renderClue(wxDC& dc, const Clue& clue, int x, int y, int side, bool paper) const {
    const Match m = match(clue);
    dc.SetPen(wxPen(paper ? *wxBLACK : style->gridLine));
    dc.SetBrush(wxBrush(paper ? PageStyle::kPaperGrey : (m.error ? style->neighbourError : style->neighbourBack)));
    dc.DrawRectangle(x, y, side + 1, side + 1);
    const size_t n = clue.letters.length();
    if (n == 0 || side < 4) return;
    // Two lines when there are more than three letters, the first holding
    // the first half.
    const size_t first = n > 3 ? n / 2 : n;
    // Five letters split 2 and 3, seven split 3 and 4, so no line exceeds the four letters the
    // font is measured for.
    const wxString lines[2] = {clue.letters.Left(first), clue.letters.Mid(first)};
    const int lineCount = n > 3 ? 2 : 1;
    // One font for every clue: the largest at which two lines of four
    // letters (eight neighbours at most) fit, found once per size.
    int& points = cluePoints_[side];
    // Zero means this size hasn't been measured yet. For a side of 40 the search starts at 16
    // points and accepts a width up to 36 and two lines up to 38 high; it stops at 1 point even if
    // that doesn't fit.
    if (points == 0) {
        for (points = std::max(1, side * 2 / 5); points > 1; --points) {
            dc.SetFont(style->letterFont(points));
            const wxSize ext = dc.GetTextExtent(L"ШШШШ");
            if (ext.x <= side * 9 / 10 && ext.y * 2 <= side * 19 / 20) break;
        }
    }
    dc.SetFont(style->letterFont(points));
    const int lineHeight = dc.GetTextExtent(L"Ш").y;
    int top = y + (side - lineHeight * lineCount) / 2;
    // Runs on across both lines, because the matched flags index the whole clue text.
    size_t index = 0;
    for (int l = 0; l < lineCount; ++l, top += lineHeight) {
        const wxString& text = lines[l];
        int left = x + (side - dc.GetTextExtent(text).x) / 2;
        for (wxUniChar ch : text) {
            const wxString letter(ch);
            dc.SetTextForeground(paper ? *wxBLACK : (m.matched[index] ? style->neighbourMatched : style->neighbourLetter));
            dc.DrawText(letter, left, top);
            left += dc.GetTextExtent(letter).x;
            ++index;
        }
    }
}

const wxBitmap& SMNet::picture(const Clue& clue, Clue::Picture& cache, int side) {
    const wxString seen = neighbourText(clue.x, clue.y);
    // The clue's letters are fixed after loading, so size and neighbour text decide whether the
    // picture is still right.
    if (cache.size != side || cache.seen != seen || !cache.bitmap.IsOk()) {
        cache.bitmap = wxBitmap(side + 1, side + 1, 24);
        wxMemoryDC dc(cache.bitmap);
        renderClue(dc, clue, 0, 0, side, false);
        cache.size = side;
        cache.seen = seen;
        ++rendered_;
    }
    return cache.bitmap;
}

// Empty when the cursor is outside the grid. The view is six cells high, so its top lies three
// cells above the middle of the cursor's row: with cells of 20 and a row at 100, it starts at 50.
// If the canvas is too low for the view, the top edge wins.
wxRect SMNet::magnifiedRect() const {
    const GridPoint c = history->cursor();
    if (!grid->inside(c.x, c.y)) return wxRect();
    const int s = layout.cellSize, big = 2 * s;
    const int x0 = layout.originX + s * (grid->width + 1) + s;
    // The middle row beside the cursor's row, the whole view on the canvas.
    int y0 = layout.cellPixel(c.x, c.y).y + s / 2 - 3 * s;
    y0 = std::max(0, std::min(y0, layout.clientHeight - 3 * big - 1));
    return wxRect(x0, y0, 3 * big + 1, 3 * big + 1);
}

void SMNet::drawPage(wxDC& dc) {
    if (!hasCanvas()) return;
    const int s = layout.cellSize;
    for (Clue& clue : clues) {
        const wxPoint p = layout.cellPixel(clue.x, clue.y);
        dc.DrawBitmap(picture(clue, clue.cell, s), p.x, p.y);
    }
    const wxRect view = magnifiedRect();
    if (view.IsEmpty()) return;
    const int big = 2 * s;
    const GridPoint c = history->cursor();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = c.x + dx, y = c.y + dy;
            const int px = view.x + (dx + 1) * big, py = view.y + (dy + 1) * big;
            if (!grid->inside(x, y)) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(style->shadow));
                dc.DrawRectangle(px, py, big + 1, big + 1);
                continue;
            }
            // The enlarged picture has its own cache slot; sharing one with the cell picture would
            // redraw both on every paint.
            for (Clue& clue : clues)
                if (clue.x == x && clue.y == y) dc.DrawBitmap(picture(clue, clue.magnified, big), px, py);
            if (!grid->isLetterCell(x, y)) continue;
            const CellStyle st = dx == 0 && dy == 0 ? CellStyle::Current
                                 : selectionContains(x, y) ? CellStyle::Selected
                                                           : CellStyle::Plain;
            dc.SetPen(wxPen(style->gridLine));
            dc.SetBrush(wxBrush(style->lightOf(st)));
            dc.DrawRectangle(px, py, big + 1, big + 1);
            if (grid->holdsLetter(x, y))
                layout.drawLetter(dc, px, py, big + 1, grid->isGiven(x, y) ? CellStyle::Dark : st, grid->cell(x, y), 0);
        }
    // The frame comes last so the cells don't paint over it.
    dc.SetPen(wxPen(style->letterColour(CellStyle::Selected), 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(view);
}

void SMNet::addShownPieces(ShownPieces& pieces) {
    // A clue shows the letters around it; the magnified view follows the
    // cursor and what lies around it.
    const int s = layout.cellSize;
    for (const Clue& clue : clues)
        pieces.push_back({wxRect(layout.cellPixel(clue.x, clue.y), wxSize(s + 1, s + 1)), neighbourText(clue.x, clue.y)});
    // Grown by a pixel because the frame's pen is two wide.
    pieces.push_back({magnifiedRect().Inflate(1), stateKey()});
}

void SMNet::syncFromHistory() { refresh(); }

void SMNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    // A plus is the code buildClues gives a hidden letter, so this empties the cell.
    if (right && grid->holdsLetter(col, row)) history->putGridLetter(col, row, '+');
    refresh();
}

void SMNet::onTab() {
    // Same as a left click on the cursor's own cell.
    setCursor(false, history->cursor().x, history->cursor().y);
    refresh();
}

int SMNet::printCellSize(int width, int height, int dpi) {
    // One cell more than the grid each way is left as room: 19 columns on a width of 1000 give at
    // most 50.
    return std::min({width / (grid->width + 1), height / (grid->height + 1), maxPrintCell(dpi)});
}

void SMNet::drawForPrint(int, int, int cellSize) {
    wxBitmap paper = gridOnPaper();
    {
        // The inner block ends the drawing context, releasing the bitmap before it is stored.
        wxMemoryDC dc(paper);
        const GridGeometry cells = GridGeometry::inPicture(cellSize, grid->width, grid->height);
        for (const Clue& clue : clues) {
            const wxPoint p = cells.cellTopLeft(clue.x, clue.y);
            renderClue(dc, clue, p.x, p.y, cellSize, true);
        }
    }
    printPictures.push_back(paper);
}
