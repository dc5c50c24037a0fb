#include "puzzles/DNNet.h"

#include "engine/HtmlPictures.h"
#include "engine/PageStyle.h"
#include "platform/Cp1251.h"
#include "puzzles/WordCells.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>

namespace {

int firstMissing(const wxString& t, int from) {
    for (int i = std::max(0, from); i < int(t.length()); ++i)
        if (t[size_t(i)] == '+') return i;
    return -1;
}

// Searches strictly before the given place, while firstMissing includes its starting place. Both
// return -1 if there is no gap.
int lastMissingBefore(const wxString& t, int before) {
    for (int i = std::min(before, int(t.length())) - 1; i >= 0; --i)
        if (t[size_t(i)] == '+') return i;
    return -1;
}

}  // namespace

tumNet* DNNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<DNNet> page(new DNNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    DNNet& p = *page;
    p.layout.marginTop = 2;  // room for the phrase
    p.layout.marginBottom = 0;
    tumCro& g = *p.grid;
    size_t longest = 0;
    for (const Entry& e : p.entries.items) longest = std::max(longest, e.text.length());
    // The phrase spans the window (with a margin) in cells of its own; the
    // grid takes the room of about half the phrase's length, so that it
    // stays large while its cells are about twice the phrase's at most.
    p.layout.stripLength = int(longest);
    const int side = std::max(0, (int(longest) + 2) / 2 - g.width - 1);
    p.layout.marginLeft = p.layout.marginRight = (side + 1) / 2;

    // The given words go into the grid from their answers in the data,
    // before the answers become the working copies of the phrases.
    for (const Entry& e : p.entries.items)
        if (e.fixed) forEachWordCell(g, e, [&g](int x, int y, wchar_t c) { g.setCell(x, y, tum::cp1251::gridByte(c)); });
    g.initialCells = g.cells;

    for (Entry& e : p.entries.items) {
        p.positions_.push_back(GridPoint{e.x, e.y});
        // A phrase may have more missing letters than its word has cells:
        // the extra ones have no cell and are never read or written.
        const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
        int n = 0;
        while (g.isLetterCell(e.x + n * dx, e.y + n * dy)) ++n;
        p.cellCounts_.push_back(n);
        e.answer = e.text;
        e.placed = 0;
    }
    p.letters_ = std::make_unique<tumCro>();
    return page.release();
}

DNNet::DNNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

// The k-th gap of a phrase belongs to the k-th cell of its word; letters already printed don't
// count. With gaps at places 1 and 4 of the phrase, k = 0 gives the first cell and k = 1 the
// second. A gap beyond the word's cells gives the default point, which callers recognise by a
// negative x.
GridPoint DNNet::cellOfMissing(int i, int k) const {
    if (!entries.valid(i) || k < 0 || k >= cellCounts_[size_t(i)]) return GridPoint{};
    const Entry& e = entries.items[size_t(i)];
    const GridPoint s = positions_[size_t(i)];
    return e.across ? GridPoint{s.x + k, s.y} : GridPoint{s.x, s.y + k};
}

// A given entry counts as no phrase, so its text can't be edited or swapped.
Entry* DNNet::workedEntry() {
    Entry* e = entries.currentEntry();
    return e && !e->fixed ? e : nullptr;
}

// ---- the letters of the phrases in the grid -------------------------------------

DNNet::Overlay DNNet::overlay() const {
    const tumCro& g = *grid;
    Overlay o;
    const size_t n = g.cells.size();
    o.style.assign(n, Hidden);
    o.letter.assign(n, 0);
    for (size_t c = 0; c < n; ++c)
        if (g.cells[c] > 128) o.letter[c] = tum::cp1251::letterChar(g.cells[c]);
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (e.fixed) continue;
        const size_t len = std::min(e.text.length(), e.answer.length());
        for (size_t p = 0, k = 0; p < len; ++p) {
            if (e.text[p] != '+') continue;
            const GridPoint cell = cellOfMissing(i, int(k++));
            const wxUniChar letter = e.answer[p];
            if (!g.inside(cell.x, cell.y) || letter == '+') continue;
            const size_t c = size_t(g.index(cell.x, cell.y));
            const wchar_t want = wchar_t(letter.GetValue());
            if (o.letter[c] == want) continue;
            o.style[c] = o.letter[c] != 0 ? Clash : g.marks[c] ? Marked : FromPhrase;
            o.letter[c] = want;
        }
    }
    if (const int i = entries.current; entries.valid(i))
        for (int k = 0; k < cellCounts_[size_t(i)]; ++k) {
            // An entry's cells lie where the page data puts it, maybe off the grid.
            const GridPoint cell = cellOfMissing(i, k);
            if (!g.inside(cell.x, cell.y)) continue;
            uint8_t& st = o.style[size_t(g.index(cell.x, cell.y))];
            if (st == FromPhrase) st = InWord;
        }
    return o;
}

