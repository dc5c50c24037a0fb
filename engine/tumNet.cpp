/*
 * Draws a page made of a letter grid with an optional entry panel, word strip and rulers, and
 * turns mouse and key input into moves on it. Input is mapped to a cell, an entry or a strip
 * letter, the change goes through the history, and refresh() or refreshAll() then asks for a
 * repaint. Requests made while repaints are held are merged into one, and a partial repaint covers
 * only the pieces that changed. The panel's drawing, hit testing and scrolling share
 * firstShownEntry and the same row and height rules, so they have to change together.
 */
#include "engine/tumNet.h"

#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "engine/rules/Solution.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"
#include "options/tumOptions.h"

#include <wx/dc.h>
#include <wx/window.h>

#include <algorithm>

tumNet::tumNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNetBase(h, pageData, c, t) {}

tumNet::~tumNet() = default;

// While repaints are held only the wish is noted, and a wish for the whole page already noted is
// not weakened to one for the changes.
void tumNet::refresh() {
    if (!canvas) return;
    if (repaintsHeld_ > 0) {
        if (wanted_ == Wanted::Nothing) wanted_ = Wanted::Changes;
        return;
    }
    askRepaint(Wanted::Changes);
}

// The record of what is shown is dropped even without a canvas or while repaints are held, and the
// noted wish for everything replaces one for the changes.
void tumNet::refreshAll() {
    shown_.forget();
    if (!canvas) return;
    if (repaintsHeld_ > 0) {
        wanted_ = Wanted::All;
        return;
    }
    askRepaint(Wanted::All);
}

// Holds nest: with two of them the first release only counts down from 2 to 1, and the second
// sends the one merged request.
void tumNet::releaseRepaints() {
    if (repaintsHeld_ > 0 && --repaintsHeld_ > 0) return;
    const Wanted wanted = wanted_;
    // Cleared before asking, so that the request is sent once.
    wanted_ = Wanted::Nothing;
    if (wanted != Wanted::Nothing) askRepaint(wanted);
}

void tumNet::askRepaint(Wanted wanted) {
    if (!canvas) return;
    wxRegion area;
    // Before the first layout there are no positions to compare, so the whole page is asked for.
    const bool all = wanted == Wanted::All || !traits().partialRepaint || layout.clientWidth <= 0;
    if (all) {
        shown_.forget();
        // At least 1 by 1, so the region is not empty before the layout knows the window's size.
        area = wxRegion(wxRect(0, 0, std::max(layout.clientWidth, 1), std::max(layout.clientHeight, 1)));
    } else {
        area = shown_.changes(*this, *this);
        if (area.IsEmpty()) return;
    }
    // Collects over several requests until takeDamage hands it over, whichever way the repaint is
    // asked for below.
    damage_.Union(area);
    // A repaint target takes the place of the canvas: the window itself is not asked as well.
    if (repaintTarget_) {
        if (all)
            repaintTarget_->repaintAll();
        else
            repaintTarget_->repaintArea(area);
        return;
    }
    if (all) {
        canvas->Refresh(false);
        return;
    }
    // Rectangle by rectangle rather than by the bounding box, so two distant cells do not repaint
    // everything between them.
    for (wxRegionIterator r(area); r; ++r) canvas->RefreshRect(r.GetRect(), false);
}

namespace {

// FNV-1a over the bytes of a value.
struct KeyHash {
    // The product wraps modulo 2^64, as FNV-1a expects of an unsigned 64-bit value.
    uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's own bytes, so it suits plain values such as numbers and points; a type
    // that holds pointers or padding would give different keys for equal values.
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
    // Strings need their own overload because the template would hash the string object instead of
    // its characters. The length at the end separates neighbouring strings: "ab" then "c" would
    // otherwise hash like "a" then "bc".
    void add(const wxString& s) {
        for (wxUniChar c : s) add(c.GetValue());
        add(int(s.length()));
    }
};

}  // namespace

// Boils the state down to 16 hex digits: grid letters and marks, cursor, selection, entries in
// list order, strip position and panel scroll. Something else that changes how the page looks
// shows in the key only once it is added here.
wxString tumNet::stateKey() const {
    KeyHash k;
    k.add(grid->cells.data(), grid->cells.size());
    k.add(grid->marks.data(), grid->marks.size());
    k.add(history->cursor());
    k.add(history->selStart());
    k.add(history->across());
    k.add(entries.current);
    for (const Entry& e : entries.items) {
        k.add(e.answer);
        k.add(e.text);
        k.add(e.x);
        k.add(e.y);
        k.add(e.across);
        k.add(e.placed);
        k.add(e.fixed);
        k.add(e.mark);
    }
    k.add(stripIndex);
    k.add(firstShownEntry);
    return wxString::Format("%016llx", static_cast<unsigned long long>(k.h));
}

// One piece per cell, in the order of the grid's cells, with `keys` indexed by grid->index. A cell
// beyond the end of `keys` gets an empty key. Each piece is cellSize + 1 pixels wide and high, the
// same size drawLetter is given for a cell.
void tumNet::addCellPieces(ShownPieces& pieces, const std::vector<wxString>& keys) const {
    const int s = layout.cellSize;
    for (int x = 0; x < grid->width; ++x)
        for (int y = 0; y < grid->height; ++y) {
            const size_t i = size_t(grid->index(x, y));
            pieces.push_back({wxRect(layout.cellPixel(x, y), wxSize(s + 1, s + 1)), i < keys.size() ? keys[i] : wxString()});
        }
}

