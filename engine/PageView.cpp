/*
 * Finds the rectangles of a page that need painting by comparing two snapshots of it. viewOf
 * builds a snapshot from the page's layout, grid, history and entries, and asks ShownParts for
 * heights, highlights and pieces. take stores one in last_; changes builds a new one, compares it
 * with last_ and stores it there instead. The caller therefore has to paint the region it gets: a
 * second call no longer reports the same difference. Positions worked out here must agree with the
 * page's own drawing, or the wrong pixels are refreshed.
 */
#include "engine/PageView.h"

#include "engine/tumNetBase.h"

#include <algorithm>

namespace {

// Room around a cell for what is drawn over its edge (the cell pictures'
// shadows, the larger letters of the selection).
int slack(int cellSize) { return std::max(2, cellSize / 4); }

// Leaves out rectangles without area, such as rows of a panel of zero width, so the region stays
// empty when nothing needs painting.
void add(wxRegion& region, const wxRect& r) {
    if (r.width > 0 && r.height > 0) region.Union(r);
}

}  // namespace

PageView::View PageView::viewOf(tumNetBase& page, ShownParts& parts) {
    View v;
    const GridLayout& l = page.layout;
    v.cellSize = l.cellSize;
    v.originX = l.originX;
    v.originY = l.originY;
    v.clientWidth = l.clientWidth;
    v.clientHeight = l.clientHeight;
    v.panelWidth = l.panelWidth;
    v.panelX = l.panelX();
    v.textPixels = l.textPixels;
    v.columns = l.columns;
    v.rows = l.rows;
    const tumCro& grid = *page.grid;
    v.cells = grid.cells;
    v.marks = grid.marks;
    const int s = l.cellSize;

    // The selected word's cells, as drawSelection walks them.
    const GridPoint start = page.history->selStart();
    // A start of (-1, -1) stands for no selected word. The rectangle then stays empty and the
    // cursor keeps its default, so two views without a selection compare equal.
    if (page.traits().showSelection && !(start.x == -1 && start.y == -1)) {
        const bool across = page.history->across();
        int x = start.x, y = start.y;
        // For a whole line the walk begins at the first cell of the row or column and passes over
        // ' ' and '-' cells; otherwise the first such cell ends the word.
        if (page.traits().wholeLine) (across ? x : y) = 0;
        for (; grid.inside(x, y); x += across ? 1 : 0, y += across ? 0 : 1) {
            const uint8_t b = grid.cell(x, y);
            if (b == ' ' || b == '-') {
                if (page.traits().wholeLine) continue;
                break;
            }
            v.selection.Union(wxRect(l.cellPixel(x, y), wxSize(s + 1, s + 1)));
        }
        v.cursor = page.history->cursor();
    }

    if (page.traits().showEntryPanel) {
        v.tab = page.panelTab();
        int y = l.panelTop() + l.tabsHeight();
        for (int i = 0; i < std::min(page.firstShownEntry, page.entries.count()) && !v.hiddenAbove; ++i)
            v.hiddenAbove = page.isEntryShown(i);
        if (v.hiddenAbove) y += l.markerHeight();
        // In a panel of several columns every entry of a row is taken as
        // its whole row: the row's top, the tallest picture's height.
        const int columns = std::max(1, page.panelColumns);
        // Rows are counted over the shown entries only: with 3 columns the fourth shown entry gets
        // 3 / 3 = row 1, whatever its index. The heights are finished before the next loop because
        // the tallest picture may be the last of its row.
        std::vector<int> rowOf(size_t(std::max(0, page.entries.count())), 0), rowHeight;
        for (int i = 0, shown = 0; i < page.entries.count(); ++i) {
            if (!page.isEntryShown(i)) continue;
            const size_t r = size_t(shown++ / columns);
            rowOf[size_t(i)] = int(r);
            if (rowHeight.size() <= r) rowHeight.push_back(0);
            if (columns > 1) rowHeight[r] = std::max(rowHeight[r], parts.entryHeight(i));
        }
        int lastRow = -1;
        for (int i = std::max(0, page.firstShownEntry); i < page.entries.count(); ++i) {
            if (!page.isEntryShown(i)) continue;
            const Entry& e = page.entries.items[size_t(i)];
            Row row;
            row.entry = i;
            // The row's first entry has already moved y past the row. With a row 30 high at 100, y
            // goes to 130, steps back to 100 for the second entry and ends at 130 again.
            if (columns > 1 && rowOf[size_t(i)] == lastRow) y -= rowHeight[size_t(lastRow)];  // the row's top again
            lastRow = rowOf[size_t(i)];
            row.top = y;
            row.height = columns > 1 ? rowHeight[size_t(lastRow)] : parts.entryHeight(i);
            row.current = page.isEntryCurrent(i);
            row.highlight = parts.entryHighlight(i);
            row.answer = e.answer;
            row.text = e.text;
            row.mark = e.mark;
            row.placed = e.placed;
            row.fixed = e.fixed;
            v.panel.push_back(row);
            y += row.height;
            if (y > l.panelBottom()) {
                v.hiddenBelow = true;
                break;
            }
        }
    }

    if (page.traits().wordStrip) {
        v.strip = page.stripText();
        v.stripIndex = page.stripIndex;
        if (!v.strip.empty()) {
            const wxPoint o = l.stripOrigin(v.strip);
            // The letters plus a rim: 5 letters at cell size 32 give 5 * 32 + 4 + 2 = 166 by 32 +
            // 4 + 2 = 38 pixels.
            v.stripArea = wxRect(o.x, o.y, int(v.strip.length()) * s + s / 8 + 2, s + s / 8 + 2);
        }
    }
    parts.addShownPieces(v.pieces);
    v.wrong = parts.wrongMarks();
    return v;
}

