/*
 * Lets the player pick four middle letters for a letter square and trace a word through it like a
 * snake. The entries hold the middles shown in the panel, while `pieces` holds one square per slot
 * of the grid, with its path and whether it is entered. Entries and history are the lasting state:
 * rebuildPieces() derives the squares from the placed entries, and drawPathsIntoGrid() then writes
 * their words, in that order. A drag grows the path in the mouse handlers, and dropPiece() records
 * it as a placed entry if the word fits its slot. The tray and the preview over the grid are drawn
 * from the current square.
 */
#include "puzzles/ZSNet.h"

#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "engine/rules/PieceRules.h"
#include "issue/tumDo.h"
#include "puzzles/PieceTray.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace snake = rules::snake;

namespace {

// The least width of the panel; onLayoutChanged() widens it for large cells.
const int kPanelWidth = 240;
// How opaque the snake's band is (of 255): the letters read through it.
const unsigned char kSnakeAlpha = 110;

// An answer without its trailing "+".
wxString word(const wxString& answer) {
    // Only the padding at the end goes, so "ab+c++" becomes "ab+c", and an answer of nothing but
    // "+" becomes empty.
    const size_t last = answer.find_last_not_of(wxUniChar('+'));
    return last == wxString::npos ? wxString() : answer.Left(last + 1);
}

// Reads the four letters in the order of kMiddle, the same order in which setMiddle() writes them
// back. The square has to reach as far as the highest of these indices.
wxString middleOf(const wxString& square) {
    wxString m;
    for (int k : snake::kMiddle) m += square[size_t(k)];
    return m;
}

bool isMiddle(int k) { return std::find(std::begin(snake::kMiddle), std::end(snake::kMiddle), k) != std::end(snake::kMiddle); }

}  // namespace

tumNet* ZSNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<ZSNet> page(new ZSNet(history, pageData, canvas, traits));
    // setUp() indexes into the squares without further checks, so a page that fails either test is
    // dropped before it runs. On success the caller takes ownership.
    if (!page->loaded() || !snake::squaresWhole(page->entries)) return nullptr;
    page->setUp();
    return page.release();
}

ZSNet::ZSNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

ZSNet::~ZSNet() = default;

void ZSNet::setUp() {
    entries.answerPadded = 1;
    entries.numberedEntries = 0;
    layout.panelWidth = kPanelWidth;
    layout.marginRight = piecetray::rightMargin(snake::kSide);
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
    // The drawer keeps a pointer to this page, so it must not be called after the page is gone.
    entryDrawer = [this](const Entry& e, int highlight) { return drawEntryPicture(e, highlight); };

    // Each entry of the page is taken apart into a square, which keeps the slot, and a middle,
    // which stays in the entry. Entries and squares start with the same indices, but a middle may
    // later be placed in another slot, so the link between them is the place and not the index.
    pieces.clear();
    for (Entry& e : entries.items) {
        SnakePiece p;
        p.square = rules::smallLetters(e.text.Left(size_t(snake::kCells)));
        p.middle = middleOf(p.square);
        p.x = e.x;
        p.y = e.y;
        p.across = e.across != 0;
        p.fixed = e.fixed != 0;
        e.answer = rules::smallLetters(e.answer);
        entries.padAnswer(e);
        p.answer = word(e.answer);
        // The path is searched while the square still has its own middle, because the snake's
        // start is known only from the solution. clearPath() then empties the middle but keeps
        // that start.
        p.path = snake::findPath(p.square, p.answer);
        p.start = p.path.empty() ? -1 : p.path.front();
        if (!p.fixed) clearPath(p);
        pieces.push_back(p);
        // The panel shows the middle; only given middles start in their slot.
        e.text = p.middle;
        clearEntryPictures(e);
        e.mark = e.fixed ? 1 : 0;
        e.placed = e.fixed ? 1 : 0;
        // An open middle has no place until the player enters it; its original slot lives on in
        // the square copied above.
        if (!e.fixed) e.x = e.y = -1;
    }
    // Brings the given squares to the same state that a placed entry would produce, so given and
    // entered snakes are drawn by the same code.
    rebuildPieces();
    drawPathsIntoGrid();
    // Has to follow drawPathsIntoGrid(), which starts each time from initialCells: from here on
    // the given words belong to that base.
    grid->initialCells = grid->cells;  // the given snakes count as given
    currentPiece = -1;
}

