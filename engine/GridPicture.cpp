#include "engine/GridPicture.h"

#include "engine/GridLayout.h"
#include "engine/PageStyle.h"
#include "engine/tumCro.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace {

// Below this cell size a changed cell is not worth a partial redraw (and its
// shadow could reach past the redrawn area).
const int kSmallestPartialCell = 8;
// Cells around a changed one that are drawn again, clipped to its area
// (half a cell around it): nothing of a cell two away reaches that far, as
// a cell's shadow and number stay within an eighth of a cell past it.
const int kNeighbourhood = 1;

}  // namespace

void GridPicture::paint(wxDC& dc, GridLayout& layout, const tumCro& grid, int s, bool paper,
                        bool letters, bool numbers, const wxRect& area, Range r) {
    const PageStyle& st = *layout.style;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(paper ? *wxWHITE : st.background));
    dc.DrawRectangle(area);

    const GridGeometry cells = GridGeometry::inPicture(s, grid.width, grid.height);
    dc.SetBrush(wxBrush(st.shadow));
    std::vector<bool> shaded;
    if (paper) shaded = grid.shadedOnPaper();
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y) {
            const bool shadow = paper ? bool(shaded[size_t(grid.index(x, y))]) : !grid.isHole(x, y);
            if (shadow) dc.DrawRectangle(cells.cellTopLeft(x, y) + wxPoint(s / 8, s / 8), wxSize(s + 1, s + 1));
        }

    // The grid drawn through the layout uses the layout's cell size.
    const int savedSize = layout.cellSize;
    layout.cellSize = s;
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y) {
            const uint8_t b = grid.cell(x, y);
            if (grid.isHole(x, y)) continue;
            const CellStyle style = grid.drawnAsBlock(x, y) ? CellStyle::Dark
                                    : grid.mark(x, y)       ? CellStyle::Marked
                                                            : CellStyle::Plain;
            const wxPoint p = cells.cellTopLeft(x, y);
            const int px = p.x, py = p.y;
            dc.DrawBitmap(layout.cellPicture(style), px, py);
            if (numbers) layout.drawNumber(dc, px, py, grid.number(x, y));
            if (letters && grid.holdsLetter(x, y))
                layout.drawLetter(dc, px, py, s + 1, grid.isGiven(x, y) ? CellStyle::Dark : style, b, 0);
        }
    layout.cellSize = savedSize;
}

wxBitmap GridPicture::render(GridLayout& layout, const tumCro& grid, int s, bool paper, bool letters,
                             bool numbers) {
    if (s < 1 || grid.width < 1 || grid.height < 1) return wxBitmap();
    if (layout.cellSize != s || !layout.cellPicture(CellStyle::Plain).IsOk() ||
        layout.cellPicture(CellStyle::Plain).GetWidth() != s + GridLayout::lineWidth(s)) {
        layout.cellSize = s;
        layout.rebuildCellPictures();
    }
    const wxSize frame = GridGeometry::inPicture(s, grid.width, grid.height).frame().GetSize();
    wxBitmap bmp(frame.x, frame.y, 24);
    wxMemoryDC dc(bmp);
    paint(dc, layout, grid, s, paper, letters, numbers, wxRect(0, 0, bmp.GetWidth(), bmp.GetHeight()),
          Range{0, grid.width - 1, 0, grid.height - 1});
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

void GridPicture::remember(const tumCro& grid, int s, bool numbers) {
    size_ = s;
    numbers_ = numbers;
    width_ = grid.width;
    height_ = grid.height;
    cells_ = grid.cells;
    initial_ = grid.initialCells;
    marks_ = grid.marks;
    clueNumbers_ = grid.numbers;
}

bool GridPicture::update(GridLayout& layout, const tumCro& grid, bool numbers) {
    const int s = layout.cellSize;
    redrawn_ = 0;
    if (s < 1) return false;
    std::vector<int> changed;
    bool whole = !bitmap_.IsOk() || s != size_ || numbers != numbers_ || grid.width != width_ ||
                 grid.height != height_ || s < kSmallestPartialCell ||
                 grid.cells.size() != cells_.size();
    if (!whole) {
        const size_t n = grid.cells.size();
        for (size_t i = 0; i < n; ++i)
            if (grid.cells[i] != cells_[i] || grid.initialCells[i] != initial_[i] ||
                grid.marks[i] != marks_[i] || grid.numbers[i] != clueNumbers_[i])
                changed.push_back(int(i));
        // Each changed cell costs a neighbourhood of cells: past the cost of
        // the whole grid, render it whole.
        const size_t perCell = size_t(2 * kNeighbourhood + 1) * size_t(2 * kNeighbourhood + 1);
        whole = changed.size() * perCell >= n;
    }
    if (whole) {
        bitmap_ = render(layout, grid, s, false, true, numbers);
        remember(grid, s, numbers);
        return true;
    }
    if (changed.empty()) return false;
    wxMemoryDC dc(bitmap_);
    const wxRect bounds(0, 0, bitmap_.GetWidth(), bitmap_.GetHeight());
    const GridGeometry cells = GridGeometry::inPicture(s, grid.width, grid.height);
    for (int i : changed) {
        const int x = i / grid.height, y = i % grid.height;
        // The cell with half a cell around it: its shadow, its picture's
        // border and its letter stay inside; the neighbours are drawn again
        // in the same order as a whole rendering, clipped to this area.
        wxRect area(cells.cellTopLeft(x, y) - wxPoint(s / 2, s / 2), wxSize(2 * s, 2 * s));
        area.Intersect(bounds);
        Range r{std::max(0, x - kNeighbourhood), std::min(grid.width - 1, x + kNeighbourhood),
                std::max(0, y - kNeighbourhood), std::min(grid.height - 1, y + kNeighbourhood)};
        dc.SetClippingRegion(area);
        paint(dc, layout, grid, s, false, true, numbers, area, r);
        dc.DestroyClippingRegion();
        ++redrawn_;
    }
    dc.SelectObject(wxNullBitmap);
    remember(grid, s, numbers);
    return false;
}
