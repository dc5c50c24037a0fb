/*
 * Runs a page whose grid is cut into four-cell regions that the player fills with pieces of the
 * same shape from a panel with one tab per shape. Loading cuts the solution into pieces, then
 * blanks the grid and keeps that state as initialCells. A click checks the current piece against
 * the region under the pointer and records the move in the history; syncFromHistory then rebuilds
 * the grid and the inGrid_ flags from initialCells and the entries' placements. Drawing reads
 * these flags, the current shape and the history's cursor. Entries, entryPiece_ and inGrid_ share
 * one index and must stay parallel.
 */
#include "puzzles/TENet.h"

#include "engine/EntryPictures.h"
#include "engine/GridGeometry.h"
#include "engine/PageStyle.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"
#include "puzzles/SlotPlacement.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// A character of a piece as a grid byte: " ", "-" and а..я as they are,
// anything else an empty cell.
uint8_t pieceByte(wchar_t c) { return tum::cp1251::gridByte(c); }

}  // namespace

tumNet* TENet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<TENet> page(new TENet(history, pageData, canvas, traits));
    rules::tetromino::OwnData own;
    // The page's own data is read just when the base part has loaded, since readPage needs the
    // grid. On failure the unique_ptr deletes the half-built page; on success release() hands it
    // to the caller.
    if (!page->loaded() || !rules::tetromino::readPage(*page->grid, pageData, own)) {
        pageData.fail();
        return nullptr;
    }
    page->setUp(own);
    return page.release();
}

// The order matters: the answers are read from the solution, then the solution is hidden, then the
// given word goes back in, and only then is initialCells taken. Hiding the letters earlier would
// leave the pieces with blank answers.
void TENet::setUp(rules::tetromino::OwnData& own) {
    pieceOf_ = std::move(own.pieceOf);
    pieces_ = std::move(own.pieces);

    // The given word: the first entry, when there is one.
    const bool hasWord = entries.count() > 0;
    // A copy, because the list holding the entry is cleared right after.
    const Entry word = hasWord ? entries.items[0] : Entry();
    entries.items.clear();
    entries.current = -1;

    // Unused piece numbers are skipped, so an entry's index can differ from its piece number: with
    // pieces 0, 2 and 5, entry 1 is piece 2. entryPiece_ keeps that mapping.
    for (int n = 0; n < 256; ++n) {
        Piece& p = pieces_[size_t(n)];
        if (p.cells.empty()) continue;
        if (templates_[size_t(p.shape)].empty()) templates_[size_t(p.shape)] = rules::tetromino::shapeCells(p.shape);
        Entry e;
        // The letters follow the order of the region's cells; fitsRegion and syncFromHistory pair
        // character k with cell k again.
        for (const GridPoint& c : p.cells) e.answer += tum::cp1251::letterChar(grid->cell(c.x, c.y));
        // Minus one lies outside the grid, so an unplaced entry never matches a region's first
        // cell.
        e.x = e.y = -1;
        e.placed = 0;
        entries.items.push_back(e);
        entryPiece_.push_back(n);
    }
    inGrid_.assign(entries.items.size(), 0);

    // Hide the solution.
    for (uint8_t& b : grid->cells)
        if (b == '-' || b > 128) b = '+';
    if (hasWord) {
        const int dx = word.across ? 1 : 0, dy = word.across ? 0 : 1;
        int x = word.x, y = word.y;
        // The cells just before and just after the given word become void cells. The loop leaves x
        // and y one step past the last letter, which is where the second one goes.
        grid->setCell(x - dx, y - dy, ' ');
        for (wxUniChar c : word.answer) {
            grid->setCell(x, y, pieceByte(wchar_t(c.GetValue())));
            x += dx;
            y += dy;
        }
        grid->setCell(x, y, ' ');
    }
    // From here on syncFromHistory restarts from this snapshot, so anything written to the grid
    // but missing from it is lost at the next sync.
    grid->initialCells = grid->cells;
    // The marks layer means nothing here: nothing is drawn marked.
    std::fill(grid->marks.begin(), grid->marks.end(), 0);

    entries.numberedEntries = 0;
    entries.panelWidth = kSmallestPanel;
    layout.panelWidth = kSmallestPanel;
    layout.tabTitles = {wxString()};
    // The panel starts with the squares, or when the page has none with
    // the first shape it has, so that it never opens empty.
    currentShape = 18;
    // The loop body does not run when shape 18 is present; otherwise it tries 0, 1, 2 and so on
    // and stops at the first shape the page has.
    for (int k = 0; k < kShapes && !hasShape(currentShape); ++k) currentShape = k;
    // The index comes from the entry's address, so the drawer must be given an element of
    // entries.items itself, never a copy of one.
    entryDrawer = [this](const Entry& e, int highlight) {
        return drawPiecePicture(int(&e - entries.items.data()), highlight);
    };
    // A page loaded without a canvas skips these pictures.
    if (canvas) {
        drawIcons();
        makeMarkerPicture();
    }
}