// ---- pieces ---------------------------------------------------------------------

void ZSNet::setMiddle(SnakePiece& piece, const wxString& four) {
    // A text shorter than four letters changes only the cells it has letters for.
    for (size_t j = 0; j < 4 && j < four.length(); ++j) piece.square[size_t(snake::kMiddle[j])] = four[j];
}

// Returns a square to its open state: '+' in the middle, no answer, and a path of just the start
// cell. The start itself survives; at -1 no path was found for the page's answer, and the path
// stays empty.
void ZSNet::clearPath(SnakePiece& piece) {
    static const wxString empty(4, wxUniChar('+'));
    setMiddle(piece, empty);
    piece.path.clear();
    if (piece.start >= 0) piece.path.push_back(piece.start);
    piece.answer.clear();
    piece.entered = false;
}

// Returns the lowest matching index, the same choice rebuildPieces() makes when two entries claim
// one slot.
int ZSNet::entryPlacedAt(bool across, int x, int y) const {
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.placed || e.fixed) && (e.across != 0) == across && e.x == x && e.y == y) return i;
    }
    return -1;
}

// Derives each square from the entry placed in its slot, and clears those without one. This also
// discards a half-traced snake, so it must not run while a trace is to be kept.
void ZSNet::rebuildPieces() {
    // The first placed or given entry of each slot.
    std::map<std::tuple<bool, int, int>, int> placedAt;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        // emplace() leaves an existing key as it is, which is what makes the first entry of a slot
        // win.
        if (e.placed || e.fixed) placedAt.emplace(std::make_tuple(e.across != 0, e.x, e.y), i);
    }
    for (SnakePiece& p : pieces) {
        const auto found = placedAt.find(std::make_tuple(p.across, p.x, p.y));
        const int i = found == placedAt.end() ? -1 : found->second;
        if (i < 0) {
            clearPath(p);
            continue;
        }
        const Entry& e = entries.items[size_t(i)];
        // The middle has to be in the square before the path is searched, since the answer
        // normally runs through it.
        setMiddle(p, e.text);
        p.answer = word(e.answer);
        p.path = snake::findPath(p.square, p.answer);
        // A placed answer that the square cannot spell (a damaged file)
        // leaves the slot empty rather than a path that is not there.
        p.entered = p.path.size() >= 2 && size_t(rules::slotLength(*grid, {p.x, p.y}, p.across)) >= p.path.size();
        if (!p.entered) clearPath(p);
    }
}

void ZSNet::drawPathsIntoGrid() {
    // Starting over from the initial cells is what removes the words of snakes that were taken
    // out.
    grid->cells = grid->initialCells;
    for (const SnakePiece& p : pieces)
        if (p.entered && p.path.size() >= 2)
            rules::writeWord(*grid, GridPoint{p.x, p.y}, p.across, snake::pathWord(p.square, p.path));
}

// Finds the square whose direction and start match the history's selection, and leaves -1 if there
// is none. Call it after each change of the selection, since the tray and the input handlers work
// on this square.
void ZSNet::findCurrentPiece() {
    currentPiece = -1;
    const GridPoint s = history->selStart();
    for (size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k].across == history->across() && pieces[k].x == s.x && pieces[k].y == s.y) currentPiece = int(k);
}

void ZSNet::syncFromHistory() {
    // A running drag refers to a path that the rebuild below throws away, so it ends first.
    cancelDrag();
    rebuildPieces();
    drawPathsIntoGrid();
    findCurrentPiece();
}