wxRegion tumNet::takeDamage() {
    // Copied before clearing, so each damaged area is handed out once and later requests start
    // from an empty region.
    wxRegion taken = damage_;
    damage_.Clear();
    return taken;
}

// ---- drawing ------------------------------------------------------------------

void tumNet::paint(wxDC& dc, int clientWidth, int clientHeight) {
    // Without a grid of at least one cell there is nothing to lay out, and nothing is drawn.
    if (!grid || grid->width < 1 || grid->height < 1) return;
    bool changed = false;
    // A kind that sizes its panel from the cell size (in onLayoutChanged)
    // is laid out once more with the width it chose, so that the grid and
    // the panel are centred with the panel's real width.
    for (int pass = 0; pass < 2; ++pass) {
        // True when the layout changed. A second pass that changes nothing ends the loop below,
        // while `changed` still remembers the first one for the rulers and the full repaint.
        const bool now = layout.doLayout(grid->width, grid->height, clientWidth, clientHeight);
        changed = changed || now;
        // A window too small for even one-pixel cells: leave before any picture is built or drawn.
        if (layout.cellSize < 1) return;
        // Brings the cached grid picture up to date: whole after a new cell
        // size, else only the cells that changed.
        gridPicture.update(layout, *grid, traits().showNumbers);
        if (!now) break;
        followPanelScale();
        // Kept to see whether onLayoutChanged picks another width. Going from 200 to 260, say,
        // moves the centred grid, so the second pass is needed; an unchanged width ends the loop.
        // A panel with a minimum width gets no second pass either.
        const int panelWidth = layout.panelWidth;
        onLayoutChanged();
        if (layout.panelWidth == panelWidth || layout.panelMinWidth > 0) break;
    }

    // A clipped paint (traits().partialRepaint) draws the same, and only the clipped
    // area's pixels change: everything is drawn in the same order.
    wxRect clip;
    // A clip box that covers the whole client area counts as unclipped, since such a paint shows
    // the full page.
    const bool clipped = dc.GetClippingBox(clip) &&
                         !clip.Contains(wxRect(0, 0, layout.clientWidth, layout.clientHeight));
    if (changed && clipped && canvas) {  // the new layout needs all of it
        if (repaintTarget_)
            repaintTarget_->repaintAll();
        else
            canvas->Refresh(false);
    }
    // The background as a filled rectangle rather than Clear(): a clear
    // replaces pixels (an unbounded operation), slow under a clip of many
    // rectangles.
    dc.SetBackground(wxBrush(style->background));
    {
        // The pen and brush are put back after the fill, so the drawing that follows finds the
        // ones the caller set.
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(dc.GetBackground());
        const wxSize all = dc.GetSize();
        // The larger of the two sizes, so neither the drawing surface nor the laid out area keeps
        // old pixels at its edges.
        dc.DrawRectangle(0, 0, std::max(all.x, layout.clientWidth), std::max(all.y, layout.clientHeight));
        dc.SetPen(pen);
        dc.SetBrush(brush);
    }
    dc.DrawBitmap(gridPicture.bitmap(), layout.originX, layout.originY);
    // From here on each layer covers the ones before it: the selection goes over the grid picture,
    // and the wrong marks come last so that neither the selection nor the page's own drawing hides
    // them.
    if (traits().showSelection) drawSelection(dc);
    if (traits().showEntryPanel) drawEntryPanel(dc);
    if (traits().wordStrip) drawWordStrip(dc, stripText());
    if (traits().showRulers) drawRulers(dc, changed);
    drawPage(dc);
    drawWrongMarks(dc);
    // Only an unclipped paint has put every piece on the screen, so only then may the whole page
    // be recorded as shown. After a clipped one, changes outside the clip would be taken for
    // painted.
    if (traits().partialRepaint && !clipped) shown_.take(*this, *this);
}

// In a row "аб-вг" selected from its first cell, a word selection stops at the "-" and gives two
// cells, while wholeLine steps over it and gives four. A start of (-1, -1) means no selection and
// gives none.
std::vector<GridPoint> tumNet::selectedCells() const {
    std::vector<GridPoint> cells;
    const GridPoint start = history->selStart();
    if (start.x == -1 && start.y == -1) return cells;
    const bool across = history->across();
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    int x = start.x, y = start.y;
    // With wholeLine the walk begins at the edge, wherever in the line the selection starts.
    if (traits().wholeLine) {
        if (across)
            x = 0;
        else
            y = 0;
    }
    for (; grid->inside(x, y); x += dx, y += dy) {
        const uint8_t b = grid->cell(x, y);
        if (b == ' ' || b == '-') {
            if (traits().wholeLine) continue;
            break;
        }
        cells.push_back({x, y});
    }
    return cells;
}

// The cell picture drawn here covers what the grid picture shows of the cell, so its number and
// letter have to be drawn again on top.
void tumNet::drawSelection(wxDC& dc) {
    const int s = layout.cellSize;
    for (const GridPoint& c : selectedCells()) {
        const int x = c.x, y = c.y;
        const uint8_t b = grid->cell(x, y);
        const bool isCursor = x == history->cursor().x && y == history->cursor().y;
        const CellStyle st = traits().markCursorCell && isCursor ? CellStyle::Current : CellStyle::Selected;
        const wxPoint p = layout.cellPixel(x, y);
        dc.DrawBitmap(layout.cellPicture(st), p.x, p.y);
        if (traits().showNumbers) layout.drawNumber(dc, p.x, p.y, grid->number(x, y));
        // A given letter keeps its dark style under the selection, so it can still be told from
        // one the player entered.
        if (grid->holdsLetter(x, y)) layout.drawLetter(dc, p.x, p.y, s + 1, grid->isGiven(x, y) ? CellStyle::Dark : st, b, 0);
    }
}

