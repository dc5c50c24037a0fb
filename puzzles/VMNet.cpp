/*
 * Turns the pieces of each entry into two candidate words and moves either word into the grid and
 * out again. The piece text is the source of truth: split() cuts it into the answers of both pair
 * members in setUp(), after a swap and after a history change, and the grid is then filled from
 * the placed entries. Swaps and placings are recorded through the history, which acts on the
 * selected entry, so the methods select the member they mean before they record. The mouse
 * handlers leave their results in hoverButton and the drag state, which drawPage() and
 * addShownPieces() both read.
 */
#include "puzzles/VMNet.h"

#include "engine/GridLayout.h"
#include "engine/PageStyle.h"
#include "engine/rules/PieceRules.h"
#include "issue/tumDo.h"
#include "puzzles/PieceTray.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// Text positions of the history records are one byte.
const int kMaxTextPosition = 255;

// The letter 0x0401 lies outside the contiguous range of Cyrillic capitals, so it needs its own
// test.
bool isCapital(wchar_t c) { return (c >= 0x0410 && c <= 0x042F) || c == 0x0401; }

// Goes through a one-letter string because the rule works on strings; the letter must not be
// null-like or empty, as element 0 is read.
wchar_t small(wchar_t c) { return wchar_t(rules::smallLetters(wxString(c))[0].GetValue()); }

}  // namespace

// The page is owned by the unique_ptr until both checks pass, so a refused page is freed on
// return. setUp() doubles the entries and must run exactly once, after trayPairsFit() has seen the
// undoubled list. The caller takes over the returned page.
tumNet* VMNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<VMNet> page(new VMNet(history, pageData, canvas, traits, 2));
    if (!page->loaded() || !rules::trayPairsFit(page->entries)) return nullptr;
    page->setUp();
    return page.release();
}

VMNet::VMNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t, int lettersPerPiece)
    : tumNet(h, pageData, c, t), lettersPerPiece_(lettersPerPiece) {}

void VMNet::setUp() {
    for (Entry& e : entries.items) e.placed = 0;
    // Only the given words are in the grid, and their letters count as given.
    rules::applyPlacedWords(entries, *grid);
    // This snapshot is taken while the list still holds only the page's own entries, so the
    // starting cells contain the given words and nothing a player places later.
    grid->initialCells = grid->cells;

    // The pair count is read before the list is doubled; the index arithmetic in lowerOf() and
    // split() depends on it staying at the original number of entries.
    pairs_ = entries.count();
    firstLength_.assign(size_t(pairs_), 0);
    for (int i = 0; i < pairs_; ++i) {
        Entry& e = entries.items[size_t(i)];
        maxLength = std::max(maxLength, int(e.answer.length()));
        if (lettersPerPiece_ == 1) {
            // The letters that start in the first word are kept as capitals,
            // so that they stay marked wherever they are moved.
            const size_t half = e.text.length() / 2;
            // Case carries the origin of a one-letter piece. A text of 10 letters becomes 5
            // capitals and 5 small letters, and a swap moves the case along with the letter. Code
            // that needs the plain word has to lower the letters first, as split() does.
            e.text = rules::capitalLetters(e.text.Left(half)) + rules::smallLetters(e.text.Mid(half));
            firstLength_[size_t(i)] = int(half);
        } else {
            // The cut point comes from the answer as the page gives it, so it has to be read
            // before split() overwrites that answer.
            firstLength_[size_t(i)] = int(e.answer.length());
        }
        // The widest tray row over all pairs is kept, so the margin fits the longest one and
        // shorter rows can be centred in it.
        maxPerRow_ = std::max(maxPerRow_, rules::piecesPerRow(int(e.text.length()) / lettersPerPiece_));
    }
    entries.items.reserve(size_t(2 * pairs_));
    for (int i = 0; i < pairs_; ++i) {
        Entry copy = entries.items[size_t(i)];
        // Only the lower member carries the given flag. pairLocked() looks at both members, so a
        // given pair stays locked even though its second half is not marked.
        copy.fixed = 0;
        copy.pictureCache.reset();
        entries.items.push_back(copy);
    }
    // Splitting has to wait until the doubling is complete, because split(i) writes to entry i +
    // pairs_.
    for (int i = 0; i < pairs_; ++i) split(i);
    // A two-letter tile is about one and a half cells wide, so 4 pieces in a row need room for 6
    // cells; one-letter pieces need one cell each.
    layout.marginRight = piecetray::rightMargin(maxPerRow_ * (lettersPerPiece_ == 2 ? 1.5 : 1.0));
}