void ZSNet::takeOut() {
    const int i = entries.current;
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    if (!e.placed || e.fixed) return;
    // The mark is toggled, not set, so it has to change exactly once for each placing and each
    // removal. dropPiece() makes the matching call; the placed test above keeps a second removal
    // from turning the mark back on.
    history->toggleEntryMark(i);
    history->unplaceEntry();
    rebuildPieces();
    drawPathsIntoGrid();
}

// ---- input -----------------------------------------------------------------------

void ZSNet::onCellClick(int col, int row, bool right) {
    setCursor(right, col, row);
    // Looks up the slot chosen by the click, so the middle that stands there becomes the current
    // entry.
    const int here = entryPlacedAt(history->across(), history->selStart().x, history->selStart().y);
    if (here >= 0 && here != entries.current) makeEntryCurrent(here);
    findCurrentPiece();
    // The test of `here` keeps a right click on an empty slot from removing a middle that is
    // current but placed elsewhere.
    if (right && here >= 0) takeOut();
    refresh();
}

// The arrow keys step through the middles instead of the cells: a positive sum, right or down,
// goes one way and anything else the other.
void ZSNet::moveCursor(int dx, int dy) { stepEntry(dx + dy > 0); }

void ZSNet::onTab() {
    const GridPoint c = history->cursor();
    // The cursor may lie outside the grid, for instance when nothing is selected.
    if (!grid->inside(c.x, c.y)) return;
    setCursor(false, c.x, c.y);
    findCurrentPiece();
}

// The left half of the tabs selects the across list and the right half the down list. With a panel
// of 240 pixels, 119 still means across and 120 means down. Entry and slot are both dropped,
// because they belong to the list being left.
void ZSNet::onTabsClick(int xInPanel) {
    firstShownEntry = 0;
    history->selectEntry(-1);
    selectWord(xInPanel < layout.panelWidth / 2, -1, -1, -1, -1);
    currentPiece = -1;
    refresh();
}

// The panel lists the middles of one direction at a time, the one the history currently has.
bool ZSNet::isEntryShown(int i) {
    return entries.valid(i) && (entries.items[size_t(i)].across != 0) == history->across();
}

void ZSNet::onPanelClick(int, int y, bool right) {
    const int found = panelEntryAt(y);
    if (found < 0) return;
    makeEntryCurrent(found);
    if (right) takeOut();
    refresh();
}

void ZSNet::onEntrySelected(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    // A placed middle leads to its slot. An open one is tried in the current square instead,
    // unless that square is entered or a snake of two or more cells is already being traced in it.
    // The trial changes only the square, not the history.
    if (e.placed || e.fixed) {
        selectWord(e.across != 0, e.x, e.y, e.x, e.y);
        findCurrentPiece();
    } else if (SnakePiece* p = current(); p && !p->entered && p->path.size() < 2) {
        setMiddle(*p, e.text);
    }
    refresh();
}

void ZSNet::onOtherClick(int x, int y, bool right) {
    SnakePiece* p = current();
    const Entry* e = entries.currentEntry();
    // Only a middle that is neither placed nor given is traced, in a square
    // whose slot is still open, from the snake's first cell.
    if (right || !p || !e || e->placed || e->fixed || p->entered || p->start < 0) return;
    // The start cell is tested before beginDrag(), so a press on another cell starts no drag at
    // all.
    if (pieceAt(x, y) != p->start || !beginDrag(x, y)) return;
    // The middle is written again because clearPath() empties it after each trace that was not
    // entered.
    setMiddle(*p, e->text);
    p->path.assign(1, p->start);
    refresh();
}

void ZSNet::onMouseMove(int x, int y) {
    if (!followDrag(x, y)) return;
    // Off the square the snake stays as it is, to go on when the mouse
    // comes back.
    SnakePiece* p = current();
    // Each move offers the cell to extendPath(), which decides how the path changes.
    if (p && pieceAt(x, y) >= 0) snake::extendPath(p->path, dragTo);
    refresh();
}

void ZSNet::onMouseUp(int x, int y) {
    if (!dragging()) return;
    SnakePiece* p = current();
    // The cell of the release is offered before endDrag(), so that the drop works on the finished
    // path.
    if (p) snake::extendPath(p->path, pieceAt(x, y));
    endDrag(x, y);
    // A snake that was not entered goes back to its first cell.
    if (p && !p->entered) clearPath(*p);
    drawPathsIntoGrid();
    refresh();
}

