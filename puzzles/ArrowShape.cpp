#include "puzzles/ArrowShape.h"

#include "engine/GridLayout.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdint>

namespace {

struct ArrowRow {
    int code;
    int points;          // 2 or 3
    int p[3][2];         // percent of the cell
};

// Points in percent of the cell from the clue cell's top-left corner.
const ArrowRow kArrows[] = {
    {1, 3, {{100, 60}, {130, 150}, {142, 150}}},
    {2, 2, {{100, 75}, {120, 75}, {0, 0}}},
    {3, 3, {{100, 60}, {130, -50}, {142, -50}}},  // up to the first letter, as 19
    {5, 3, {{20, 100}, {20, 150}, {32, 150}}},
    {6, 2, {{100, 50}, {120, 50}, {0, 0}}},
    {7, 3, {{10, 50}, {10, -50}, {32, -50}}},
    {9, 3, {{0, 60}, {-60, 150}, {-45, 150}}},
    {10, 3, {{20, 100}, {-60, 150}, {-25, 150}}},
    {11, 3, {{0, 60}, {-60, -70}, {-45, -70}}},
    {12, 3, {{0, 80}, {-80, -30}, {-65, -30}}},
    {17, 3, {{100, 40}, {130, 150}, {142, 150}}},
    {18, 2, {{100, 25}, {120, 25}, {0, 0}}},
    {19, 3, {{100, 40}, {130, -50}, {142, -50}}},
    {21, 3, {{10, 50}, {10, 150}, {32, 150}}},
    {23, 3, {{20, 0}, {20, -50}, {32, -50}}},
    {25, 3, {{0, 40}, {-60, 150}, {-45, 150}}},
    {26, 3, {{20, 0}, {-60, -50}, {-25, -50}}},
    {27, 3, {{0, 40}, {-60, -50}, {-45, -50}}},
    {33, 3, {{60, 100}, {150, 130}, {150, 142}}},
    {34, 3, {{100, 60}, {150, 60}, {150, 72}}},
    {35, 3, {{100, 60}, {150, -60}, {150, -25}}},
    {37, 2, {{50, 100}, {50, 120}, {0, 0}}},
    {38, 2, {{25, 100}, {25, 120}, {0, 0}}},
    {39, 3, {{100, 20}, {150, -60}, {150, -25}}},
    {41, 3, {{40, 100}, {-50, 130}, {-50, 142}}},
    {42, 3, {{0, 60}, {-50, 60}, {-50, 72}}},
    {43, 3, {{0, 60}, {-50, -60}, {-50, -25}}},
    {49, 3, {{40, 100}, {130, 150}, {142, 150}}},
    {50, 3, {{100, 20}, {150, 20}, {150, 32}}},
    {51, 3, {{60, 0}, {150, -60}, {150, -45}}},
    {54, 2, {{75, 100}, {75, 120}, {0, 0}}},
    {55, 3, {{0, 20}, {-50, -60}, {-50, -25}}},
    {56, 3, {{60, 0}, {-30, -80}, {-30, -65}}},
    {58, 3, {{0, 20}, {-50, 20}, {-50, 32}}},
    {59, 3, {{40, 0}, {-50, -60}, {-50, -45}}},
};

const ArrowRow* findRow(int code) {
    for (const ArrowRow& row : kArrows)
        if (row.code == code) return &row;
    return nullptr;
}

// The head points right for these codes although bit 5 would say down, and
// down for these although it would say right.
bool headPointsDown(int code) {
    switch (code) {
    case 6: case 10: case 12: case 26: return false;
    case 38: case 39: case 54: case 55: case 56: return true;
    default: return (code & 32) != 0;
    }
}

}  // namespace

int normaliseArrowCode(int code) {
    const int e = int(uint8_t(code));
    switch (e) {
    case 6: return 2;
    case 10: return 9;
    case 12: return 11;
    case 26: return 27;
    case 38: case 54: return 37;
    case 39: return 51;
    case 55: case 56: return 59;
    default: return e;
    }
}