// Cuts the lowered text at the first word's length. With 10 letters and a length of 4, the first
// answer gets letters 0 to 3 and the second gets 4 to 9. The length stays fixed after setUp(), so
// swaps change which letters a word has, not how many.
void VMNet::split(int i) {
    Entry& first = entries.items[size_t(i)];
    Entry& second = entries.items[size_t(i + pairs_)];
    const wxString letters = rules::smallLetters(first.text);
    const size_t L = size_t(firstLength_[size_t(i)]);
    // A given word stays as the page gives it.
    if (!first.fixed) first.answer = letters.Left(L);
    second.answer = letters.Mid(L);
    second.text = first.text;
}

// Takes the index of either member. An index outside the doubled list counts as locked, so callers
// offer no buttons for it.
bool VMNet::pairLocked(int k) const {
    if (k < 0 || k >= 2 * pairs_) return true;
    for (int m : {lowerOf(k), lowerOf(k) + pairs_}) {
        const Entry& e = entries.items[size_t(m)];
        if (e.placed || e.fixed) return true;
    }
    return false;
}

const Entry* VMNet::lowerEntry() {
    return entries.valid(entries.current) ? &entries.items[size_t(lowerOf(entries.current))] : nullptr;
}

// Setting a text letter names no entry and so applies to the selected one, while the pieces belong
// to the lower member. The old selection is noted before it is moved, and nothing is recorded for
// the selection when the lower member is already current.
template <class F>
void VMNet::withLowerCurrent(F record) {
    const int current = entries.current;
    const int lower = lowerOf(current);
    if (current != lower) history->selectEntry(lower);
    record();
    if (current != lower) history->selectEntry(current);
}

// Checks both members, since either word may be the one in the grid. The placed member is selected
// just long enough to be unplaced, and a given one is left alone. The grid is refilled at the end
// from the entries that are still placed.
void VMNet::takePairOut() {
    const int current = entries.current;
    if (!entries.valid(current)) return;
    const int lower = lowerOf(current);
    for (int m : {lower, lower + pairs_}) {
        const Entry& e = entries.items[size_t(m)];
        if (!e.placed || e.fixed) continue;
        if (m != current) history->selectEntry(m);
        history->unplaceEntry();
        if (m != current) history->selectEntry(current);
    }
    rules::applyPlacedWords(entries, *grid);
}

void VMNet::syncFromHistory() {
    // Undo and redo can change the piece texts, so the answers are cut anew before the placed
    // words are written into the grid; the other order would write stale words.
    for (int i = 0; i < pairs_; ++i) split(i);
    rules::applyPlacedWords(entries, *grid);
    // No word stays selected without its entry (and its tray).
    followCurrentEntry();
}

void VMNet::onEntrySelected(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    selectWord(e.across != 0, e.x, e.y, e.x, e.y);
}

// ---- the tray ----------------------------------------------------------------

int VMNet::tileWidth() const {
    const int c = layout.cellSize;
    // At a cell size of 40 a two-letter tile takes 40 * 3 / 2 - 1 = 59 pixels, and a one-letter
    // tile takes 40.
    return lettersPerPiece_ == 2 ? c * 3 / 2 - 1 : c;
}

int VMNet::pieceCount() {
    const Entry* e = lowerEntry();
    return e ? int(e->text.length()) / lettersPerPiece_ : 0;
}

// The tray is empty when there are no pieces or no cell size yet, which makes pieceAt() miss. A
// short row is centred in the room of the longest: with 5 as the longest, 3 pieces in a row and
// tiles of 40 pixels, the shift is 40 and the width 120.
wxRect VMNet::dragArea() {
    const int n = pieceCount();
    if (n == 0 || layout.cellSize < 1) return wxRect();
    const int perRow = rules::piecesPerRow(n), tile = tileWidth();
    return piecetray::place(layout, (maxPerRow_ - perRow) * tile / 2, perRow * tile, 2);
}

int VMNet::pieceAt(int x, int y) {
    const wxRect tray = dragArea();
    if (tray.IsEmpty() || !tray.Contains(x, y)) return -1;
    const int tile = std::max(1, tileWidth()), c = std::max(1, layout.cellSize);
    // Columns are a tile wide but rows are a cell high. With tiles of 59, cells of 40 and 4 pieces
    // per row, a point 130 right and 50 down gives 2 + 1 * 4 = 6.
    const int k = (x - tray.x) / tile + (y - tray.y) / c * rules::piecesPerRow(pieceCount());
    // The last row may be shorter than the first, so a point inside the tray can still have no
    // piece under it.
    return k < pieceCount() ? k : -1;
}