tumCro* DNNet::letterGrid() {
    *letters_ = *grid;
    const Overlay o = overlay();
    for (size_t c = 0; c < o.style.size(); ++c)
        if (o.style[c] != Hidden) letters_->cells[c] = tum::cp1251::gridByte(o.letter[c]);
    return letters_.get();
}

// ---- selection and keys ----------------------------------------------------------------

void DNNet::syncFromHistory() {
    // An undo or redo during a swap ends the animation unrecorded.
    swap_.counter = -1;
    swap_.left = swap_.right = 0;
    followCurrentEntry();
}

void DNNet::onEntrySelected(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    const GridPoint s = positions_[size_t(i)];
    // The entry is current already, and its word is the one at its saved
    // position: the lookup by the entry's own x, y that selecting a word
    // makes is left out, since a placement read from a solution file may
    // have moved them (a phrase is never placed), and it would then record
    // a change of entry merely by showing the page.
    selectWord(e.across != 0, s.x, s.y, s.x, s.y, false);
    stripIndex = std::max(0, firstMissing(e.text, 0));
}

void DNNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    const GridPoint s = history->selStart();
    if (s.x == -1 && s.y == -1) {
        history->selectEntry(-1);
    } else {
        int found = -1;
        for (int i = 0; i < entries.count() && found < 0; ++i)
            if (positions_[size_t(i)] == s && (entries.items[size_t(i)].across != 0) == history->across()) found = i;
        if (found != entries.current) {
            history->selectEntry(found);
            if (found >= 0) {
                if (traits().showEntryPanel) scrollPanelToCurrent();
                onEntrySelected(found);
            }
        }
    }
    refresh();
}

void DNNet::onOtherClick(int, int, bool) {
    history->selectEntry(-1);
    refresh();
}

void DNNet::moveCursor(int dx, int dy) {
    const Entry* e = workedEntry();
    if (!e) {
        tumNet::moveCursor(dx, dy);  // no phrase: the cursor walks the grid
        return;
    }
    // Right and down go forward, left and up go back. Printed letters and spaces are skipped, and
    // with no further gap in that direction the index stays.
    const int step = dx + dy > 0 ? 1 : dx + dy < 0 ? -1 : 0;
    if (step == 0) return;
    for (int p = stripIndex + step; p >= 0 && p < int(e->text.length()); p += step)
        if (e->text[size_t(p)] == '+') {
            stripIndex = p;
            break;
        }
    refresh();
}

void DNNet::clearCell() {
    const Entry* e = workedEntry();
    if (e && stripIndex >= 0 && size_t(stripIndex) < e->text.length() && e->text[size_t(stripIndex)] == '+')
        history->setEntryAnswerLetter(stripIndex, '+');
    refresh();
}

bool DNNet::putLetter(wchar_t ch) {
    const Entry* e = workedEntry();
    if (!e || stripIndex < 0 || size_t(stripIndex) >= e->text.length() || e->text[size_t(stripIndex)] != '+')
        return false;
    history->setEntryAnswerLetter(stripIndex, ch);
    // Goes on to the next gap even if it is already filled; after the last gap the index stays
    // there.
    const int next = firstMissing(e->text, stripIndex + 1);
    if (next >= 0) stripIndex = next;
    refresh();
    // False is returned for a stored letter as well, so the result doesn't tell whether one was
    // written.
    return false;
}

// ---- swapping words ---------------------------------------------------------------------