wxPoint clueCellOf(wxPoint firstLetter, int code) {
    const int e = normaliseArrowCode(code);
    return {firstLetter.x + ((e >> 2) & 3) - 1, firstLetter.y + (e & 3) - 2};
}

wxPoint firstLetterOf(wxPoint clueCell, int code) {
    const int e = normaliseArrowCode(code);
    return {clueCell.x - ((e >> 2) & 3) + 1, clueCell.y - (e & 3) + 2};
}

bool arrowCodeIsUpper(int code) { return (normaliseArrowCode(code) >> 4) & 1; }

bool isKnownArrowCode(int code) { return code == -1 || findRow(code) != nullptr; }

void ArrowShape::shift(int dx, int dy) {
    for (wxPoint& p : line) p += wxPoint(dx, dy);
    for (wxPoint& p : head) p += wxPoint(dx, dy);
}

void ArrowShape::draw(wxDC& dc, wxPoint origin) const {
    wxRect area = bounds(dc.GetPen().GetWidth());
    area.Offset(origin);
    drawAsUnclipped(dc, area, [&](wxDC& to) {
        to.DrawLines(linePoints, line, origin.x, origin.y);
        to.DrawPolygon(3, head, origin.x, origin.y, wxODDEVEN_RULE);
    });
}

wxRect ArrowShape::bounds(int penWidth) const {
    wxRect r(line[0], line[0]);
    for (const wxPoint& p : line) r.Union(wxRect(p, p));
    for (const wxPoint& p : head) r.Union(wxRect(p, p));
    return r.Inflate(std::max(1, penWidth) + 1);  // the pen and its smoothed edge
}

void drawAsUnclipped(wxDC& dc, const wxRect& area, const std::function<void(wxDC&)>& draw) {
    wxRect clip;
    const wxRect all(wxPoint(0, 0), dc.GetSize());
    auto* memory = dynamic_cast<wxMemoryDC*>(&dc);
    if (!memory || !dc.GetClippingBox(clip) || clip.Contains(all)) {
        draw(dc);
        return;
    }
    const wxRect r = wxRect(area).Intersect(clip).Intersect(all);
    if (r.IsEmpty()) return;  // nothing of it is painted
    wxBitmap copy(r.width, r.height, 24);
    wxMemoryDC under(copy);
    under.Blit(0, 0, r.width, r.height, &dc, r.x, r.y);
    under.SetPen(dc.GetPen());
    under.SetBrush(dc.GetBrush());
    under.SetDeviceOrigin(-r.x, -r.y);  // a whole-pixel shift: the same pixels
    draw(under);
    under.SetDeviceOrigin(0, 0);
    dc.Blit(r.x, r.y, r.width, r.height, &under, 0, 0);
}