// The inverse of pieceAt(): piece 6 with 4 per row stands at column 2, row 1. A negative piece
// gives the origin itself, which is (0, 0) for relative positions.
wxPoint VMNet::piecePosition(int piece, bool relative) {
    const wxRect tray = dragArea();
    const wxPoint origin = relative ? wxPoint(0, 0) : tray.GetTopLeft();
    if (piece < 0) return origin;
    const int perRow = rules::piecesPerRow(pieceCount());
    return origin + wxPoint(piece % perRow * tileWidth(), piece / perRow * layout.cellSize);
}

// Each button sits directly left of the tray, centred on its row. At a cell size of 40 it is a
// square of 20 pixels, 10 below the top of row b.
wxRect VMNet::buttonRect(int b) {
    const wxRect tray = dragArea();
    const int c = layout.cellSize;
    return wxRect(tray.x - c / 2, tray.y + c / 4 + b * c, c / 2, c / 2);
}

int VMNet::buttonAt(int x, int y) {
    // With the pair locked or the tray empty no button can be hit. This also turns off the hover
    // preview, because onMouseMove() stores this result.
    if (!entries.valid(entries.current) || pairLocked(entries.current) || pieceCount() == 0) return -1;
    for (int b = 0; b < 2; ++b)
        if (buttonRect(b).Contains(x, y)) return b;
    return -1;
}

void VMNet::dropPiece() {
    const Entry* lower = lowerEntry();
    if (!lower) return;
    // The swap is worked out on the lower member's text as a list of positions with their new
    // letters. An empty list means there is nothing to record.
    const auto changes = rules::pieceSwap(lower->text, dragFrom, dragTo, lettersPerPiece_);
    if (changes.empty()) return;
    for (const auto& change : changes)
        if (change.first > kMaxTextPosition) return;  // a swap is recorded whole or not at all
    withLowerCurrent([&] {
        for (const auto& [position, letter] : changes) history->setEntryTextLetter(position, letter);
    });
    // The recorded letters change only the text, so both answers have to be cut again before a
    // button can use them.
    split(lowerOf(entries.current));
}

bool VMNet::putWord(int button) {
    const int current = entries.current;
    if (!entries.valid(current) || pairLocked(current)) return false;
    // Button 0 stands for the lower member, button 1 for the one pairs_ further on, whichever of
    // the two is current.
    const int candidate = lowerOf(current) + (button == 1 ? pairs_ : 0);
    const Entry& e = entries.items[size_t(candidate)];
    // The fit is tested against the grid as it stands, before anything is recorded, so a refused
    // word leaves no trace in the history.
    if (e.answer.empty() || !rules::wordFitsSlot(*grid, GridPoint{e.x, e.y}, e.across != 0, e.answer))
        return false;
    // The candidate is placed as the current entry; both members of a pair
    // share their place, so the selection stays (and is cleared below), and
    // the button is one undo step.
    if (candidate != current) history->selectEntry(candidate);
    history->placeEntry(e.across != 0, e.x, e.y);
    rules::applyPlacedWords(entries, *grid);
    selectWord(history->across(), -1, -1, -1, -1);
    refresh();
    return true;
}

// ---- input ---------------------------------------------------------------------

void VMNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    // The cursor is set first, so the removal applies to the pair that is current after the click
    // rather than before it.
    if (right) takePairOut();
    refresh();
}

void VMNet::onTab() { setCursor(false, history->cursor().x, history->cursor().y); }

void VMNet::onOtherClick(int x, int y, bool right) {
    const int current = entries.current;
    if (!entries.valid(current) || right) return;
    const int lower = lowerOf(current);
    // Only a given pair is refused here. A pair with a placed word may still be dragged, and is
    // taken out once the drag has begun.
    if (entries.items[size_t(lower)].fixed || entries.items[size_t(lower + pairs_)].fixed) return;
    if (beginDrag(x, y)) {
        // Rearranging the pieces takes the pair's word out of the grid.
        if (dragging()) takePairOut();
        refresh();
        return;
    }
    // buttonAt() reports no button for a locked pair, so a placed word has to be taken out before
    // either button works again.
    const int b = buttonAt(x, y);
    if (b >= 0) putWord(b);
}