bool ZSNet::recordAnswer(const wxString& w) {
    Entry* e = entries.currentEntry();
    // The answer's letters are recorded by position: a word longer than the
    // answer has room for cannot be kept.
    if (!e || w.empty() || w.length() > e->answer.length()) return false;
    for (size_t j = 0; j < w.length(); ++j) history->setEntryAnswerLetter(int(j), wchar_t(w[j].GetValue()));
    // The rest of a longer answer is emptied, from its end.
    while (e->answer.length() > w.length() + 1)
        if (!history->setEntryAnswerLetter(int(e->answer.length()) - 2, '+')) break;
    // Compares what the answer now holds with the word, so a letter that was not taken up makes
    // the whole call fail.
    return word(e->answer) == w;
}

void ZSNet::dropPiece() {
    SnakePiece* p = current();
    Entry* e = entries.currentEntry();
    if (!p || !e || e->placed || e->fixed || p->entered) return;
    const GridPoint start{p->x, p->y};
    const wxString w = snake::pathWord(p->square, p->path);
    const int L = rules::slotLength(*grid, start, p->across);
    // The word has to fill the slot exactly and agree with its letters. recordAnswer() stands last
    // because it writes to the history, and it runs only when the other tests have passed.
    if (int(w.length()) != L || !rules::wordFitsSlot(*grid, start, p->across, w) || !recordAnswer(w)) {
        clearPath(*p);
        return;
    }
    // The index is kept for the mark, and mark and place are recorded while the middle is still
    // selected. The entry goes to the history's selection, which is the slot findCurrentPiece()
    // matched to this square.
    const int i = entries.current;
    history->toggleEntryMark(i);
    history->placeEntry(history->across(), history->selStart().x, history->selStart().y);
    history->selectEntry(-1);
    // Sets the square's `entered` flag from the entry just placed; onMouseUp() relies on it and
    // then writes the word into the grid.
    rebuildPieces();
}

// ---- the tray ----------------------------------------------------------------------

wxRect ZSNet::trayArea() const {
    if (layout.cellSize < 1) return wxRect();
    return piecetray::place(layout, 0, snake::kSide * layout.cellSize, snake::kSide);
}

// Without a current square there is no area to drag in, so pieceAt() finds nothing, although the
// empty tray is still drawn at trayArea().
wxRect ZSNet::dragArea() { return current() ? trayArea() : wxRect(); }

int ZSNet::pieceAt(int x, int y) {
    const wxRect tray = dragArea();
    if (tray.IsEmpty() || !tray.Contains(x, y)) return -1;
    const int c = layout.cellSize;
    // Cells are counted row by row. At a cell size of 40, a point 90 right and 50 down lies in
    // column 2 of row 1, which is cell kSide + 2. The division is sound because the tray is empty
    // for sizes below 1.
    return (x - tray.x) / c + snake::kSide * ((y - tray.y) / c);
}

wxPoint ZSNet::piecePosition(int piece, bool relative) {
    const wxPoint origin = relative ? wxPoint(0, 0) : dragArea().GetTopLeft();
    if (piece < 0) return origin;
    const int c = layout.cellSize;
    return origin + wxPoint(piece % snake::kSide * c, piece / snake::kSide * c);
}

// ---- drawing -------------------------------------------------------------------------

int ZSNet::snakeBandWidth(int cellSize) { return std::max(3, cellSize * 2 / 5); }