namespace {

// Whether the segment from a to b passes through the open rectangle r.
bool segmentCrosses(wxPoint a, wxPoint b, const wxRect& r) {
    if (r.IsEmpty()) return false;
    const double x0 = r.GetLeft(), x1 = r.GetRight() + 1, y0 = r.GetTop(), y1 = r.GetBottom() + 1;
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Liang-Barsky clipping against the rectangle, pixels as unit squares.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x + 0.5 - x0, x1 - (a.x + 0.5), a.y + 0.5 - y0, y1 - (a.y + 0.5)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

wxPoint flip(wxPoint p) { return wxPoint(p.y, p.x); }

// The arrow, in a frame where its head points right (x runs towards the
// first letter's cell f), made to end within the band at the cell's edge and
// to pass beside the letter box: the end is pulled back so that the head's
// tip stays in the band; when the line would still cross the box, the last
// run moves into the band along the cell's top or bottom (whichever side
// the arrow comes from) with a head that fits it.
void fitToBand(wxPoint* line, int n, int& h, int& t, const wxRect& f, const wxRect& box, bool clueInside) {
    // In small cells the band is a pixel or two: the head then shrinks to
    // a few pixels at the cell's edge rather than running over the letter.
    const int band = std::max(0, box.GetLeft() - f.GetLeft());
    wxPoint& end = line[n - 1];
    // A pixel around the box for the line: drawn lines round either way.
    const wxRect near = wxRect(box).Inflate(1);
    auto crosses = [&] {
        for (int i = 0; i + 1 < n; ++i)
            if (segmentCrosses(line[i], line[i + 1], near)) return true;
        const wxPoint tip(end.x + t, end.y);
        return segmentCrosses(wxPoint(end.x, end.y - h), tip, box) ||
               segmentCrosses(wxPoint(end.x, end.y + h), tip, box) ||
               segmentCrosses(wxPoint(end.x, end.y - h), wxPoint(end.x, end.y + h), box);
    };
    if (!crosses() && end.x + t < box.GetLeft()) return;
    t = std::min(t, std::max(2, band * 2 / 3));
    const int endX = std::min(end.x, box.GetLeft() - 1 - t);
    if (n == 3) {
        int bendX = std::min(line[1].x, endX - 1);
        // A first run along the bend stays straight when its start lies
        // inside the clue cell (not on the cell's edge), and in the clue
        // cell (which lies at the frame's origin) however small the cell.
        if (clueInside && line[0].x == line[1].x) {
            bendX = std::max(bendX, 0);
            line[0].x = bendX;
        }
        line[1].x = bendX;
    }
    end.x = endX;
    if (!crosses()) return;
    const int y = line[0].y < f.GetTop() + f.GetHeight() / 2 ? f.GetTop() + band / 2
                                                              : f.GetBottom() - band / 2;
    h = std::min(h, std::max(1, band / 2 - 1));
    if (n == 3 && line[1].x >= f.GetLeft()) line[1].y = y;
    end.y = y;
    // In a small cell the slanted first run may still cut the box's corner:
    // the line then leaves the clue cell straight to the band's level and
    // runs along the band (both runs stay on the arrow's side of the box).
    if (n == 3 && crosses()) line[1] = wxPoint(line[0].x, y);
}

}  // namespace

std::optional<ArrowShape> arrowShape(int code, int cellSize, bool inGrid) {
    const ArrowRow* row = findRow(code);
    if (!row) return std::nullopt;
    ArrowShape a;
    a.code = code;
    a.cellSize = cellSize;
    a.linePoints = row->points;
    for (int i = 0; i < row->points; ++i)
        a.line[i] = wxPoint(row->p[i][0] * cellSize / 100, row->p[i][1] * cellSize / 100);
    int h = cellSize * 10 / 100, t = cellSize * 18 / 100;

    // The first letter's cell and its letter box, as the grid draws them
    // (a square of cellSize + 1 at the cell's corner).
    const wxPoint first = firstLetterOf(wxPoint(0, 0), code);
    const wxRect f(first.x * cellSize, first.y * cellSize, cellSize + 1, cellSize + 1);
    wxRect box = GridLayout::letterBox(cellSize + 1);
    box.Offset(f.GetPosition());
    const bool clueInside = a.line[0].x > 0 && a.line[0].x < cellSize && a.line[0].y > 0 &&
                            a.line[0].y < cellSize;
    if (inGrid && headPointsDown(code)) {
        wxPoint line[3];
        for (int i = 0; i < row->points; ++i) line[i] = flip(a.line[i]);
        const wxRect ff(f.y, f.x, f.height, f.width), fb(box.y, box.x, box.height, box.width);
        fitToBand(line, row->points, h, t, ff, fb, clueInside);
        for (int i = 0; i < row->points; ++i) a.line[i] = flip(line[i]);
    } else if (inGrid) {
        fitToBand(a.line, row->points, h, t, f, box, clueInside);
    }
    for (int i = row->points; i < 3; ++i) a.line[i] = a.line[row->points - 1];
    const wxPoint end = a.line[row->points - 1];
    if (headPointsDown(code)) {
        a.head[0] = wxPoint(end.x - h, end.y);
        a.head[1] = wxPoint(end.x, end.y + t);
        a.head[2] = wxPoint(end.x + h, end.y);
    } else {
        a.head[0] = wxPoint(end.x, end.y - h);
        a.head[1] = wxPoint(end.x + t, end.y);
        a.head[2] = wxPoint(end.x, end.y + h);
    }
    return a;
}