// Without `checked` the new marks replace all old ones. With it only the marks on the checked
// cells are replaced: after checking one word, the marks elsewhere stay.
void tumNet::markWrong(const std::vector<GridPoint>& wrong, const std::vector<GridPoint>* checked) {
    if (!checked)
        wrongMarks_.clear();
    else
        wrongMarks_.erase(std::remove_if(wrongMarks_.begin(), wrongMarks_.end(),
                                         [&](const WrongMark& m) {
                                             return std::find(checked->begin(), checked->end(), m.cell) !=
                                                    checked->end();
                                         }),
                          wrongMarks_.end());
    const tumCro* letters = letterGrid();
    // Each mark keeps the byte its cell held at the check, which is how wrongMarks later notices a
    // change. Cells outside the letter grid get no mark.
    for (const GridPoint& c : wrong)
        if (letters && letters->inside(c.x, c.y)) wrongMarks_.push_back({c, letters->cell(c.x, c.y)});
}

// Drops outdated marks as it reads them: once a cell marked with "а" holds "б", its mark is gone,
// and typing "а" again later does not bring it back. Without a letter grid every mark goes.
std::vector<GridPoint> tumNet::wrongMarks() {
    const tumCro* letters = letterGrid();
    wrongMarks_.erase(std::remove_if(wrongMarks_.begin(), wrongMarks_.end(),
                                     [&](const WrongMark& m) {
                                         return !letters || !letters->inside(m.cell.x, m.cell.y) ||
                                                letters->cell(m.cell.x, m.cell.y) != m.byte;
                                     }),
                      wrongMarks_.end());
    std::vector<GridPoint> cells;
    for (const WrongMark& m : wrongMarks_) cells.push_back(m.cell);
    return cells;
}

void tumNet::drawWrongMarks(wxDC& dc) {
    const std::vector<GridPoint> marked = wrongMarks();
    if (marked.empty()) return;
    // Not null here: without a letter grid wrongMarks() has dropped every mark and the method has
    // returned.
    const tumCro* letters = letterGrid();
    const int s = layout.cellSize;
    const wxColour& ink = style->letterColour(CellStyle::Wrong);
    for (const GridPoint& c : marked) {
        const wxPoint p = layout.cellPixel(c.x, c.y);
        dc.DrawBitmap(layout.cellPicture(CellStyle::Wrong), p.x, p.y);
        if (traits().showNumbers) layout.drawNumber(dc, p.x, p.y, grid->number(c.x, c.y));
        const uint8_t b = letters->cell(c.x, c.y);
        // A "-" is drawn as well, so a cell wrongly marked black shows what is wrong in it.
        if (letters->holdsLetter(c.x, c.y) || b == '-')
            layout.drawLetter(dc, p.x, p.y, s + 1, CellStyle::Wrong, b, 0);
        // A corner cut off in the letter's colour: the mark reads without
        // telling the colours apart.
        const int k = std::max(3, s / 4);
        const wxPoint corner[3] = {{p.x + s - k, p.y + 1}, {p.x + s, p.y + 1}, {p.x + s, p.y + 1 + k}};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ink));
        dc.DrawPolygon(3, corner);
    }
}

namespace {

// An entry's picture in the panel; the last one shown is cut at the panel's
// bottom edge, under its marker.
void drawPanelPicture(wxDC& dc, const wxBitmap& picture, int x, int y, int bottom) {
    // A picture 40 high at y 380 with the bottom at 400 is cut to its upper 20 rows. One that
    // starts at or below the bottom is not drawn, as a cut of no height is no valid bitmap.
    if (y + picture.GetHeight() <= bottom)
        dc.DrawBitmap(picture, x, y);
    else if (y < bottom)
        dc.DrawBitmap(picture.GetSubBitmap(wxRect(0, 0, picture.GetWidth(), bottom - y)), x, y);
}

}  // namespace