// ---- pictures -----------------------------------------------------------------------

int TENet::panelWidthFor(int cellSize) {
    // The panel is five piece cells wide: four for the longest piece and one shared by its two
    // margins.
    const int u = std::max(20, int(cellSize * kPieceShare + 0.5));
    return std::max(kSmallestPanel, 4 * u + u);
}

int TENet::pieceCell() const {
    // Four cells of the widest shape and half a cell either side.
    return std::max(4, (layout.panelWidth - 1) * 2 / 10);
}

void TENet::onLayoutChanged() {
    // The cell size follows the panel's width and the panel the cell size:
    // a few rounds settle them (each changes the other less), and the grid
    // picture is brought to the final size before anything is drawn.
    for (int round = 0; round < 4; ++round) {
        // doLayout may choose another cell size for the new panel width, which in turn asks for
        // another width. The loop ends as soon as the width repeats, and after four rounds at the
        // latest, so two sizes that keep swapping cannot hang it.
        const int width = panelWidthFor(layout.cellSize);
        if (width == layout.panelWidth) break;
        layout.panelWidth = entries.panelWidth = width;
        layout.doLayout(grid->width, grid->height, layout.clientWidth, layout.clientHeight);
    }
    // The shape's icon in the tab strip grows with the piece cells.
    const int side = iconSide();
    // The icon's side depends on the panel width, so it is taken after the rounds above. The tab
    // strip needs it as its least height before the next layout.
    layout.tabsLeast = side + 4;
    if (iconsSide_ != side) drawIcons();
    gridPicture.update(layout, *grid, traits().showNumbers);
    makeMarkerPicture();
    // The cached piece pictures were drawn for the old panel width and have to be drawn again.
    for (Entry& e : entries.items) clearEntryPictures(e);
}

