#include "engine/GridLayout.h"

#include "engine/PageStyle.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
    const int previous = cellSize, previousText = textPixels, previousPanel = panelWidth;
    const int least = optionTextPixels(), most = std::max(least, kMostTextPixels);
    textPixels = least;
    if (panelMinWidth > 0) {
        // The clue text grows with the window's height and with the cell
        // size the grid gets beside a panel of that text, never past what
        // leaves the grid half of the width.
        auto widthFor = [&](int pixels) { return panelMinWidth * pixels / least; };
        int pixels = std::clamp(ch / 64, least, most);
        const int cell = std::min((cw - widthFor(pixels)) / spanX, ch / spanY);
        pixels = std::clamp(std::max(pixels, cell / 4), least, most);
        while (pixels > least && widthFor(pixels) > cw / 2) --pixels;
        textPixels = pixels;
        panelWidth = widthFor(pixels);
    }
    cellSize = std::min((clientWidth - panelWidth) / spanX, clientHeight / spanY);
    // The grid's span and the panel are one block, centred.
    const int left = (clientWidth - spanX * cellSize - panelWidth) / 2;
    originX = cellSize * marginLeft + left;
    originY = cellSize * marginTop + (clientHeight - spanY * cellSize) / 2;
    panelLeft_ = panelWidth > 0 ? left + spanX * std::max(cellSize, 0) : clientWidth;
    // The panel's top at the first cell's, never so low that it keeps less
    // than half the window's height.
    panelTop_ = panelWidth > 0 && cellSize >= 1 ? std::clamp(originY + cellSize / 2, 0, clientHeight / 4) : 0;
    const bool panelChanged = textPixels != previousText || panelWidth != previousPanel;
    if (cellSize >= 1 && cellSize != previous) {
        rebuildCellPictures();
        return true;
    }
    return cellSize >= 1 && panelChanged;
}

int GridLayout::optionTextPixels() {
    // A point is 4/3 of a pixel on the screen's 96 dots an inch.
    return std::max(1, (PageStyle::shared().textFontSize() * 4 + 2) / 3);
}

int GridLayout::textPoints() const {
    const int pixels = textPixels > 0 ? textPixels : optionTextPixels();
    return std::max(1, (pixels * 3 + 2) / 4);
}

int GridLayout::tabsHeight() const {
    return std::max(tabsLeast, (std::max(textPixels, 1) * 5 + 2) / 3);
}

int GridLayout::markerHeight() const { return std::max(int(kMarkerHeight), 2 * std::max(textPixels, 1)); }

int GridLayout::lineWidth(int size) { return size < 101 ? 1 : size / 40; }

void GridLayout::rebuildCellPictures() {
    const int s = cellSize;
    if (s < 1) return;
    const int line = lineWidth(s);
    for (int k = 0; k < kCellStyles; ++k) {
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
        cellPictures_[k] = bmp;
    }
}

int GridLayout::stripCellSize() const {
    if (stripLength < 1) return cellSize;
    return std::max(1, std::min(cellSize, (clientWidth - cellSize) / stripLength));
}

wxPoint GridLayout::stripOrigin(const wxString& text) const {
    if (text.empty()) return {-1, -1};
    const int n = int(text.length());
    const int top = cellSize / 2 + originY - marginTop * cellSize;
    if (stripLength < 1) return {(columns - n) * cellSize / 2 + originX, top};
    const int sc = stripCellSize();
    return {originX + cellSize / 2 + (columns * cellSize - n * sc) / 2, top + (cellSize - sc) / 2};
}

int GridLayout::stripLetterAt(const wxString& text, int x) const {
    if (text.empty() || cellSize < 1) return 0;
    const int i = (x - stripOrigin(text).x) / stripCellSize();
    return i < 1 || i >= int(text.length()) ? 0 : i;
}

GridLayout::Region GridLayout::hitTest(const wxString& text, int x, int y) const {
    const wxPoint p(x, y);
    if (geometry().frame().Contains(p)) return Region::Grid;
    const int px = panelX(), top = panelTop(), bottom = panelBottom(), tabs = tabsHeight(),
              marker = markerHeight();
    if (wxRect(px, top, panelWidth, tabs).Contains(p)) return Region::Tabs;
    if (wxRect(px, top + tabs, panelWidth, bottom - top - tabs).Contains(p)) {
        if (y < top + marker + tabs) return Region::PanelUp;
        if (y > bottom - marker) return Region::PanelDown;
        return Region::PanelEntries;
    }
    if (!text.empty()) {
        const wxPoint o = stripOrigin(text);
        const int sc = stripCellSize();
        if (wxRect(o.x, o.y, sc * int(text.length()), sc).Contains(p))
            return Region::Strip;
    }
    return Region::None;
}