// Draws from the top down: tab titles, the upper marker when entries are hidden above, then the
// entries from firstShownEntry until the panel is full. panelEntryAt walks the same heights to
// find a clicked entry, so a change of spacing here has to be made there too.
void tumNet::drawEntryPanel(wxDC& dc) {
    const int px = layout.panelX();
    const int width = layout.panelWidth;
    const int titles = int(layout.tabTitles.size());
    const int top = layout.panelTop(), bottom = layout.panelBottom();
    const int tabs = layout.tabsHeight(), marker = layout.markerHeight();
    // The tab titles are measured and laid out on every paint: not for a
    // clip that lies wholly below them (twice their band, for a title
    // taller than it).
    wxRect clip;
    const bool tabsClipped = dc.GetClippingBox(clip) && !clip.Intersects(wxRect(0, top, layout.clientWidth, 2 * tabs));
    if (titles > 0 && width > 0 && !tabsClipped) {
        const int tabWidth = width / titles;
        const int active = panelTab();
        dc.SetPen(wxPen(style->tabOutline, 1));
        dc.SetFont(style->textFont(layout.panelMinWidth > 0 ? layout.textPoints() : 10));
        for (int i = 0; i < titles; ++i) {
            const bool on = i == active;
            dc.SetBrush(wxBrush(on ? style->tabActive : style->tab));
            // One pixel wider than the tab's share, so that neighbouring tabs overlap in a single
            // outline.
            dc.DrawRectangle(px + i * tabWidth, top, tabWidth + 1, tabs - 2);
            const wxString& title = layout.tabTitles[size_t(i)];
            if (title.empty()) continue;
            wxCoord tw = 0, th = 0;
            dc.GetTextExtent(title, &tw, &th);
            dc.SetTextForeground(on ? style->tabTextActive : style->tabText);
            dc.DrawText(title, px + i * tabWidth + (tabWidth - tw) / 2, top + std::max(0, (tabs - 2 - th) / 2));
        }
    }
    const bool hasMarker = layout.markerPicture.IsOk();
    int y = top + tabs;
    // The marker's height is taken up even when its picture is missing, because the hit test
    // counts it too.
    if (hiddenAbove()) {
        if (hasMarker) dc.DrawBitmap(layout.markerPicture, px, y);
        y += marker;
    }
    if (panelColumns > 1) {
        const std::vector<std::vector<int>> rows = panelRows();
        const int column = width / panelColumns;
        // The first row is the one that holds firstShownEntry, so a row is drawn whole even if the
        // entry is not its first.
        for (size_t r = rowOfEntry(rows, firstShownEntry); r < rows.size() && y < bottom; ++r) {
            for (size_t k = 0; k < rows[r].size(); ++k) {
                const wxBitmap& picture = entryPictureOf(rows[r][k], entryHighlight(rows[r][k]));
                drawPanelPicture(dc, picture, px + int(k) * column, y, bottom);
            }
            y += rowHeight(rows[r]);
            // Only a row that runs past the bottom brings the lower marker; one that ends exactly
            // on it does not.
            if (y > bottom) {
                if (hasMarker) dc.DrawBitmap(layout.markerPicture, px, bottom - marker);
                break;
            }
        }
        return;
    }
    // Entries that isEntryShown refuses take no space, neither here nor in the hit test or the
    // scrolling.
    for (int i = std::max(0, firstShownEntry); i < entries.count(); ++i) {
        if (!isEntryShown(i)) continue;
        const wxBitmap& picture =
            entryPictureOf(i, entryHighlight(i));
        drawPanelPicture(dc, picture, px, y, bottom);
        y += picture.GetHeight();
        if (y > bottom) {
            if (hasMarker) dc.DrawBitmap(layout.markerPicture, px, bottom - marker);
            break;
        }
    }
}

// Fills the rows with shown entries in list order: five of them in two columns give {0, 1}, {2,
// 3}, {4}. A row is made only when an entry goes into it, so front() and back() of a row can be
// used without a check.
std::vector<std::vector<int>> tumNet::panelRows() {
    std::vector<std::vector<int>> rows;
    const size_t n = size_t(std::max(1, panelColumns));
    for (int i = 0; i < entries.count(); ++i) {
        if (!isEntryShown(i)) continue;
        if (rows.empty() || rows.back().size() == n) rows.emplace_back();
        rows.back().push_back(i);
    }
    return rows;
}

// Looks for the first row whose last entry is not before `entry`. A hidden entry thus leads to the
// next row: with rows {0, 1} and {4, 5}, entry 3 gives row 1. rows.size() means that nothing is
// shown from there on.
size_t tumNet::rowOfEntry(const std::vector<std::vector<int>>& rows, int entry) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].back() >= entry) return r;
    return rows.size();
}

// The tallest entry sets the height of the whole row, so shorter neighbours leave blank space
// below them.
int tumNet::rowHeight(const std::vector<int>& row) {
    int h = 0;
    for (int i : row) h = std::max(h, entryHeight(i));
    return h;
}

// Applies only to a panel that has a minimum width. It runs after each changed layout, so it
// compares width and text size first and rewraps the entries only when one of them differs.
void tumNet::followPanelScale() {
    if (layout.panelMinWidth <= 0 || !canvas) return;
    const int points = layout.textPoints();
    if (entries.panelWidth == layout.panelWidth && entries.textPoints == points) return;
    rewrapEntries(entries, layout.panelWidth, points);
    layout.makeMarkerPicture();
}

void tumNet::drawRulers(wxDC& dc, bool layoutChanged) {
    // The ruler pictures are kept between paints and rebuilt only after a layout change or while
    // one is missing. If one is still missing after that, neither is drawn.
    if (layoutChanged || !layout.columnRuler.IsOk() || !layout.rowRuler.IsOk()) layout.rebuildRulers();
    if (!layout.columnRuler.IsOk() || !layout.rowRuler.IsOk()) return;
    // The rulers are a row of cells above the grid and a column left of it.
    dc.DrawBitmap(layout.columnRuler, layout.cellPixel(0, -1));
    dc.DrawBitmap(layout.rowRuler, layout.cellPixel(-1, 0));
}

// ---- mouse ---------------------------------------------------------------------