wxBitmap TENet::drawPiecePicture(int i, int highlight) const {
    // Everything is sized from the panel: a width of 200 gives cells of 199 * 2 / 10 = 39 pixels,
    // so a piece four cells long takes 157 with its closing line and leaves 43 for the margins.
    const int w = std::max(1, layout.panelWidth), u = pieceCell();
    const Entry& e = entries.items[size_t(i)];
    const std::vector<GridPoint>& t = templates_[size_t(shapeOfEntry(i))];
    // Template coordinates start at 0, so the largest one plus 1 is the piece's extent in cells.
    int cols = 0, rows = 0;
    for (const GridPoint& c : t) {
        cols = std::max(cols, c.x + 1);
        rows = std::max(rows, c.y + 1);
    }
    const int pad = std::max(5, u / 4);
    const int height = u * rows + 2 * pad;
    const int left = (w - u * cols - 1) / 2;
    const bool current = highlight == 1;
    GridLayout pieceLayout;
    pieceLayout.style = style;
    wxBitmap bmp(w, height, 24);
    {
        wxMemoryDC dc(bmp);
        // A plain band, a line between two pieces.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(current ? style->band2 : style->bandLight));
        dc.DrawRectangle(0, 0, w, height);
        dc.SetBrush(wxBrush(current ? style->tabActive : style->tab));
        dc.DrawRectangle(0, height - 1, w, 1);
        const CellStyle letterStyle = current ? CellStyle::Selected : CellStyle::Plain;
        // Stops at the shorter of shape and answer, so a short answer leaves cells undrawn instead
        // of being read past its end.
        for (size_t k = 0; k < t.size() && k < e.answer.length(); ++k) {
            const wchar_t ch = wchar_t(e.answer[k].GetValue());
            const uint8_t b = pieceByte(ch);
            const bool letter = b != '+' && b != ' ' && b != '-';
            const int x = left + u * t[k].x, y = pad + u * t[k].y;
            // A cell without a letter is a block, as in the grid.
            const CellStyle cell = letter ? letterStyle : CellStyle::Dark;
            dc.SetPen(wxPen(style->gridLine));
            dc.SetBrush(wxBrush(style->lightOf(cell)));
            // One pixel larger than the step, so neighbouring cells share their border line.
            dc.DrawRectangle(x, y, u + 1, u + 1);
            if (letter) pieceLayout.drawLetter(dc, x, y, u + 1, letterStyle, ch, 0);
        }
    }
    return bmp;
}

int TENet::iconSide() const {
    // Four squares of a sixth of a piece cell, 16 pixels at the least.
    return 4 * std::max(4, pieceCell() / 6) + 2;
}

wxPoint TENet::iconAt() const {
    // Centres by the side the icons were last drawn with, so drawIcons must have run before the
    // position means anything.
    return {layout.panelX() + (layout.panelWidth - iconsSide_) / 2, layout.panelTop() + 1};
}

void TENet::drawIcons() {
    iconsSide_ = iconSide();
    for (int s = 0; s < kShapes; ++s) {
        const std::vector<GridPoint>& t = templates_[size_t(s)];
        // Shapes that no piece of the page uses still have an empty template and get no icon.
        if (t.size() != 4) continue;
        int cols = 0, rows = 0;
        for (const GridPoint& c : t) {
            cols = std::max(cols, c.x + 1);
            rows = std::max(rows, c.y + 1);
        }
        const int side = iconsSide_, q = (side - 2) / 4, gap = std::max(1, q / 4);
        wxBitmap bmp(side, side, 24);
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(style->tabActive));
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->tabTextActive));
        // The last square's gap is not painted, so it is added back when centring: for side 26, q
        // 6, gap 1 and four columns, x0 is (26 - 24 + 1) / 2 = 1.
        const int x0 = (side - q * cols + gap) / 2, y0 = (side - q * rows + gap) / 2;
        for (const GridPoint& c : t) dc.DrawRectangle(x0 + q * c.x, y0 + q * c.y, q - gap, q - gap);
        // A bitmap must be released from its memory DC before it is used elsewhere, here before it
        // is stored.
        dc.SelectObject(wxNullBitmap);
        icons_[size_t(s)] = bmp;
    }
}

// ---- state --------------------------------------------------------------------------

int TENet::pieceAt(int col, int row) const {
    // The bounds check comes first because callers pass neighbours and a cursor that may be (-1,
    // -1); those get -1 rather than a read outside pieceOf_.
    return grid->inside(col, row) ? pieceOf_[size_t(grid->index(col, row))] : -1;
}

bool TENet::isEntryShown(int i) {
    if (!entries.valid(i)) return false;
    const Entry& e = entries.items[size_t(i)];
    // A piece leaves the panel as soon as it stands in the grid, so this follows inGrid_ and
    // changes with each sync.
    return shapeOfEntry(i) == currentShape && !inGrid(i) && !e.fixed;
}