namespace {

// Where a font's glyphs put ink, per point of font size: x measured from
// the middle of each glyph's advance, y from the top of the text.
struct InkBox {
    double left = 0, right = 0, top = 0, bottom = 0;
};

const int kInkPoints = 100;

// The union of the ink of `chars` drawn one by one in `font` at `points`
// points, in pixels.
InkBox measureInk(const wxFont& font, const wchar_t* chars, int points) {
    const int side = 4 * std::max(points, 4);
    wxBitmap bmp(side, side, 24);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const wchar_t* c = chars; *c; ++c) {
        const wxString text(*c);
        wxCoord w = 0, h = 0;
        const int ox = side / 4, oy = side / 8;
        {
            // The picture is read only once the DC has let go of it.
            wxMemoryDC dc(bmp);
            dc.SetFont(font);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetTextForeground(*wxBLACK);
            dc.GetTextExtent(text, &w, &h);
            dc.DrawText(text, ox, oy);
        }
        const wxImage img = bmp.ConvertToImage();
        const unsigned char* data = img.GetData();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const unsigned char* p = data + (size_t(y) * side + size_t(x)) * 3;
                if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;  // any shade is ink
                left = std::min(left, x - (ox + w / 2.0));
                right = std::max(right, x + 1 - (ox + w / 2.0));
                top = std::min(top, double(y - oy));
                bottom = std::max(bottom, double(y + 1 - oy));
            }
    }
    if (right <= left || bottom <= top)  // a font without these glyphs: its extent
        return {-0.5 * points, 0.5 * points, 0, 1.2 * points};
    return {left, right, top, bottom};
}

// The ink of the grid's letters (or of the digits) in the letter font the
// options name now, at a point size (kInkPoints: the size to scale from);
// measured once per font and size, since small sizes are not exact scales.
// Every cell's letter and number asks, so the answers are kept by the
// letter font's generation rather than by its description.
const InkBox& inkOf(PageStyle& style, bool digits, int points) {
    static std::map<std::tuple<unsigned, bool, int>, InkBox> cache;
    const auto key = std::make_tuple(style.letterFontGeneration(), digits, points);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, measureInk(style.letterFont(points),
                                           digits ? L"0123456789" : L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", points))
                 .first;
    return it->second;
}

// The largest point size, at most `most`, at which the ink fits `room`
// pixels across and down (0 when none does).
int fittingPoints(PageStyle& style, bool digits, double roomX, double roomY, int most) {
    static std::map<std::tuple<unsigned, bool, double, double, int>, int> known;
    const auto key = std::make_tuple(style.letterFontGeneration(), digits, roomX, roomY, most);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    const InkBox& scale = inkOf(style, digits, kInkPoints);
    const double w = (scale.right - scale.left) / kInkPoints, h = (scale.bottom - scale.top) / kInkPoints;
    int points = most;
    if (w > 0) points = std::min(points, int(roomX / w) + 1);
    if (h > 0) points = std::min(points, int(roomY / h) + 1);
    for (; points >= 1; --points) {
        const InkBox& ink = inkOf(style, digits, points);
        if (ink.right - ink.left <= roomX && ink.bottom - ink.top <= roomY) break;
    }
    return known[key] = std::max(points, 0);
}

// The advance of one letter of the letter font (set on `dc`) at a point
// size, measured once per kind of drawing surface and resolution.
int letterAdvance(PageStyle& style, wxDC& dc, int points, wchar_t c) {
    static std::map<std::tuple<unsigned, int, wchar_t, const wxClassInfo*, int>, int> known;
    const wxClassInfo* surface = dc.GetImpl() ? dc.GetImpl()->GetClassInfo() : nullptr;
    const auto key = std::make_tuple(style.letterFontGeneration(), points, c, surface, dc.GetPPI().y);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(wxString(c), &w, &h);
    return known[key] = w;
}

// Draws text at a point. Through the DC's graphics context when it has one:
// the DC's own DrawText measures the text again after drawing it (to grow
// its bounding box, which nothing here reads), and measuring costs as much
// as drawing. The context holds the DC's font, colour and clip.
void drawTextAt(wxDC& dc, const wxString& text, int x, int y) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

// Whether the text of an area lies wholly outside the DC's clip: a clipped
// paint (a partial repaint) draws every cell's letter and number in order,
// and laying a text out costs as much as drawing it, so one that would show
// nothing is left out; one that reaches the clip is drawn as ever.
bool clippedAway(wxDC& dc, const wxRect& area) {
    wxRect clip;
    return dc.GetClippingBox(clip) && !clip.Intersects(area);
}

}  // namespace