void VMNet::onMouseMove(int x, int y) {
    const int b = buttonAt(x, y);
    // Redraws only when the hovered button changes, since mouse moves arrive far more often than
    // that.
    if (b != hoverButton) {
        hoverButton = b;
        refresh();
    }
    if (followDrag(x, y)) refresh();
}

void VMNet::onMouseUp(int x, int y) {
    if (endDrag(x, y)) refresh();
}

// ---- drawing -------------------------------------------------------------------

int VMNet::tileGap() const { return lettersPerPiece_ == 2 ? std::max(2, layout.cellSize / 10) : 0; }

const wxBitmap& VMNet::tilePicture(CellStyle st) {
    const int c = layout.cellSize;
    // The three pictures are kept until the cell size changes. Anything else they come to depend
    // on has to be part of this test as well.
    if (tilesFor_ != c) {
        // One piece, one tile: the shading of a cell over the whole tile and
        // one frame around it, with no line between its two letters. The
        // tiles stand a gap apart, so that the tray reads as pieces.
        const int line = GridLayout::lineWidth(c);
        const int w = std::max(2, tileWidth() - tileGap()), h = std::max(2, c + line - tileGap());
        for (int k = 0; k < 3; ++k) {
            wxBitmap tile(w + line, h, 24);
            wxMemoryDC dc(tile);
            dc.SetBackground(wxBrush(style->gridLine));
            dc.Clear();
            // The background shows through as the frame. With a line of 1 and a height of 37, top
            // is 18 and bottom 17: the upper gradient fills rows 1 to 17, the lower one rows 18 to
            // 35, and row 36 remains as the lower edge.
            const int inner = w - line, top = (h - line) / 2, bottom = h - line - top - line;
            if (inner > 0 && top > line && bottom > 0) {
                dc.GradientFillLinear(wxRect(line, line, inner, top - line), style->styleLight[k], style->styleMiddle[k], wxSOUTH);
                dc.GradientFillLinear(wxRect(line, top, inner, bottom + line), style->styleLight[k], style->styleMiddle[k], wxNORTH);
            }
            // A bitmap has to be released from its memory DC before it is used elsewhere, so this
            // comes before the copy into the cache.
            dc.SelectObject(wxNullBitmap);
            tiles_[k] = tile;
        }
        tilesFor_ = c;
    }
    const int k = styleIndex(st);
    // A style without its own tile picture falls back to the first one, which keeps the index
    // inside the array.
    return tiles_[k < 0 || k > 2 ? 0 : k];
}

void VMNet::drawPiece(wxDC& dc, int k, int x, int y, std::optional<CellStyle> styleOverride) {
    const Entry* e = lowerEntry();
    // The test uses k + 1 so that the whole piece lies inside the text: with two letters per
    // piece, piece 4 needs at least 10 letters.
    if (!e || k < 0 || (k + 1) * lettersPerPiece_ > int(e->text.length())) return;
    const int c = layout.cellSize;
    if (lettersPerPiece_ == 2) {
        const int row = k / rules::piecesPerRow(pieceCount());
        // Two-letter pieces are highlighted by the row they stand in now, not by where they began.
        // The one-letter branch below goes by the capital instead, so there the highlight travels
        // with the piece.
        const CellStyle st = styleOverride ? *styleOverride : (row == 0 ? CellStyle::Selected : CellStyle::Plain);
        const int gap = tileGap(), left = x + gap / 2;
        dc.DrawBitmap(tilePicture(st), left, y + gap / 2);
        // The two letters side by side in the middle of the tile, as they
        // stand in a word.
        const int size = c * 17 / 20, centre = left + (tileWidth() - gap) / 2, step = size * 9 / 20;
        for (int j = 0; j < 2; ++j) {
            const wchar_t ch = small(wchar_t(e->text[size_t(2 * k + j)].GetValue()));
            // Taking step - step / 2 for the second letter keeps the full distance when step is
            // odd: a cell of 40 gives size 34 and step 15, so the letters stand at -7 and +8
            // around the centre.
            const int middle = centre + (j == 0 ? -step / 2 : step - step / 2);
            layout.drawLetter(dc, middle - size / 2, y + (c - size) / 2, size, st, int(ch), 0);
        }
    } else {
        const wchar_t ch = wchar_t(e->text[size_t(k)].GetValue());
        const CellStyle st = styleOverride ? *styleOverride : (isCapital(ch) ? CellStyle::Selected : CellStyle::Plain);
        dc.DrawBitmap(layout.cellPicture(st), x, y);
        layout.drawLetter(dc, x, y, c + 1, st, int(small(ch)), 0);
    }
}

