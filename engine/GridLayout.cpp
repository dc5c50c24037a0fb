#include "engine/GridLayout.h"

#include "engine/PageStyle.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>

GridLayout::GridLayout()
    : style(&PageStyle::shared()),
      tabTitles{L"По горизонтали", L"По вертикали"},
      alphabet(L"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ") {}

bool GridLayout::doLayout(int cols, int rws, int cw, int ch) {
    columns = cols;
    rows = rws;
    clientWidth = cw;
    clientHeight = ch;
    const int spanX = columns + marginRight + marginLeft + 1;
    const int spanY = rows + marginBottom + marginTop + 1;
    const int previous = cellSize;
    cellSize = std::min((clientWidth - panelWidth) / spanX, clientHeight / spanY);
    originX = cellSize * marginLeft + (clientWidth - spanX * cellSize - panelWidth) / 2;
    originY = cellSize * marginTop + (clientHeight - spanY * cellSize) / 2;
    if (cellSize >= 1 && cellSize != previous) {
        rebuildCellPictures();
        return true;
    }
    return false;
}

int GridLayout::lineWidth(int size) { return size < 101 ? 1 : size / 40; }

void GridLayout::rebuildCellPictures() {
    const int s = cellSize;
    if (s < 1) return;
    const int line = lineWidth(s);
    for (int k = 0; k < 6; ++k) {
        wxBitmap bmp(s + line, s + line, 24);
        wxMemoryDC dc(bmp);
        dc.SetBackground(wxBrush(style->gridLine));
        dc.Clear();
        // Upper half shades light to middle downwards, lower half light to
        // middle upwards; the line-wide border stays in the grid-line colour.
        const int w = s - line, h = s / 2 - line + 1;
        if (w > 0 && h > 0) {
            dc.GradientFillLinear(wxRect(line, line, w, h), style->styleLight[k],
                                  style->styleMiddle[k], wxSOUTH);
            dc.GradientFillLinear(wxRect(line, s - s / 2, w, h), style->styleLight[k],
                                  style->styleMiddle[k], wxNORTH);
        }
        dc.SelectObject(wxNullBitmap);
        cellPictures[k] = bmp;
    }
}

wxPoint GridLayout::stripOrigin(const wxString& text) const {
    if (text.empty()) return {-1, -1};
    const int n = int(text.length());
    return {(columns - n) * cellSize / 2 + originX, cellSize / 2 + originY - marginTop * cellSize};
}

int GridLayout::stripLetterAt(const wxString& text, int x) const {
    if (text.empty() || cellSize < 1) return 0;
    const int i = (x - stripOrigin(text).x) / cellSize;
    return i < 1 || i >= int(text.length()) ? 0 : i;
}

GridLayout::Region GridLayout::hitTest(const wxString& text, int x, int y) const {
    const wxPoint p(x, y);
    if (geometry().frame().Contains(p)) return Region::Grid;
    const int px = panelX();
    if (wxRect(px, 0, panelWidth, kTabsHeight).Contains(p)) return Region::Tabs;
    if (wxRect(px, kTabsHeight, panelWidth, clientHeight - kTabsHeight).Contains(p)) {
        if (y < kMarkerHeight + kTabsHeight) return Region::PanelUp;
        if (y > clientHeight - kMarkerHeight) return Region::PanelDown;
        return Region::PanelEntries;
    }
    if (!text.empty()) {
        const wxPoint o = stripOrigin(text);
        if (wxRect(o.x, o.y, cellSize * int(text.length()), cellSize).Contains(p))
            return Region::Strip;
    }
    return Region::None;
}

void GridLayout::drawLetter(wxDC& dc, int x, int y, int size, int st, int ch, int number) const {
    if (ch == '+' || ch == ' ') return;
    wxString text;
    int pointSize;
    if (ch != 0) {
        // A byte of the letter grid goes through the code page (so 0xB8 is
        // ё); larger values are characters already (Ё is U+0401).
        const wchar_t c = ch >= 128 && ch <= 255 ? tum::cp1251::letterChar(static_cast<unsigned char>(ch))
                                                 : wchar_t(ch);
        text = wxString(c);
        pointSize = size / 2;
    } else {
        text = wxString::Format("%d", number);
        pointSize = size / 3;
    }
    if (pointSize < 1) return;
    dc.SetFont(style->letterFont(pointSize));
    dc.SetTextForeground(style->letterColour(st));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    const int raise = ch != 0 ? size / 10 : 0;
    dc.DrawText(text, x + (size - w) / 2, y + (size - h) / 2 - raise);
}

void GridLayout::drawNumber(wxDC& dc, int cellX, int cellY, int number) const {
    if (number < 1 || cellSize / 4 < 1) return;
    dc.SetFont(style->letterFont(cellSize / 4));
    dc.SetTextForeground(style->rulerShadow);
    dc.DrawText(wxString::Format("%d", number), cellX + cellSize / 8, cellY + cellSize / 8);
}

void GridLayout::makeMarkerPicture() {
    if (panelWidth < 1) return;
    wxBitmap bmp(panelWidth, kMarkerHeight, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(style->background));
    dc.Clear();
    const int half = panelWidth / 2;
    if (half > 0) dc.GradientFillLinear(wxRect(0, 2, half, 20), style->tab, style->bandLight, wxEAST);
    dc.GradientFillLinear(wxRect(half, 2, panelWidth - half, 20), style->bandLight, style->tab, wxEAST);
    dc.SetFont(style->textFont(11));
    dc.SetTextForeground(style->tabTextActive);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("...", &w, &h);
    dc.DrawText("...", (panelWidth - w) / 2, (20 - h) / 2);
    dc.SelectObject(wxNullBitmap);
    markerPicture = bmp;
}

void GridLayout::rebuildRulers() {
    const int s = cellSize;
    if (s < 1 || columns < 1 || rows < 1) return;
    columnRuler = wxBitmap(columns * s, s, 24);
    {
        wxMemoryDC dc(columnRuler);
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        const GridGeometry cells = GridGeometry::fromFirstCell({0, 0}, s, columns, 1);
        const int size = (2 * s + 2) / 3;
        const int letters = std::min(columns, int(alphabet.length()));
        for (int i = 0; i < letters; ++i) {
            const int ch = int(alphabet[size_t(i)].GetValue());
            const wxPoint cell = cells.cellTopLeft(i, 0);
            const int x = cell.x + (s - size) / 2, y = cell.y + (s - size) / 2;
            drawLetter(dc, x + 1, y + 1, size, -1, ch, 0);
            drawLetter(dc, x, y, size, 0, ch, 0);
        }
    }
    rowRuler = wxBitmap(s, rows * s, 24);
    {
        wxMemoryDC dc(rowRuler);
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        const GridGeometry cells = GridGeometry::fromFirstCell({0, 0}, s, 1, rows);
        for (int i = 0; i < rows; ++i) {
            const wxPoint cell = cells.cellTopLeft(0, i);
            drawLetter(dc, cell.x + 1, cell.y + 1, s + 1, -1, 0, i + 1);
            drawLetter(dc, cell.x, cell.y, s + 1, 0, 0, i + 1);
        }
    }
}