wxRect GridLayout::letterBox(int size) {
    const int band = size / 5;
    return wxRect(band, band, std::max(0, size - 2 * band), std::max(0, size - 2 * band));
}

void GridLayout::drawLetter(wxDC& dc, int x, int y, int size, CellStyle st, int ch, int number,
                            const wxColour* colour) const {
    if (ch == '+' || ch == ' ') return;
    // A letter's ink stays in its square; a number, centred on it, a square
    // either side at most.
    if (clippedAway(dc, ch == 0 ? wxRect(x - size, y, 3 * size, size) : wxRect(x, y, size, size))) return;
    if (ch == 0) {
        const wxString text = wxString::Format("%d", number);
        const int pointSize = size / 3;
        if (pointSize < 1) return;
        dc.SetFont(style->letterFont(pointSize));
        dc.SetTextForeground(colour ? *colour : style->letterColour(st));
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(text, &w, &h);
        dc.DrawText(text, x + (size - w) / 2, y + (size - h) / 2);
        return;
    }
    // A byte of the letter grid goes through the code page (so 0xB8 is ё);
    // larger values are characters already (Ё is U+0401).
    const wchar_t c = ch >= 128 && ch <= 255 ? tum::cp1251::letterChar(static_cast<unsigned char>(ch))
                                             : wchar_t(ch);
    const wxString text(c);
    // The font size at which the ink of every letter fits the letter box
    // (a pixel clear of its edges), at most half the square as before.
    const wxRect box = letterBox(size);
    const int pointSize = fittingPoints(*style, false, box.GetWidth() - 2, box.GetHeight() - 2, size / 2);
    if (pointSize < 1) return;
    const InkBox& ink = inkOf(*style, false, pointSize);
    dc.SetFont(style->letterFont(pointSize));
    dc.SetTextForeground(colour ? *colour : style->letterColour(st));
    const int w = letterAdvance(*style, dc, pointSize, c);
    // The middle of the alphabet's ink goes to the middle of the box: the
    // same baseline and the same centring for every letter in every cell.
    const double middleX = x + box.GetLeft() + box.GetWidth() / 2.0 - (ink.left + ink.right) / 2;
    const double topY = y + box.GetTop() + box.GetHeight() / 2.0 - (ink.top + ink.bottom) / 2;
    drawTextAt(dc, text, int(std::floor(middleX - w / 2.0 + 0.5)), int(std::floor(topY + 0.5)));
}

void GridLayout::drawNumber(wxDC& dc, int cellX, int cellY, int number) const {
    if (number < 1) return;
    // The digits' ink stays in the band, at most four cells wide.
    if (clippedAway(dc, wxRect(cellX, cellY, 4 * cellSize + 1, cellSize + 1))) return;
    // The digits' ink fills the band above the letter box, a pixel clear of
    // the cell's top line and of the box.
    const int band = letterBox(cellSize + 1).GetTop();
    const int line = lineWidth(cellSize);
    const int pointSize = fittingPoints(*style, true, 4 * cellSize, band - 2 - line, cellSize / 4);
    if (pointSize < 1) return;
    const InkBox& ink = inkOf(*style, true, pointSize);
    dc.SetFont(style->letterFont(pointSize));
    dc.SetTextForeground(style->cellNumber);
    drawTextAt(dc, wxString::Format("%d", number), cellX + line + 1 + cellSize / 32,
               cellY + line + 1 - int(std::floor(ink.top)));
}

void GridLayout::makeMarkerPicture() {
    if (panelWidth < 1) return;
    const int h = markerHeight();
    wxBitmap bmp(panelWidth, h, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(style->background));
    dc.Clear();
    // A plain band with the dots in the middle.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->tab));
    dc.DrawRectangle(0, 2, panelWidth, h - 4);
    dc.SetFont(style->textFont(std::max(11, textPoints())));
    dc.SetTextForeground(style->tabTextActive);
    wxCoord w = 0, th = 0;
    dc.GetTextExtent("...", &w, &th);
    dc.DrawText("...", (panelWidth - w) / 2, (h - th) / 2);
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
            drawLetter(dc, x + 1, y + 1, size, CellStyle::Shadow, ch, 0);
            drawLetter(dc, x, y, size, CellStyle::Dark, ch, 0);  // dark on the page, as the clue text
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
            drawLetter(dc, cell.x + 1, cell.y + 1, s + 1, CellStyle::Shadow, 0, i + 1);
            drawLetter(dc, cell.x, cell.y, s + 1, CellStyle::Dark, 0, i + 1);
        }
    }
}