// Says whether piece i may stand with its first cell at (x, y), judged against the cells passed
// in. syncFromHistory passes initialCells, so that a placement is held against the given letters
// alone; a click passes the current cells, so letters of a piece already standing there count as
// well.
bool TENet::fitsRegion(int i, int x, int y, const std::vector<uint8_t>& cells) const {
    const int p = pieceAt(x, y);
    if (p < 0) return false;
    const Piece& region = pieces_[size_t(p)];
    // The position must be the region's first cell. Any other cell of the same region is refused,
    // which is why onCellClick passes region.cells[0] and not the clicked cell.
    if (region.cells[0] != GridPoint{x, y} || region.shape != shapeOfEntry(i)) return false;
    const wxString& chars = entries.items[size_t(i)].answer;
    if (chars.length() < region.cells.size()) return false;
    for (size_t k = 0; k < region.cells.size(); ++k) {
        const GridPoint c = region.cells[k];
        if (!slots::cellAgrees(cells[size_t(grid->index(c.x, c.y))], wchar_t(chars[k].GetValue()))) return false;
    }
    return true;
}

void TENet::syncFromHistory() {
    // Rebuilding from the start means that taking a piece back needs no erasing: it is simply not
    // written again.
    grid->cells = grid->initialCells;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        // A placement from the solution file is checked before any of its
        // cells is written: the region of the piece's shape starting there,
        // and the letters the page gives.
        inGrid_[size_t(i)] = (e.placed || e.fixed) && fitsRegion(i, e.x, e.y, grid->initialCells);
        if (!inGrid_[size_t(i)]) continue;
        // The lookup is valid because fitsRegion has just found a region at this position and an
        // answer long enough for it.
        const Piece& region = pieces_[size_t(pieceAt(e.x, e.y))];
        for (size_t k = 0; k < region.cells.size(); ++k)
            grid->setCell(region.cells[k].x, region.cells[k].y, pieceByte(wchar_t(e.answer[k].GetValue())));
    }
    refresh();
}

void TENet::advanceShape(int index) {
    // C++ keeps the sign of a remainder, so kShapes is added before the second modulo: index -1
    // becomes kShapes - 1, and kShapes becomes 0.
    int s = ((index % kShapes) + kShapes) % kShapes;
    int steps = 0;
    // Shapes without pieces are passed over upward and round the end; the step count ends the
    // search after one full turn.
    while (!hasShape(s) && steps < kShapes) {
        s = (s + 1) % kShapes;
        ++steps;
    }
    if (!hasShape(s)) return;  // a page without pieces
    currentShape = s;
    // The scroll position and the current entry belong to the old shape's list, so both are reset.
    firstShownEntry = 0;
    history->selectEntry(-1);
    refresh();
}

// ---- input --------------------------------------------------------------------------

void TENet::onMouseMove(int x, int y) {
    if (!traits().hoverCursor || !gridPicture.IsOk()) return;
    const wxPoint cell = layout.cellAt(x, y);
    // Every position off the grid becomes (-1, -1), so moving about outside counts as no change
    // after the first time.
    const GridPoint to = grid->inside(cell.x, cell.y) ? GridPoint{cell.x, cell.y} : GridPoint{-1, -1};
    // Without this the page would be refreshed for each pixel the pointer moves within one cell.
    if (to == history->cursor()) return;
    // The cursor is not a move; nothing else is selected here.
    history->setSelection(history->selStart(), to, history->across());
    refresh();
}