void DNNet::onStripClick(int index, bool right) {
    const Entry* e = workedEntry();
    if (!e || index < 0 || size_t(index) >= e->text.length()) return;
    const wxString& t = e->text;
    if (t[size_t(index)] == ' ') {
        // A swap still running is finished first, so that none is lost.
        if (swapping() && swap_.counter > swap_.midpoint) recordSwap();
        const wxString before = t.Left(size_t(index));
        swap_.entry = entries.current;
        // Words are numbered by the spaces before the click. In a phrase with words of 2, 1 and 2
        // letters, a click on the space at 4 gives word 1, left 3 and right 7: the range covers
        // both words and the gap, with right exclusive.
        swap_.word = int(before.Freq(' '));
        const size_t prev = before.rfind(' ');
        swap_.left = prev == wxString::npos ? 0 : int(prev) + 1;
        const size_t next = t.find(' ', size_t(index) + 1);
        swap_.right = next == wxString::npos ? int(t.length()) : int(next);
        swap_.frames = 8;
        swap_.counter = 8;
        swap_.midpoint = 4;
        swapRecorded_ = false;
    } else if (t[size_t(index)] == '+') {
        stripIndex = index;
        if (right) clearCell();
    }
    refresh();
}

void DNNet::recordSwap() {
    // The flag allows one recording for each swap, whether it comes from onTick or from a new
    // click that finishes a running swap early.
    if (swapRecorded_) return;
    swapRecorded_ = true;
    // Its own undo step, on the phrase and words it started on.
    history->beginMove();
    if (history->swapEntryWords(swap_.entry, swap_.word)) {
        const Entry& e = entries.items[size_t(swap_.entry)];
        // The gaps have moved with their words, so the old index may now stand on a printed
        // letter. The nearest gap at or after it is taken, or else the last one before it.
        int p = firstMissing(e.text, stripIndex);
        if (p < 0) p = lastMissingBefore(e.text, stripIndex);
        if (p >= 0) stripIndex = p;
    }
    history->beginMove();
}

void DNNet::onTick() {
    // A full swap takes nine ticks, with the counter going from 8 to 0. The tick that finds it at
    // 4 records the change before refreshing, so the second half shows the new order.
    if (swap_.counter < 0) return;
    if (entries.current != swap_.entry) {
        // Another phrase became current before the words changed places:
        // the swap is dropped.
        swap_.counter = -1;
        swap_.left = swap_.right = 0;
        refresh();
        return;
    }
    if (swap_.counter == swap_.midpoint) recordSwap();
    refresh();
    if (--swap_.counter < 0) swap_.left = swap_.right = 0;
}

// ---- drawing ---------------------------------------------------------------------------------

void DNNet::drawPage(wxDC& dc) {
    const int s = layout.cellSize;
    const Overlay o = overlay();
    const tumCro& g = *grid;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const size_t c = size_t(g.index(x, y));
            if (o.style[c] == Hidden) continue;
            const wxPoint p = layout.cellPixel(x, y);
            if (o.style[c] == Clash) dc.DrawBitmap(layout.cellPicture(CellStyle::Clash), p);
            layout.drawLetter(dc, p.x, p.y, s + 1, CellStyle(o.style[c]), int(o.letter[c]), 0);
        }
    if (const Entry* e = workedEntry()) drawPhrase(dc, *e, o);
}

void DNNet::addShownPieces(ShownPieces& pieces) {
    const Overlay o = overlay();
    std::vector<wxString> keys(o.style.size());
    for (size_t c = 0; c < keys.size(); ++c) keys[c] = wxString::Format("%d %d", int(o.style[c]), int(o.letter[c]));
    addCellPieces(pieces, keys);
    // The phrase follows the page's state and the swap's animation.
    const Entry* e = workedEntry();
    wxRect phrase;
    const int sc = layout.stripCellSize();
    if (e && !e->text.empty())
        phrase = wxRect(layout.stripOrigin(e->text), wxSize(int(e->text.length()) * sc + 1, sc + 1));
    pieces.push_back({phrase, stateKey() + wxString::Format(" %d %d %d %d %d", swap_.entry, swap_.left, swap_.right,
                                                            swap_.counter, swap_.frames)});
}