// The place comes from the current entry and the word from the hovered member, which works because
// both share one place. The walk stops at the first cell that holds no letter. drawPage() and
// addShownPieces() both use it, so the cells drawn and the cells reported agree.
template <class F>
void VMNet::forHoverWordCells(F cell) {
    const int current = entries.current;
    if (!entries.valid(current) || pairLocked(current) || hoverButton < 0) return;
    const Entry& place = entries.items[size_t(current)];
    const wxString& word = entries.items[size_t(lowerOf(current) + (hoverButton == 1 ? pairs_ : 0))].answer;
    const int dx = place.across ? 1 : 0, dy = place.across ? 0 : 1;
    for (size_t j = 0; j < word.length(); ++j) {
        const int x = place.x + dx * int(j), y = place.y + dy * int(j);
        if (!grid->isLetterCell(x, y)) break;
        cell(x, y, small(wchar_t(word[j].GetValue())));
    }
}

void VMNet::drawPage(wxDC& dc) {
    const int current = entries.current;
    if (!entries.valid(current) || layout.cellSize < 1) return;
    const bool locked = pairLocked(current);
    const int c = layout.cellSize;

    // The word of the button under the mouse, over the entry's cells.
    forHoverWordCells([&](int x, int y, wchar_t ch) {
        const uint8_t b = grid->cell(x, y);
        // A cell with '+' or with the same letter agrees with the word; a different letter is
        // shown as a clash, and it is the kind of cell that makes putWord() refuse.
        const CellStyle st = b == '+' || b == rules::wordLetterByte(ch) ? CellStyle::Selected : CellStyle::Clash;
        const wxPoint p = layout.cellPixel(x, y);
        dc.DrawBitmap(layout.cellPicture(st), p.x, p.y);
        layout.drawLetter(dc, p.x, p.y, c + 1, st, int(ch), 0);
    });

    const int n = pieceCount();
    if (n == 0) return;
    piecetray::drawFrame(dc, dragArea(), c, *style);
    for (int k = 0; k < n; ++k) {
        // Both pieces of a pending swap are left to drawDrag(), which runs last so that the
        // dragged piece lies on top.
        if (dragging() && (k == dragFrom || k == dragTo)) continue;
        const wxPoint p = piecePosition(k, false);
        drawPiece(dc, k, p.x, p.y, std::nullopt);
    }
    if (!locked) {
        for (int b = 0; b < 2; ++b) {
            const wxRect r = buttonRect(b);
            const int w = r.width, h = r.height;
            // The seven points form an arrow to the left. In a square of 20 the tip is at (0, 10),
            // the head reaches to x = 10, and the shaft runs from there to x = 20 between y = 5
            // and 15.
            const wxPoint arrow[7] = {{0, h / 2},         {w / 2, 0},         {w / 2, h / 4}, {w, h / 4},
                                      {w, h - h / 4}, {w / 2, h - h / 4}, {w / 2, h}};
            const bool hover = b == hoverButton;
            dc.SetPen(wxPen(hover ? style->buttonEdgeHover : style->buttonEdge, 1));
            dc.SetBrush(wxBrush(hover ? style->buttonFillHover : style->buttonFill));
            dc.DrawPolygon(7, arrow, r.x, r.y);
        }
    }
    if (dragging()) drawDrag(dc);
}

// Pushes the tray and the buttons even when they are not shown, with an empty rectangle, so that
// each keeps its place in the list. The text beside a rectangle has to change whenever its picture
// does.
void VMNet::addShownPieces(ShownPieces& pieces) {
    const int current = entries.current;
    const int c = layout.cellSize;
    const bool shown = entries.valid(current) && c >= 1;
    const bool locked = !shown || pairLocked(current);
    // The cells under the word of the button the mouse is on.
    std::vector<wxString> keys(grid->cells.size());
    if (c >= 1) forHoverWordCells([&](int x, int y, wchar_t ch) { keys[size_t(grid->index(x, y))] = wxString(ch); });
    addCellPieces(pieces, keys);
    // The tray with its frame, the buttons, the dragged piece.
    const bool tray = shown && pieceCount() > 0;
    // Growing the tray by half a cell and 2 pixels takes in the buttons, which stand half a cell
    // to its left.
    pieces.push_back({tray ? wxRect(dragArea()).Inflate(c / 2 + 2) : wxRect(),
                      stateKey() + wxString::Format(" %d %d", dragFrom, dragTo)});
    for (int b = 0; b < 2; ++b)
        pieces.push_back({tray && !locked ? buttonRect(b).Inflate(1) : wxRect(), wxString::Format("%d", b == hoverButton)});
    addDragPieces(pieces, wxSize(std::max(tileWidth(), c) + 1, c + 1));
}