// Keeps one picture per style and letter, with letter 0 for a blank cell. All of them are dropped
// when the cell size changes. The returned reference stays valid until then, as a map does not
// move its elements when others are added.
const wxBitmap& ZSNet::letterCell(CellStyle st, wchar_t letter) {
    const int c = layout.cellSize;
    if (letterCellsFor_ != c) {
        letterCells_.clear();
        letterCellsFor_ = c;
    }
    const auto key = std::make_pair(st, letter);
    auto it = letterCells_.find(key);
    if (it != letterCells_.end()) return it->second;
    // Taking the sub-bitmap gives the letter pixels of its own to be drawn on; a plain copy could
    // share them with the layout's cell picture.
    wxBitmap bmp = layout.cellPicture(st).GetSubBitmap(
        wxRect(0, 0, layout.cellPicture(st).GetWidth(), layout.cellPicture(st).GetHeight()));
    if (letter) {
        wxMemoryDC dc(bmp);
        layout.drawLetter(dc, 0, 0, c, st, int(letter), 0);
    }
    return letterCells_[key] = bmp;
}

// Lists what the tray picture depends on: cell size, drag state, letters, the middle on trial and
// the path. Whatever trayPicture() newly comes to read has to be added here, or an old picture
// stays on the screen. There has to be a current square, which both drawPage() and
// addShownPieces() check first.
wxString ZSNet::trayKey() {
    const SnakePiece* p = current();
    const Entry* e = entries.currentEntry();
    const bool middleOpen = p->square[size_t(snake::kMiddle[0])] == '+';
    wxString key = wxString::Format("%d|%d|", layout.cellSize, int(dragging())) + p->square + "|" +
                   (middleOpen && e ? e->text : wxString());
    for (int k : p->path) key += wxString::Format(",%d", k);
    return key;
}

const wxBitmap& ZSNet::trayPicture() {
    const SnakePiece* p = current();
    const int c = layout.cellSize;
    const wxString key = trayKey();
    if (key == trayKey_ && trayPicture_.IsOk()) return trayPicture_;
    const Entry* e = entries.currentEntry();
    const bool middleOpen = p->square[size_t(snake::kMiddle[0])] == '+';

    auto cellStyle = [&](int k) {
        const bool onPath = std::find(p->path.begin(), p->path.end(), k) != p->path.end();
        // The start cell stands out even before a drag, to show where the trace has to begin. The
        // other path cells take this style only while dragging.
        if ((!p->path.empty() && k == p->path.front()) || (dragging() && onPath)) return CellStyle::Current;
        return isMiddle(k) ? CellStyle::Selected : CellStyle::Plain;
    };
    const int line = GridLayout::lineWidth(c);
    wxBitmap bmp(snake::kSide * c + line, snake::kSide * c + line, 24);
    {
        // The inner block ends the memory DC before the bitmap is stored, since a bitmap must not
        // stay selected in a DC while it is used elsewhere.
        wxMemoryDC dc(bmp);
        for (int k = 0; k < snake::kCells; ++k) {
            wxUniChar ch = p->square[size_t(k)];
            CellStyle st = cellStyle(k);
            if (ch == '+' && middleOpen && isMiddle(k) && e) {
                // The position within kMiddle, not the cell number, picks the letter of the chosen
                // middle.
                const auto j = size_t(std::find(std::begin(snake::kMiddle), std::end(snake::kMiddle), k) -
                                      std::begin(snake::kMiddle));
                if (j < e->text.length()) ch = e->text[j];
                st = st == CellStyle::Current ? CellStyle::Current : CellStyle::Selected;
            }
            const wchar_t letter = ch == '+' ? 0 : wchar_t(rules::smallLetters(wxString(ch))[0].GetValue());
            const wxPoint at = piecePosition(k, true);
            dc.DrawBitmap(letterCell(st, letter), at.x, at.y);
        }
        // The snake as a wide band through the centres of its cells, the
        // letters showing through it.
        if (p->path.size() >= 2) {
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            // Without a graphics context the tray is shown without its band; letters and
            // highlighted cells are already drawn.
            if (gc) {
                const wxColour& band = style->snakeBand;
                wxGraphicsPenInfo pen(wxColour(band.Red(), band.Green(), band.Blue(), kSnakeAlpha), snakeBandWidth(c));
                pen.Cap(wxCAP_ROUND).Join(wxJOIN_ROUND);
                gc->SetPen(gc->CreatePen(pen));
                wxGraphicsPath path = gc->CreatePath();
                for (size_t j = 0; j < p->path.size(); ++j) {
                    const wxPoint centre = piecePosition(p->path[j], true) + wxPoint(c / 2, c / 2);
                    if (j == 0)
                        path.MoveToPoint(centre.x, centre.y);
                    else
                        path.AddLineToPoint(centre.x, centre.y);
                }
                gc->StrokePath(path);
            }
        }
    }
    trayKey_ = key;
    trayPicture_ = bmp;
    return trayPicture_;
}