void TENet::onCellClick(int col, int row, bool right) {
    if (!grid->inside(col, row)) {
        // A click off the grid drops the cursor and the current piece but leaves the word start
        // and direction alone.
        history->setSelection(history->selStart(), GridPoint{-1, -1}, history->across());
        history->selectEntry(-1);
        refresh();
        return;
    }
    history->setSelection(history->selStart(), GridPoint{col, row}, history->across());
    const Piece& region = pieces_[size_t(pieceAt(col, row))];
    // A placed piece is recorded by its region's first cell, so a click on any of the four cells
    // leads to the same entry.
    const GridPoint first = region.cells[0];
    if (right) {
        // Looks for the piece standing in this region; fixed ones are passed over and so cannot be
        // taken out.
        int found = -1;
        for (int i = 0; i < entries.count() && found < 0; ++i)
            if (inGrid(i) && !entries.items[size_t(i)].fixed && entries.items[size_t(i)].x == first.x &&
                entries.items[size_t(i)].y == first.y)
                found = i;
        if (found >= 0) {
            // unplaceEntry takes no index, so the piece to take back is made the current one
            // first.
            makeEntryCurrent(found);
            history->unplaceEntry();
            syncFromHistory();
        } else {
            history->selectEntry(-1);
            refresh();
        }
        return;
    }
    // A click on a region of another shape just turns the panel to that shape; placing a piece
    // there takes a further click.
    if (region.shape != currentShape) {
        advanceShape(region.shape);
        return;
    }
    const int cur = entries.current;
    // Nothing is placed without text in the strip, or when the current entry is missing, already
    // in the grid or of another shape.
    if (stripText().empty() || !entries.valid(cur) || inGrid(cur) || shapeOfEntry(cur) != currentShape) return;
    if (!fitsRegion(cur, first.x, first.y, grid->cells)) return;
    // The history records the move first; the grid changes only when syncFromHistory at the end
    // reads the placement back.
    history->placeEntry(true, first.x, first.y);
    history->selectEntry(-1);
    selectWord(history->across(), -1, -1, -1, -1);
    history->setSelection(history->selStart(), GridPoint{col, row}, history->across());  // the pointer is still there
    syncFromHistory();
}

// ---- drawing ------------------------------------------------------------------------

void TENet::drawBorders(wxDC& dc, int originX, int originY, int s, int bar) const {
    const int w = grid->width, h = grid->height;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->gridLine));
    // Bars centred on the lines: the frame around the grid, then every line
    // between two cells of different pieces.
    const int left = originX + s / 2, top = originY + s / 2, half = bar / 2;
    dc.DrawRectangle(left - half, top - half, s * w + bar, bar);
    dc.DrawRectangle(left - half, top + s * h - half, s * w + bar, bar);
    dc.DrawRectangle(left - half, top - half, bar, s * h + bar);
    dc.DrawRectangle(left + s * w - half, top - half, bar, s * h + bar);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int px = left + x * s, py = top + y * s;
            // The bar's extra length carries it half a bar past both ends, so that bars meeting at
            // a corner close without a notch.
            if (x < w - 1 && pieceAt(x + 1, y) != pieceAt(x, y)) dc.DrawRectangle(px + s - half, py - half, bar, s + bar);
            if (y < h - 1 && pieceAt(x, y + 1) != pieceAt(x, y)) dc.DrawRectangle(px - half, py + s - half, s + bar, bar);
        }
}

// Returns the region under the cursor if it has the current shape, else null with text untouched.
// The text gets at least four characters, as drawPage indexes it by cell; "+" agrees with any
// cell, so without a piece in the strip nothing clashes.
const TENet::Piece* TENet::shownCursorPiece(wxString& text) {
    const GridPoint c = history->cursor();
    const int p = pieceAt(c.x, c.y);
    if (p < 0 || pieces_[size_t(p)].shape != currentShape) return nullptr;
    text = stripText();
    if (text.length() < 4) text = "++++";
    return &pieces_[size_t(p)];
}