void tumNet::handlePress(bool right, int x, int y) {
    lastMouse = wxPoint(x, y);
    // Fetched once, so that the hit test and the letter lookup below measure the same text.
    const wxString text = stripText();
    switch (layout.hitTest(text, x, y)) {
    case GridLayout::Region::Grid: {
        const wxPoint cell = layout.cellAt(x, y);
        onCellClick(cell.x, cell.y, right);
        break;
    }
    case GridLayout::Region::Tabs:
        if (!right) onTabsClick(x - layout.panelX());
        break;
    // The scroll markers go the same way as the entries; panelEntryAt then finds no entry on the
    // upper one, as its walk starts below it.
    case GridLayout::Region::PanelUp:
    case GridLayout::Region::PanelEntries:
    case GridLayout::Region::PanelDown:
        onPanelClick(x, y, right);
        break;
    case GridLayout::Region::Strip:
        onStripClick(layout.stripLetterAt(text, x), right);
        break;
    case GridLayout::Region::None:
        onOtherClick(x, y, right);
        break;
    }
}

void tumNet::onMouseMove(int x, int y) {
    if (!traits().hoverCursor || !gridPicture.IsOk()) return;
    const wxPoint cell = layout.cellAt(x, y);
    // With the direction kept, moving within the cursor's cell does nothing; otherwise every small
    // movement would switch between across and down.
    setCursor(true, cell.x, cell.y);
}

void tumNet::onStripClick(int index, bool right) {
    stripIndex = index;
    // "+" stands for a letter not filled in, so a right click empties the position it selects.
    if (right) history->setEntryAnswerLetter(index, '+');
    refresh();
}

// Adds up the heights of the shown entries from the top of the list. With the list at 50 and
// entries 30 high, y 85 lies in the second one (80 to 109). A y above the first entry or below the
// last gives -1.
int tumNet::panelEntryAt(int y) {
    int top = layout.panelTop() + layout.tabsHeight() + (hiddenAbove() ? layout.markerHeight() : 0);
    for (int i = std::max(0, firstShownEntry); i < entries.count() && top <= y; ++i) {
        if (!isEntryShown(i)) continue;
        const int h = entryHeight(i);
        if (y < top + h) return i;
        top += h;
    }
    return -1;
}

// Here x counts from the panel's left edge, while y stays a window coordinate.
int tumNet::panelEntryAt(int x, int y) {
    if (panelColumns <= 1) return panelEntryAt(y);
    const int column = std::max(1, layout.panelWidth / panelColumns);
    // The division can leave a few pixels over: a width of 200 in three columns gives 66 each, and
    // x 198 and 199 belong to none.
    if (x < 0 || x >= column * panelColumns) return -1;
    int top = layout.panelTop() + layout.tabsHeight() + (hiddenAbove() ? layout.markerHeight() : 0);
    const std::vector<std::vector<int>> rows = panelRows();
    for (size_t r = rowOfEntry(rows, firstShownEntry); r < rows.size() && top <= y; ++r) {
        const int h = rowHeight(rows[r]);
        const size_t k = size_t(x / column);
        // The row is found by its full height, but the entry must reach down to y itself: the
        // blank below a short entry, or beside the last one of an unfinished row, hits nothing.
        if (y < top + h) return k < rows[r].size() && y < top + entryHeight(rows[r][k]) ? rows[r][k] : -1;
        top += h;
    }
    return -1;
}

// A left click selects the entry and a right click toggles its mark where the type has marks. A
// click that meets no entry changes nothing and asks for no repaint.
void tumNet::onPanelClick(int x, int y, bool right) {
    const int found = panelEntryAt(x - layout.panelX(), y);
    if (found < 0) return;
    if (!right) {
        makeEntryCurrent(found);
    } else if (traits().entryMarks) {
        history->toggleEntryMark(found);  // the history flips the mark
    }
    refresh();
}

// ---- entry panel -----------------------------------------------------------------

int tumNet::panelHeight() const {
    // Before the first layout the panel has no edges yet, so the height of the window stands in
    // for it.
    if (layout.clientHeight > 0 || !canvas) return layout.panelBottom() - layout.panelTop();
    return canvas->GetClientSize().GetHeight();
}

// Measured with highlight 0, while the panel moves on by the height of the picture it actually
// draws. A highlight therefore must not change the height, or clicks and scrolling would drift
// away from the drawing.
int tumNet::entryHeight(int i) { return entryPictureOf(i, 0).GetHeight(); }

const wxBitmap& tumNet::entryPictureOf(int i, int highlight) {
    return entryPicture(entries, entries.items[size_t(i)], highlight, entryDrawer);
}

// Entries the panel does not show are passed over, so a scroll position that skips only those
// brings no marker.
bool tumNet::hiddenAbove() {
    for (int i = 0; i < std::min(firstShownEntry, entries.count()); ++i)
        if (isEntryShown(i)) return true;
    return false;
}