// Walks the traced word along the slot for both drawing and reporting. A path of one cell is not a
// word yet, and an entered one is already in the grid. A word that is longer than its slot is cut
// off at the first cell that takes no letter.
template <class F>
void ZSNet::forSnakeWordCells(F cell) {
    const SnakePiece* p = current();
    if (!p || p->entered || p->path.size() < 2) return;
    const wxString w = snake::pathWord(p->square, p->path);
    for (size_t j = 0; j < w.length(); ++j) {
        const int x = p->x + (p->across ? int(j) : 0), y = p->y + (p->across ? 0 : int(j));
        if (!grid->isLetterCell(x, y)) break;
        cell(x, y, wchar_t(w[j].GetValue()));
    }
}

void ZSNet::drawPage(wxDC& dc) {
    const SnakePiece* p = current();
    const int c = layout.cellSize;
    if (c < 1) return;
    const wxRect tray = trayArea();
    piecetray::drawFrame(dc, tray, c, *style);
    if (!p) {
        // No slot chosen: the tray stands empty where its square will be,
        // so that the grid, the tray and the panel keep one place.
        for (int k = 0; k < snake::kCells; ++k)
            dc.DrawBitmap(letterCell(CellStyle::Plain, 0), tray.GetTopLeft() + piecePosition(k, true));
        return;
    }
    dc.DrawBitmap(trayPicture(), tray.x, tray.y);

    // The snake's word over the slot while it is traced.
    forSnakeWordCells([&](int x, int y, wchar_t letter) {
        // An open middle cell on the path has no letter to show, so the grid cell keeps its own
        // picture.
        if (letter == '+') return;
        const uint8_t b = rules::wordLetterByte(letter);
        // Only a cell that already holds a different letter clashes; an empty one is shown as
        // agreeing.
        const CellStyle st = grid->holdsLetter(x, y) && grid->cell(x, y) != b ? CellStyle::Clash : CellStyle::Selected;
        const wxPoint at = layout.cellPixel(x, y);
        dc.DrawBitmap(layout.cellPicture(st), at.x, at.y);
        layout.drawLetter(dc, at.x, at.y, c + 1, st, int(rules::smallLetters(wxString(letter))[0].GetValue()), 0);
    });
}

void ZSNet::addShownPieces(ShownPieces& shown) {
    const SnakePiece* p = current();
    const int c = layout.cellSize;
    // The snake's word over its slot, cell by cell.
    std::vector<wxString> keys(grid->cells.size());
    // One text per grid cell, left empty where the word does not reach.
    if (c >= 1) forSnakeWordCells([&](int x, int y, wchar_t letter) { keys[size_t(grid->index(x, y))] = wxString(letter); });
    addCellPieces(shown, keys);
    // The tray in its frame, empty while no slot is chosen.
    shown.push_back({c >= 1 ? wxRect(trayArea()).Inflate(c / 2 + 2) : wxRect(),
                     p && c >= 1 ? wxString::Format("%d|", currentPiece) + trayKey() : wxString("-")});
}

void ZSNet::onLayoutChanged() {
    // The panel has to hold a middle two cells wide with 16 pixels to spare. Up to a cell size of
    // 112 the least width of 240 is enough; at 120 it grows to 256.
    const int width = std::max(kPanelWidth, 2 * layout.cellSize + 16);
    if (width != layout.panelWidth) {
        layout.panelWidth = width;
        makeMarkerPicture();
    }
    entries.panelWidth = width;
    // The middles are drawn at the cell size when the panel shows them.
    for (Entry& e : entries.items) clearEntryPictures(e);
}

