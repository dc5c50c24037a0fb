#include "puzzles/ArrowShape.h"

#include <wx/dc.h>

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
    dc.DrawLines(linePoints, line, origin.x, origin.y);
    dc.DrawPolygon(3, head, origin.x, origin.y, wxODDEVEN_RULE);
}

std::optional<ArrowShape> arrowShape(int code, int cellSize) {
    const ArrowRow* row = findRow(code);
    if (!row) return std::nullopt;
    ArrowShape a;
    a.code = code;
    a.cellSize = cellSize;
    a.linePoints = row->points;
    for (int i = 0; i < row->points; ++i)
        a.line[i] = wxPoint(row->p[i][0] * cellSize / 100, row->p[i][1] * cellSize / 100);
    for (int i = row->points; i < 3; ++i) a.line[i] = a.line[row->points - 1];
    const wxPoint end = a.line[row->points - 1];
    const int h = cellSize * 10 / 100, t = cellSize * 18 / 100;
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