// Positive steps go towards the end of the list. They count rows in a panel of several columns,
// else shown entries.
void tumNet::scrollPanel(int steps) {
    if (steps == 0 || !canvas) return;
    // Nothing is repainted when nothing moved (the pointer resting on a
    // scroll strip of a list that cannot scroll further).
    const int before = firstShownEntry;
    if (panelColumns > 1) {
        // By rows: the last first row is the one from which the rows to
        // the end still fill the panel.
        int budget = panelHeight() - layout.tabsHeight() - layout.markerHeight();
        const std::vector<std::vector<int>> rows = panelRows();
        if (rows.empty()) return;
        size_t last = rows.size() - 1;
        for (size_t r = rows.size(); r-- > 0;) {
            const int h = rowHeight(rows[r]);
            // Counting back from the end, a budget of 100 holds two rows of 40, so the last first
            // row is the one before the end. If even the final row is too tall, `last` stays on
            // it.
            if (h > budget) break;
            budget -= h;
            last = r;
        }
        const long row = std::clamp(long(rowOfEntry(rows, firstShownEntry)) + steps, 0L, long(last));
        // The top row gives 0 rather than its first shown entry, so hidden entries before it do
        // not count as scrolled past.
        firstShownEntry = row == 0 ? 0 : rows[size_t(row)].front();
        if (firstShownEntry != before) refresh();
        return;
    }
    // 0 means the list fits from its start, so any scroll position left over is taken back.
    const int limit = fullestFirstEntry();
    if (limit == 0) {
        firstShownEntry = 0;
        if (firstShownEntry != before) refresh();
        return;
    }
    const int dir = steps > 0 ? 1 : -1;
    for (int k = 0; k < std::abs(steps); ++k) {
        // Looks for the next shown entry in the direction of the scroll. When there is none up to
        // the limit the position stays, and the remaining steps change nothing.
        for (int j = firstShownEntry + dir; j >= 0 && j <= limit; j += dir) {
            if (isEntryShown(j)) {
                firstShownEntry = j;
                break;
            }
        }
    }
    if (firstShownEntry != before) refresh();
}

// Moves firstShownEntry only as far as the current entry needs, and not at all when the entry is
// already in view and the list fills the panel. It does not ask for a repaint; that is left to its
// callers.
void tumNet::scrollPanelToCurrent() {
    const int current = entries.current;
    if (!entries.valid(current) || !canvas) return;
    if (panelColumns > 1) {
        // The current entry's row at the top when it lies above, else the
        // rows up to it as far as they fit.
        const std::vector<std::vector<int>> rows = panelRows();
        const size_t at = rowOfEntry(rows, current), first = rowOfEntry(rows, firstShownEntry);
        if (at >= rows.size()) return;
        size_t top = std::min(at, first);
        const int room = panelHeight() - layout.tabsHeight() - 2 * layout.markerHeight();
        int sum = 0;
        // Adds up rows from the current one upwards. With room for 100, rows of 40 and the current
        // row 3, row 1 brings the sum to 120, so row 2 becomes the top.
        for (size_t r = at + 1; r-- > top;) {
            sum += rowHeight(rows[r]);
            if (sum > room) {
                top = r + 1;
                break;
            }
        }
        // A current row taller than the room leaves `top` one past it; the minimum brings it back
        // to that row.
        firstShownEntry = top == 0 ? 0 : rows[std::min(top, at)].front();
        return;
    }
    if (current < firstShownEntry) {
        firstShownEntry = current;
    } else {
        // Below the tabs, the top marker and the bottom one.
        const int room = panelHeight() - layout.tabsHeight() - 2 * layout.markerHeight();
        // Starting from `current` makes an entry too tall for the room the first one shown itself.
        int sum = 0, lastFit = current;
        for (int i = current; i >= firstShownEntry; --i) {
            if (!isEntryShown(i)) continue;
            sum += entryHeight(i);
            if (sum > room) {
                firstShownEntry = lastFit;
                break;
            }
            lastFit = i;
        }
    }
    // Never a list that ends half way down the panel while entries above
    // it are hidden: from the fullest first entry on, the current one fits.
    firstShownEntry = std::min(firstShownEntry, fullestFirstEntry());
}

// The first entry from which the list, cut off at the front, still fits the panel to its end. Ten
// entries of 30 with a budget of 100 give 7, as entries 9, 8 and 7 use 90. An empty list gives 0.
int tumNet::fullestFirstEntry() {
    int budget = panelHeight() - layout.tabsHeight() - layout.markerHeight();
    int limit = entries.count() - 1;
    for (int i = entries.count() - 1; i >= 1; --i) {
        if (!isEntryShown(i)) continue;
        const int h = entryHeight(i);
        if (h > budget) return limit;
        budget -= h;
        limit = i;
    }
    return 0;
}

// The history goes first, because the scrolling and onEntrySelected both work from
// entries.current. No repaint is asked for here.
void tumNet::makeEntryCurrent(int i) {
    history->selectEntry(i);
    if (traits().showEntryPanel) scrollPanelToCurrent();
    onEntrySelected(entries.current);
}

bool tumNet::isEntryShown(int) { return true; }

bool tumNet::isEntryCurrent(int i) { return i == entries.current; }

int tumNet::panelTab() { return history->across() ? 0 : 1; }

void tumNet::stepEntry(bool forward) {
    if (!traits().showEntryPanel) return;
    const int n = entries.count();
    int next = -1;
    if (!entries.valid(entries.current)) {
        // With no valid current entry, one that isEntryCurrent still claims comes first, then the
        // first one shown.
        for (int i = 0; i < n && next < 0; ++i)
            if (isEntryCurrent(i)) next = i;
        for (int i = 0; i < n && next < 0; ++i)
            if (isEntryShown(i)) next = i;
    } else {
        // With the setting on, the next word that still has an empty cell
        // (round the list); when every word is full, the next one.
        const tumCro* letters = letterGrid();
        if (options().SkipFilledWords && letters) {
            next = rules::nextEntryWithEmptyCell(*letters, entries, entries.current, forward,
                                                 [this](int i) { return isEntryShown(i); });
            // The search returns the entry it started from last of all, so getting it back means
            // no other word has an empty cell; the plain step below then takes over.
            if (next == entries.current) next = -1;
        }
        const int dir = forward ? 1 : -1;
        // Unlike the search above, the plain step does not go round the list: at either end the
        // selection stays where it is.
        for (int i = entries.current + dir; next < 0 && i >= 0 && i < n; i += dir)
            if (isEntryShown(i)) next = i;
    }
    if (next >= 0) makeEntryCurrent(next);
    refresh();
}