// Each middle as a 2x2 block of cells on the panel's band, drawn when the
// panel first shows it.
wxBitmap ZSNet::drawEntryPicture(const Entry& e, int highlight) const {
    const int c = std::max(1, layout.cellSize), width = std::max(1, layout.panelWidth);
    const int k = highlight == 1 ? 1 : 0;
    const wxColour* band[2] = {&style->bandLight, &style->band2};
    const wxColour* edge[2] = {&style->tab, &style->tabActive};
    // At a cell size of 40 the picture is 83 pixels high: the band covers rows 0 to 80, the line
    // lies on row 80, and the last two rows show the background as a gap to the next picture.
    const int h = 2 * c + 3;
    wxBitmap bmp(width, h, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        // A plain band (no shading behind the letters), a line under it.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(*band[k]));
        dc.DrawRectangle(0, 0, width, h - 2);
        dc.SetBrush(wxBrush(*edge[k]));
        dc.DrawRectangle(0, h - 3, width, 1);
        const int x0 = (width - 2 * c) / 2, y0 = 1;
        for (size_t j = 0; j < 4; ++j) {
            // The four letters run row by row: letters 0 and 1 above, 2 and 3 below.
            const int x = x0 + int(j % 2) * c, y = y0 + int(j / 2) * c;
            // Before the first layout there are no cell pictures yet: the
            // picture is drawn again once the panel has its width.
            if (layout.cellPicture(CellStyle::Plain).IsOk()) dc.DrawBitmap(layout.cellPicture(CellStyle::Plain), x, y);
            if (j < e.text.length() && e.text[j] != '+')
                layout.drawLetter(dc, x, y, c, CellStyle::Plain, int(rules::smallLetters(wxString(e.text[j]))[0].GetValue()), 0);
        }
    }
    if (e.mark != 1) return bmp;
    // An entered middle is dimmed halfway into the page's background: it
    // still reads, and reads as done.
    wxImage img = bmp.ConvertToImage();
    const wxColour& back = style->background;
    unsigned char* px = img.GetData();
    // wxImage stores three bytes per pixel, red, green and blue. Each is averaged with the
    // background, so a value of 40 on a background of 240 becomes 140.
    for (size_t i = 0, n = size_t(img.GetWidth()) * size_t(img.GetHeight()); i < n; ++i, px += 3) {
        px[0] = static_cast<unsigned char>((px[0] + back.Red()) / 2);
        px[1] = static_cast<unsigned char>((px[1] + back.Green()) / 2);
        px[2] = static_cast<unsigned char>((px[2] + back.Blue()) / 2);
    }
    return wxBitmap(img, 24);
}

// ---- printing ------------------------------------------------------------------------