void DNNet::drawPhrase(wxDC& dc, const Entry& e, const Overlay& o) {
    const wxString& t = e.text;
    const int n = int(t.length()), s = layout.stripCellSize();
    if (n == 0 || s < 2) return;
    if (phraseCells_.cellSize != s || !phraseCells_.cellPicture(CellStyle::Plain).IsOk()) {
        phraseCells_.style = style;
        phraseCells_.cellSize = s;
        phraseCells_.rebuildCellPictures();
    }
    const GridLayout& cells = phraseCells_;
    if (!phrasePicture_.IsOk() || phrasePicture_.GetWidth() != n * s + 1 || phrasePicture_.GetHeight() != s + 1)
        phrasePicture_ = wxBitmap(n * s + 1, s + 1, 24);
    wxBitmap& picture = phrasePicture_;
    {
        wxMemoryDC pd(picture);
        pd.SetBackground(wxBrush(style->background));
        pd.Clear();
        const int gap = std::max(2, s / 2);
        for (int d = 0, k = 0; d < n; ++d) {
            const wxUniChar c = t[size_t(d)];
            if (c == ' ') {
                // The gap between two words: a click on it swaps them.
                const int gx = d * s + (s + 2) / 4, gy = (s + 2) / 4;
                pd.SetPen(wxPen(style->gridLine, 1));
                pd.SetBrush(wxBrush(style->lightOf(CellStyle::Selected)));
                pd.DrawRoundedRectangle(gx, gy, gap, gap, gap / 4.0);
                const int mid = gy + gap / 2, a = std::max(1, gap / 5);
                pd.SetPen(wxPen(style->letterColour(CellStyle::Selected), std::max(1, s / 24)));
                pd.DrawLine(gx + a, mid, gx + gap - a, mid);
                pd.DrawLine(gx + a, mid, gx + 2 * a, mid - a);
                pd.DrawLine(gx + a, mid, gx + 2 * a, mid + a);
                pd.DrawLine(gx + gap - a, mid, gx + gap - 2 * a, mid - a);
                pd.DrawLine(gx + gap - a, mid, gx + gap - 2 * a, mid + a);
                continue;
            }
            if (c != '+') {
                pd.DrawBitmap(cells.cellPicture(CellStyle::Plain), d * s, 0);
                cells.drawLetter(pd, d * s, 0, s, CellStyle::Plain, int(c.GetValue()), 0);
                continue;
            }
            const CellStyle st = d == stripIndex ? CellStyle::Current : CellStyle::Selected;
            pd.DrawBitmap(cells.cellPicture(st), d * s, 0);
            const wxUniChar typed = size_t(d) < e.answer.length() ? e.answer[size_t(d)] : wxUniChar('+');
            if (typed != '+') {
                cells.drawLetter(pd, d * s, 0, s, st, int(typed.GetValue()), 0);
            } else {
                // A letter that a crossing phrase put into this word's cell.
                const GridPoint cell = cellOfMissing(entries.current, k);
                if (cell.x >= 0) {
                    const wchar_t hint = o.letter[size_t(grid->index(cell.x, cell.y))];
                    if (hint) cells.drawLetter(pd, d * s, 0, s, CellStyle::Marked, int(hint), 0);
                }
            }
            ++k;
        }
        pd.SelectObject(wxNullBitmap);
    }
    const wxPoint at = layout.stripOrigin(t);
    const bool animating = swapping() && swap_.entry == entries.current && swap_.right > swap_.left;
    if (!animating) {
        dc.DrawBitmap(picture, at);
        return;
    }
    // The two words shrink to nothing and grow back, changed over.
    wxMemoryDC src(picture);
    const int l = swap_.left * s, r = std::min(swap_.right * s, n * s);
    if (l > 0) dc.Blit(at.x, at.y, l, s + 1, &src, 0, 0);
    if (r < n * s + 1) dc.Blit(at.x + r, at.y, n * s + 1 - r, s + 1, &src, r, 0);
    const int half = swap_.frames / 2;
    const int w = (r - l) * std::abs(half - swap_.counter) / std::max(1, half);
    if (w > 0) dc.StretchBlit(at.x + l + (r - l - w) / 2, at.y, w, s + 1, &src, l, 0, r - l, s + 1);
}

wxString DNNet::entryHtml(const Entry& e, int number) {
    if (e.placed || e.fixed) return wxString();
    wxString text = e.text;
    // The gaps are replaced before the spaces; otherwise the plus signs put between the words
    // would turn into underscores too.
    text.Replace("+", "_");
    text.Replace(" ", " + ");
    // One pass doesn't separate longer runs: three underscores first become one, a space and two,
    // and the second pass splits those. The loop ends when nothing was replaced.
    while (text.Replace("__", "_ _")) {
    }
    return "<b>" + wxString::Format("%d.", number) + "</b> " + escapeHtml(text) + "<br />";
}

void DNNet::drawForPrint(int width, int height, int) { printCrossword(width, height); }