void tumNet::layoutEntries(int panelWidth) {
    if (canvas) {
        ::layoutEntries(entries, panelWidth);
        return;
    }
    // Nothing is drawn: only the state that layout sets.
    entries.panelWidth = panelWidth;
    // This flips the mark rather than setting it, so a second call on the same entries would turn
    // it back.
    for (Entry& e : entries.items)
        if (e.fixed == 1) e.mark = 1 - e.mark;
}

void tumNet::makeMarkerPicture() {
    if (canvas) layout.makeMarkerPicture();
}

std::map<int, Entry*> tumNet::entriesByNumber() { return rules::entriesByNumber(*grid, entries); }

// ---- cursor and selection ---------------------------------------------------------

wxPoint tumNet::wordStartAt(bool across, int col, int row) const {
    const GridPoint start = rules::wordStartAt(*grid, across, col, row);
    return {start.x, start.y};
}

bool tumNet::entryContainsCell(int i, int col, int row) const {
    // The index is checked first, so -1 for no entry simply gives false.
    return entries.valid(i) && rules::entryContainsCell(*grid, entries.items[size_t(i)], col, row);
}

bool tumNet::selectionContains(int col, int row) const {
    return rules::selectionContains(*grid, history->selStart(), history->across(), traits().wholeLine, col, row);
}

// Sets the selection, then makes the entry that starts there current where the type asks for it.
// The caller passes the word's real start, since the lookup compares start cell and direction
// exactly.
void tumNet::selectWord(bool across, int startX, int startY, int curX, int curY, bool lookUpEntry) {
    history->setSelection(GridPoint{startX, startY}, GridPoint{curX, curY}, across);
    // While a page is being opened only the selection is set: no entry is looked up and no move
    // begun.
    if (quietSelection_) {
        refresh();
        return;
    }
    if (lookUpEntry && traits().autoSelectEntry) {
        const Entry* cur = entries.currentEntry();
        // An entry already current with this start and direction is left alone, so moving on
        // within its word does not select it again.
        const bool already = cur && cur->x == startX && cur->y == startY && (cur->across != 0) == across;
        if (!already) {
            const int found = rules::entryStartingAt(entries, across, GridPoint{startX, startY});
            // When no entry starts there, -1 is passed on and the current entry is cleared;
            // onEntrySelected runs only for one that was found.
            history->selectEntry(found);
            if (found >= 0) {
                if (traits().showEntryPanel) scrollPanelToCurrent();
                onEntrySelected(found);
            }
        }
    }
    history->beginMove();
    refresh();
}

// The result depends on the cell: one that takes no letter clears the selection, the cursor's own
// cell switches the direction, another cell of the selection moves only the cursor, and a cell
// elsewhere starts a new selection.
void tumNet::setCursor(bool keepDirection, int col, int row) {
    const bool across = history->across();
    if (!grid->isLetterCell(col, row)) {
        selectWord(across, -1, -1, -1, -1);
        return;
    }
    if (col == history->cursor().x && row == history->cursor().y) {
        if (keepDirection) return;
        const wxPoint start = wordStartAt(!across, col, row);
        // The direction switches only if a word runs through the cell the other way.
        if (start.x != -1) selectWord(!across, start.x, start.y, col, row);
    } else if (selectionContains(col, row)) {
        history->setSelection(history->selStart(), GridPoint{col, row}, history->across());
    } else {
        // With wordSelection the direction stays as it was. Otherwise it is across where an across
        // word runs through the cell, and down where none does.
        const bool dir = traits().wordSelection ? across : wordStartAt(true, col, row).x != -1;
        const GridPoint start = rules::selectionStartAt(*grid, dir, false, col, row);
        selectWord(dir, start.x, start.y, col, row);
    }
    refresh();
}

// Selects the cell's whole line in the current direction, then the entry whose placed answer
// covers the cell. A cell that takes no letter clears the current entry but leaves the selection.
void tumNet::selectWordAtCell(int col, int row) {
    if (!grid->isLetterCell(col, row)) {
        history->selectEntry(-1);
        refresh();
        return;
    }
    const bool across = history->across();
    const GridPoint line = rules::selectionStartAt(*grid, across, true, col, row);
    selectWord(across, line.x, line.y, col, row);
    const int i = rules::entryCoveringCell(entries, across, col, row);
    // Comes after selectWord, whose own lookup by start cell may have cleared or changed the
    // current entry.
    if (i >= 0) makeEntryCurrent(i);
    refresh();
}

void tumNet::selectEntryWord(int i) {
    if (!entries.valid(i)) return;
    const Entry& e = entries.items[size_t(i)];
    GridPoint cursor = history->cursor();
    // A cursor already on the word stays where it is; otherwise it goes to the word's first cell.
    if (!entryContainsCell(i, cursor.x, cursor.y)) cursor = GridPoint{e.x, e.y};
    selectWord(e.across != 0, e.x, e.y, cursor.x, cursor.y);
}

void tumNet::followCurrentEntry() {
    if (entries.currentEntry()) {
        onEntrySelected(entries.current);
        return;
    }
    // With no current entry the selection goes too, but the direction is kept for the next one.
    history->setSelection(GridPoint{}, GridPoint{}, history->across());
    stripIndex = 0;
}