void TENet::drawPage(wxDC& dc) {
    const int s = layout.cellSize;
    if (hasShape(currentShape) && icons_[size_t(currentShape)].IsOk())
        dc.DrawBitmap(icons_[size_t(currentShape)], iconAt());

    // The regions of the current shape are highlighted just as long as the panel still lists a
    // piece for them.
    bool anyShown = false;
    for (int i = 0; i < entries.count() && !anyShown; ++i) anyShown = isEntryShown(i);
    if (anyShown) {
        for (int x = 0; x < grid->width; ++x)
            for (int y = 0; y < grid->height; ++y) {
                const int piece = pieceAt(x, y);
                if (piece < 0 || pieces_[size_t(piece)].shape != currentShape) continue;
                const uint8_t b = grid->cell(x, y);
                // Blocks and void cells keep the look the grid picture gave them.
                if (b == ' ' || b == '-') continue;
                const wxPoint p = layout.cellPixel(x, y);
                dc.DrawBitmap(layout.cellPicture(CellStyle::Selected), p.x, p.y);
                if (b != '+') layout.drawLetter(dc, p.x, p.y, s + 1, grid->isGiven(x, y) ? CellStyle::Dark : CellStyle::Selected, b, 0);
            }
    }

    wxString text;
    if (const Piece* cursorPiece = shownCursorPiece(text)) {
        const Piece& region = *cursorPiece;
        for (size_t k = 0; k < region.cells.size(); ++k) {
            const GridPoint cell = region.cells[k];
            uint8_t b = grid->cell(cell.x, cell.y);
            // Void cells are read as blocks, so the single test against "-" further down covers
            // both.
            if (b == ' ') b = '-';
            const wchar_t ch = wchar_t(text[k].GetValue());
            const bool clash = !slots::cellAgrees(b, ch);
            const CellStyle st = clash ? CellStyle::Clash : CellStyle::Current;
            const wxPoint px = layout.cellPixel(cell.x, cell.y);
            // A block that agrees with the piece is not painted over; one that clashes is, in the
            // clash style.
            if (clash || b != '-') dc.DrawBitmap(layout.cellPicture(st), px.x, px.y);
            // The strip's character shows only in an empty cell; a filled or clashing cell keeps
            // its own content, so the player sees what stands in the way.
            const wchar_t shown = clash || b != '+' ? tum::cp1251::letterChar(b) : ch;
            // The range runs from А to ё in Unicode, so "+" and "-" are never drawn as letters.
            const bool cyrillic = shown >= 0x410 && shown <= 0x451;
            const CellStyle letterStyle = !clash && grid->isGiven(cell.x, cell.y) ? CellStyle::Dark : st;
            if (cyrillic) layout.drawLetter(dc, px.x, px.y, s + 1, letterStyle, shown, 0);
        }
    }
    // Piece borders stand out from the grid lines at any cell size.
    drawBorders(dc, layout.originX, layout.originY, s, std::max(3, s / 12));
}

void TENet::addShownPieces(ShownPieces& pieces) {
    const bool icon = hasShape(currentShape) && icons_[size_t(currentShape)].IsOk();
    // The shape number is the key, so changing the tab repaints the icon even though its rectangle
    // stays the same.
    pieces.push_back({icon ? wxRect(iconAt(), icons_[size_t(currentShape)].GetSize())
                           : wxRect(),
                      wxString::Format("%d", currentShape)});
    // Every cell: shown as a cell of the current shape, or of the cursor's
    // piece with the letter the strip puts there.
    std::vector<wxString> keys(grid->cells.size());
    // A cell's key joins both highlights: "s" for a cell of the current shape, then "c" and the
    // strip's character under the cursor's piece. A change in either gives another key.
    auto at = [&](int x, int y) -> wxString& { return keys[size_t(grid->index(x, y))]; };
    bool anyShown = false;
    for (int i = 0; i < entries.count() && !anyShown; ++i) anyShown = isEntryShown(i);
    for (int x = 0; x < grid->width && anyShown; ++x)
        for (int y = 0; y < grid->height; ++y) {
            const int piece = pieceAt(x, y);
            if (piece >= 0 && pieces_[size_t(piece)].shape == currentShape) at(x, y) = "s";
        }
    wxString text;
    // Uses the same helper as drawPage, so the keys name the same region and text that are drawn.
    if (const Piece* region = shownCursorPiece(text))
        for (size_t k = 0; k < region->cells.size() && k < text.length(); ++k)
            at(region->cells[k].x, region->cells[k].y) += wxString("c") + text[k];
    addCellPieces(pieces, keys);
}