void VMNet::drawDrag(wxDC& dc) {
    if (!dragging()) return;
    // Previews the swap: the piece under the mouse is shown in the slot the dragged piece came
    // from. Without a target, or over its own slot, only the dragged piece is drawn.
    if (dragTo != dragFrom && dragTo >= 0) {
        const wxPoint p = piecePosition(dragFrom, false);
        drawPiece(dc, dragTo, p.x, p.y, CellStyle::Current);
    }
    // Subtracting the grab offset keeps the point where the piece was taken under the mouse.
    drawPiece(dc, dragFrom, dragX - grabX, dragY - grabY, CellStyle::Current);
}

// ---- printing ------------------------------------------------------------------

void VMNet::drawForPrint(int width, int height, int) { printGridAndLines(width, height); }

void VMNet::printEntry(Entry& entry, int number) {
    if (entries.items.empty()) return;
    // The index comes from the entry's address, so the argument has to be an element of
    // entries.items and not a copy of one.
    const ptrdiff_t index = &entry - entries.items.data();
    if (index < 0 || index >= entries.count()) return;
    // The pieces are kept by the lower entry of the pair.
    const wxString text = rules::smallLetters(entries.items[size_t(lowerOf(int(index)))].text);
    const int c = layout.cellSize;
    const int pen = std::max(1, int(c * 0.06));
    const wxString label = wxString::Format("%d.", number);
    const int pieces = int(text.length()) / lettersPerPiece_;
    const int perRow = rules::piecesPerRow(pieces);
    const int tile = c + c / 2;
    const bool twoLetters = lettersPerPiece_ == 2;
    // Two letters share a tile of one and a half cells, one-letter pieces
    // stand as a word in a row of a cell: both keep a margin, the
    // descenders inside their row.
    const wxFont numberFont = style->letterFont(c / 3), letterFont = style->letterFont(c / 2);
    const int half = int(text.length()) / 2;
    // One-letter rows allow two thirds of a cell per letter plus two spare, but at least 5 cells:
    // 7 letters at a cell size of 40 give 9 * 40 * 2 / 3 = 240 pixels.
    const int boxW = twoLetters ? perRow * tile : std::max(5 * c, (half + 2) * c * 2 / 3);
    const int boxH = 2 * c;
    const int w = c / 4 + boxW + c / 8 + c / 4, h = c / 4 + c / 2 + boxH + c / 8 + c / 4;
    // The drawing runs later, so text, sizes and fonts are captured by value and do not depend on
    // the layout or the entries at that time.
    printPictures.push_back(PrintPicture::drawn(w, h, [=](wxDC& dc, int x0, int y0) {
        const int x = x0 + c / 4, y = y0 + c / 4;
        dc.SetFont(numberFont);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(label, x, y);
        const int top = y + c / 2;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // The black box, shifted by an eighth of a cell, is drawn first; the white box then covers
        // all but its right and lower edge, which is left as a shadow.
        dc.DrawRectangle(x + c / 8, top + c / 8, boxW, boxH);
        dc.SetPen(wxPen(*wxBLACK, pen));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(x, top, boxW, boxH);
        dc.SetFont(letterFont);
        auto centred = [&](const wxString& s, int left, int rowTop, int width) {
            wxCoord tw = 0, th = 0;
            dc.GetTextExtent(s, &tw, &th);
            dc.DrawText(s, left + (width - tw) / 2, rowTop + (c - th) / 2);
        };
        if (twoLetters) {
            dc.SetPen(wxPen(*wxBLACK, 1));
            for (int k = 0; k < pieces; ++k) {
                const int tx = x + k % perRow * tile, ty = top + k / perRow * c;
                dc.DrawRectangle(tx, ty, tile, c);
                centred(text.Mid(size_t(2 * k), 2), tx, ty, tile);
            }
        } else {
            dc.DrawLine(x, top + c, x + boxW, top + c);
            // Integer halving gives the second row the extra letter when the count is odd.
            centred(text.Left(size_t(half)), x, top, boxW);
            centred(text.Mid(size_t(half)), x, top + c, boxW);
        }
    }));
}