// Acts only on a page that has neither a current entry nor a selection, so a saved position is
// kept.
void tumNet::showFirstWord() {
    if (!traits().firstWordOnOpen || !canvas || entries.valid(entries.current)) return;
    if (history->selStart() != GridPoint{}) return;
    int first = -1, firstOpen = -1;
    // Stops at the first entry neither fixed nor placed. If all that are not fixed stand placed,
    // the first of those is taken; if all are fixed, none is.
    for (int i = 0; i < entries.count() && firstOpen < 0; ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (e.fixed) continue;
        if (first < 0) first = i;
        if (!e.placed) firstOpen = i;
    }
    const int i = firstOpen >= 0 ? firstOpen : first;
    if (i < 0) return;
    // The old value is put back at the end, because settleOpened calls this with the flag already
    // set and still relies on it.
    const bool quiet = quietSelection_;
    quietSelection_ = true;
    if (traits().autoSelectEntry) {
        history->showEntryUnrecorded(i);
        onEntrySelected(i);
    }
    // onEntrySelected may have set a selection of its own, which is then left as it is.
    if (history->selStart() == GridPoint{}) selectEntryWord(i);
    quietSelection_ = quiet;
}

// The sync comes first, since showFirstWord looks at the entry and selection it leaves. Both run
// quietly, so selectWord begins no move just because the page was opened.
void tumNet::settleOpened() {
    quietSelection_ = true;
    syncFromHistory();
    showFirstWord();
    quietSelection_ = false;
}

// ---- keys --------------------------------------------------------------------------

void tumNet::moveCursor(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    if (traits().wordStrip) {
        const wxString text = stripText();
        if (!text.empty()) {
            // Right and down both step forward, left and up both back. The ends hold: in a strip
            // of five letters, a step right from index 4 stays at 4. With an empty strip the keys
            // move the grid cursor instead.
            stripIndex = std::clamp(stripIndex + dx + dy, 0, int(text.length()) - 1);
            refresh();
            return;
        }
    }
    const std::optional<GridPoint> to = rules::stepCursor(*grid, history->cursor(), dx, dy, traits().skipBlocks);
    if (!to) return;  // no cursor, or the edge
    if (traits().wordSelection) {
        // Without skipBlocks the step can end on the first cell outside the grid, which is ignored
        // here.
        if (grid->inside(to->x, to->y)) {
            const bool across = history->across();
            const GridPoint start = rules::selectionStartAt(*grid, across, traits().wholeLine, to->x, to->y);
            selectWord(across, start.x, start.y, to->x, to->y);
        }
    } else {
        setCursor(false, to->x, to->y);
    }
    refresh();
}

// "+" is the empty letter for both targets. With a word strip the entry's answer is cleared and
// the grid is left alone.
void tumNet::clearCell() {
    if (traits().wordStrip) {
        history->setEntryAnswerLetter(stripIndex, '+');
    } else if (traits().lettersEditable) {
        history->putGridLetter(history->cursor().x, history->cursor().y, '+');
    }
    refresh();
}

void tumNet::typeLetter(wchar_t ch) {
    const bool across = history->across();
    // Where the strip's entry does not take the letter, the method goes on and tries the grid.
    if (traits().wordStrip && history->setEntryAnswerLetter(stripIndex, ch)) {
        moveCursor(across ? 1 : 0, across ? 0 : 1);
        return;
    }
    const GridPoint sel = history->selStart();
    if ((sel.x == -1 && sel.y == -1) || !putLetter(ch)) return;
    const GridPoint c = history->cursor();
    // Within a word the cursor moves to the next cell. After its last letter it stays, unless
    // goToWordWithEmptyCell finds another word to go on with; that method repaints only when it
    // does, hence the refresh() below.
    if (grid->isLetterCell(c.x + (across ? 1 : 0), c.y + (across ? 0 : 1)))
        moveCursor(across ? 1 : 0, across ? 0 : 1);
    else if (!goToWordWithEmptyCell(c))
        refresh();
}

bool tumNet::goToWordWithEmptyCell(GridPoint lastCell) {
    // After the last letter of the current entry's word, with the setting
    // «Следующее слово — незаполненное» on: the next word with an empty
    // cell, if there is one besides this word.
    const tumCro* letters = letterGrid();
    if (!options().SkipFilledWords || !traits().showEntryPanel || !letters || !entries.valid(entries.current) ||
        !entryContainsCell(entries.current, lastCell.x, lastCell.y))
        return false;
    const int next = rules::nextEntryWithEmptyCell(*letters, entries, entries.current, true,
                                                   [this](int i) { return isEntryShown(i); });
    // The current entry is the last one the search tries, so getting it back means no other word
    // has an empty cell.
    if (next < 0 || next == entries.current) return false;
    makeEntryCurrent(next);
    refresh();
    return true;
}

// True says that the type takes letters in its grid, not that the cell changed; typeLetter moves
// on even when the same letter is typed again.
bool tumNet::putLetter(wchar_t ch) {
    if (!traits().lettersEditable) return false;
    history->putGridLetter(history->cursor().x, history->cursor().y, ch);
    return true;
}

// The check marks, the progress and the search for empty cells read the letters through this
// method rather than from `grid`, so a type that keeps its letters elsewhere has one place to say
// so. They all allow for a null result.
tumCro* tumNet::letterGrid() { return grid.get(); }

double tumNet::completionPercent() {
    const tumCro* g = letterGrid();
    return g ? rules::completionPercent(*g) : 0.0;
}