void PageView::take(tumNetBase& page, ShownParts& parts) {
    last_ = viewOf(page, parts);
    taken_ = true;
}

wxRegion PageView::changes(tumNetBase& page, ShownParts& parts) {
    View now = viewOf(page, parts);
    // A reference to last_ itself, so last_ may be overwritten only after the final comparison.
    const View& was = last_;
    wxRegion region;
    // The larger of the old and new size each way: 800 x 600 turning into 700 x 650 gives 800 x
    // 650.
    const wxRect whole(0, 0, std::max(now.clientWidth, was.clientWidth), std::max(now.clientHeight, was.clientHeight));
    // Old rectangles can be compared with new ones only under the same layout. The equal sizes of
    // cells and marks also keep the index loop below inside both snapshots.
    const bool sameLayout = taken_ && now.cellSize == was.cellSize && now.originX == was.originX &&
                            now.originY == was.originY && now.clientWidth == was.clientWidth &&
                            now.clientHeight == was.clientHeight && now.panelWidth == was.panelWidth &&
                            now.panelX == was.panelX && now.textPixels == was.textPixels &&
                            now.columns == was.columns && now.rows == was.rows &&
                            now.cells.size() == was.cells.size() && now.marks.size() == was.marks.size();
    if (!sameLayout) {
        add(region, whole);
        last_ = std::move(now);
        taken_ = true;
        return region;
    }
    const int s = now.cellSize, pad = slack(s);
    const GridLayout& l = page.layout;

    // Cells whose letter or mark changed.
    const int height = now.rows;
    for (size_t i = 0; i < now.cells.size(); ++i)
        if (now.cells[i] != was.cells[i] || now.marks[i] != was.marks[i]) {
            // Cells lie column after column: with 10 rows, index 23 is x = 2, y = 3.
            const int x = height > 0 ? int(i) / height : 0, y = height > 0 ? int(i) % height : 0;
            add(region, wxRect(l.cellPixel(x, y), wxSize(s + 1, s + 1)).Inflate(pad));
        }

    // The selection's old and new word.
    if (now.selection != was.selection || now.cursor != was.cursor) {
        if (!was.selection.IsEmpty()) add(region, wxRect(was.selection).Inflate(pad));
        if (!now.selection.IsEmpty()) add(region, wxRect(now.selection).Inflate(pad));
    }

    // The entry panel: its tabs, the rows that look different, the markers.
    const int px = now.panelX, pw = now.panelWidth, top = l.panelTop(), tabs = l.tabsHeight();
    if (now.tab != was.tab) add(region, wxRect(px, top, pw, tabs));
    if (now.hiddenAbove != was.hiddenAbove || now.hiddenBelow != was.hiddenBelow) {
        // The rows move or a marker comes or goes: the panel below the tabs.
        add(region, wxRect(px, top + tabs, pw, l.panelBottom() - top - tabs));
    } else {
        const size_t n = std::max(now.panel.size(), was.panel.size());
        // Rows are matched by their place in the list, not by entry. After a scroll the rows at
        // one place differ, and both the old and the new rectangle are painted.
        for (size_t k = 0; k < n; ++k) {
            const Row* a = k < was.panel.size() ? &was.panel[k] : nullptr;
            const Row* b = k < now.panel.size() ? &now.panel[k] : nullptr;
            if (a && b && *a == *b) continue;
            if (a) add(region, wxRect(px, a->top, pw, a->height));
            if (b) add(region, wxRect(px, b->top, pw, b->height));
        }
    }

    // The word strip.
    if (now.strip != was.strip || now.stripIndex != was.stripIndex || now.stripArea != was.stripArea) {
        if (!was.stripArea.IsEmpty()) add(region, wxRect(was.stripArea).Inflate(pad));
        if (!now.stripArea.IsEmpty()) add(region, wxRect(now.stripArea).Inflate(pad));
    }
    // The kind's own pieces.
    for (size_t k = 0; k < std::max(now.pieces.size(), was.pieces.size()); ++k) {
        const ShownPiece* a = k < was.pieces.size() ? &was.pieces[k] : nullptr;
        const ShownPiece* b = k < now.pieces.size() ? &now.pieces[k] : nullptr;
        if (a && b && *a == *b) continue;
        if (a && !a->area.IsEmpty()) add(region, wxRect(a->area).Inflate(pad));
        if (b && !b->area.IsEmpty()) add(region, wxRect(b->area).Inflate(pad));
    }
    // The check's marks that came or went.
    if (now.wrong != was.wrong) {
        // Both lists are added in full, so a cell marked before and after is painted again too.
        for (const std::vector<GridPoint>* marks : {&was.wrong, static_cast<const std::vector<GridPoint>*>(&now.wrong)})
            for (const GridPoint& c : *marks)
                add(region, wxRect(l.cellPixel(c.x, c.y), wxSize(s + 1, s + 1)).Inflate(pad));
    }
    last_ = std::move(now);
    return region;
}