void TENet::drawForPrint(int width, int /*height*/, int cellSize) {
    const int c = cellSize;
    // The grid with its given letters only, the frame and the piece borders.
    tumCro paper = *grid;
    paper.cells = paper.initialCells;
    wxBitmap picture = GridPicture::render(layout, paper, c, true, true, false);
    // The piece borders as much thicker than the grid's lines as on screen.
    const int bar = std::max({2, printDpi / 50, c / 12});
    {
        wxMemoryDC dc(picture);
        drawBorders(dc, 0, 0, c, bar);
    }
    printPictures.push_back(picture);

    // The pieces below at the grid's scale, by shape, each drawn as its
    // shape with its letters.
    const int u = std::max(4, c), gap = u / 2;
    // Positions are in pixels from the picture's top left corner; the final place on the paper is
    // added when it is drawn.
    struct Placed {
        int entry, x, y;
    };
    std::vector<Placed> placed;
    int x = 0, y = gap / 2, rowHeight = 0;
    for (int shape = 0; shape < kShapes; ++shape)
        for (int i = 0; i < entries.count(); ++i) {
            if (shapeOfEntry(i) != shape) continue;
            int cols = 0, rows = 0;
            for (const GridPoint& t : templates_[size_t(shape)]) {
                cols = std::max(cols, t.x + 1);
                rows = std::max(rows, t.y + 1);
            }
            // Starts a new row when the piece would pass the right edge. With width 500, cells of
            // 40 and gap 20, pieces four cells long start at 0 and 180; a third at 360 would end
            // at 520 and wraps. A piece at x = 0 stays, however wide.
            if (x > 0 && x + cols * u > width) {
                x = 0;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            placed.push_back({i, x, y});
            x += cols * u + gap;
            // The tallest piece sets how far down the next row begins.
            rowHeight = std::max(rowHeight, rows * u);
        }
    if (placed.empty()) return;
    const int height = y + rowHeight + gap / 2;
    // The drawing function captures its data by value, so shapes, letters and positions are
    // gathered into locals and it does not refer back to the page's entries.
    std::vector<std::vector<GridPoint>> shapes(templates_.begin(), templates_.end());
    std::vector<wxString> chars;
    std::vector<int> shapeOfPlaced;
    for (const Placed& p : placed) {
        chars.push_back(entries.items[size_t(p.entry)].answer);
        shapeOfPlaced.push_back(shapeOfEntry(p.entry));
    }
    // A local pointer keeps the function from capturing the page itself. The style is not copied,
    // so it must live as long as the picture may still be drawn.
    PageStyle* st = style;
    const int pen = std::max(1, printDpi / 100);
    printPictures.push_back(PrintPicture::drawn(width, height, [=](wxDC& dc, int ox, int oy) {
        GridLayout letters;
        letters.style = st;
        for (size_t n = 0; n < placed.size(); ++n) {
            const std::vector<GridPoint>& t = shapes[size_t(shapeOfPlaced[n])];
            for (size_t k = 0; k < t.size() && k < chars[n].length(); ++k) {
                const int cx = ox + placed[n].x + t[k].x * u, cy = oy + placed[n].y + t[k].y * u;
                const wchar_t ch = wchar_t(chars[n][k].GetValue());
                const uint8_t b = pieceByte(ch);
                const bool letter = b != '+' && b != ' ' && b != '-';
                // Paper: black lines, blocks grey.
                dc.SetPen(wxPen(*wxBLACK, pen));
                dc.SetBrush(letter ? *wxWHITE_BRUSH : wxBrush(PageStyle::kPaperGrey));
                dc.DrawRectangle(cx, cy, u + 1, u + 1);
                if (letter) {
                    letters.drawLetter(dc, cx, cy, u + 1, CellStyle::Dark, ch, 0);
                }
            }
        }
    }));
}