void ZSNet::drawForPrint(int width, int, int) {
    const int c = layout.cellSize;
    printPictures.push_back(gridOnPaper(true));
    // The first heading stands next to the grid and gets only the width that is left there.
    const int besideGrid = width - GridGeometry::inPicture(c, grid->width, grid->height).frame().width;
    printHeading(true, besideGrid);

    const int pen = std::max(1, int(c * 0.06));
    const wxFont numberFont = style->letterFont(std::max(1, c / 3)), letterFont = style->letterFont(std::max(1, c / 2));
    auto centred = [](wxDC& dc, const wxString& s, int x, int y, int size) {
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(s, &tw, &th);
        dc.DrawText(s, x + (size - tw) / 2, y + (size - th) / 2);
    };

    // The squares by clue number, across first.
    std::map<std::tuple<bool, int, size_t>, size_t> order;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const SnakePiece& p = pieces[k];
        const int number = grid->inside(p.x, p.y) ? grid->number(p.x, p.y) : 0;
        // `!p.across` is false for across squares, and false sorts before true, so these come
        // first. The index at the end of the key keeps two squares with the same number apart,
        // where the map would otherwise drop one.
        order.emplace(std::make_tuple(!p.across, number, k), k);
    }
    bool downHeading = false;
    for (const auto& [key, k] : order) {
        const SnakePiece& p = pieces[k];
        // The heading for the down squares is printed once, before the first of them, and is left
        // out when there are none.
        if (!p.across && !downHeading) {
            printHeading(false, width);
            downHeading = true;
        }
        const wxString label = wxString::Format("%d.", grid->inside(p.x, p.y) ? int(grid->number(p.x, p.y)) : 0);
        const SnakePiece copy = p;
        // At a cell size of 40 the picture is 180 by 200 pixels. The square starts 10 from the
        // left and 30 from the top, which leaves room for the number above it.
        printPictures.push_back(PrintPicture::drawn(c * 9 / 2, 5 * c, [=](wxDC& dc, int x0, int y0) {
            dc.SetFont(numberFont);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(label, x0 + c / 4, y0);
            const int sx = x0 + c / 4, sy = y0 + c / 2 + c / 4;
            dc.SetPen(wxPen(*wxBLACK, 1));
            dc.SetFont(letterFont);
            for (int cell = 0; cell < snake::kCells; ++cell) {
                const int x = sx + cell % 4 * c, y = sy + cell / 4 * c;
                dc.SetBrush(isMiddle(cell) ? wxBrush(PageStyle::kPaperGrey) : *wxWHITE_BRUSH);
                // Each cell is a pixel larger than its step, so that neighbours share one line
                // instead of drawing two side by side.
                dc.DrawRectangle(x, y, c + 1, c + 1);
                const wxUniChar ch = copy.square[size_t(cell)];
                if (ch != '+') centred(dc, rules::smallLetters(wxString(ch)), x, y, c);
            }
            if (copy.entered && copy.path.size() >= 2) {
                dc.SetPen(wxPen(*wxBLACK, std::max(1, c / 12)));
                for (size_t j = 1; j < copy.path.size(); ++j) {
                    const wxPoint a(sx + copy.path[j - 1] % 4 * c + c / 2, sy + copy.path[j - 1] / 4 * c + c / 2);
                    const wxPoint b(sx + copy.path[j] % 4 * c + c / 2, sy + copy.path[j] / 4 * c + c / 2);
                    // Only the middle third of each step is drawn, so the line stays clear of the
                    // letters: between centres 40 pixels apart it runs from about 13 to 26.
                    dc.DrawLine(a + (b - a) / 3, a + (b - a) * 2 / 3);
                }
            }
        }));
    }

    // The middles to choose from: across, then down, each under its heading.
    for (bool across : {true, false}) {
        printHeading(across, width);
        for (const Entry& e : entries.items) {
            if ((e.across != 0) != across) continue;
            const wxString text = rules::smallLetters(e.text);
            const bool given = e.fixed != 0;
            printPictures.push_back(PrintPicture::drawn(c * 5 / 2 + c / 4, c * 5 / 2 + c / 4, [=](wxDC& dc, int x0, int y0) {
                const int x = x0 + c / 4, y = y0 + c / 4;
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(*wxBLACK_BRUSH);
                // The black square, shifted by an eighth of a cell, is drawn first and shows as a
                // shadow beside the white cells.
                dc.DrawRectangle(x + c / 8, y + c / 8, 2 * c, 2 * c);
                dc.SetPen(wxPen(*wxBLACK, pen));
                dc.SetBrush(*wxWHITE_BRUSH);
                dc.SetFont(letterFont);
                dc.SetTextForeground(*wxBLACK);
                for (size_t j = 0; j < 4; ++j) {
                    const int cx = x + int(j % 2) * c, cy = y + int(j / 2) * c;
                    dc.DrawRectangle(cx, cy, c, c);
                    if (j < text.length() && text[j] != '+') centred(dc, text.Mid(j, 1), cx, cy, c);
                }
                // A given middle is already used in the grid, so it is crossed out. Middles the
                // player has entered are printed without a cross.
                if (given) {
                    dc.DrawLine(x, y, x + 2 * c, y + 2 * c);
                    dc.DrawLine(x + 2 * c, y, x, y + 2 * c);
                }
            }));
        }
    }
}
