// The screen geometry of a page: a square-celled grid and an optional entry
// panel with its tab strip standing right beside it, the two centred in the
// canvas as one block, an optional word strip above the grid and rulers
// along the grid's edges. Also the pre-rendered cell pictures and the letter
// and number drawing.
//
// A panel that scales (setScaledPanel) is sized from the page: its clue text
// grows from the options' text size with the window and the cell size up to
// kMostTextPixels, and its width, tabs and markers with the text.
//
// Where the cells lie is the grid geometry (engine/GridGeometry.h) of the
// origin, the cell size and the grid's size.
#pragma once

#include "engine/CellStyle.h"
#include "engine/GridGeometry.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class PageStyle;
class wxDC;

class GridLayout {
public:
    GridLayout();

    // The tab strip's and the "more entries" marker's height at the
    // options' text size (the least they have).
    static constexpr int kTabsHeight = 20;
    static constexpr int kMarkerHeight = 24;
    // The largest clue text of a scaling panel, in pixels.
    static constexpr int kMostTextPixels = 22;

    int cellSize = 1;
    int clientWidth = 0, clientHeight = 0;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;  // in cells
    int originX = -1, originY = -1;
    PageStyle* style = nullptr;
    // The picture of an empty cell in a style (made for the cell size).
    const wxBitmap& cellPicture(CellStyle s) const { return cellPictures_[styleIndex(s)]; }
    wxBitmap markerPicture;
    std::vector<wxString> tabTitles;
    wxString alphabet;  // column labels of the rulers
    wxBitmap columnRuler, rowRuler;
    int panelWidth = 0;
    // The width of a scaling panel at the options' text size; 0 for a panel
    // whose width the kind sets itself.
    int panelMinWidth = 0;
    // The panel's clue text size in pixels of the last layout (the options'
    // size for a panel that does not scale).
    int textPixels = 0;
    int columns = 0, rows = 0;
    // The least height of the tab strip; a kind that draws in its strip
    // asks for more.
    int tabsLeast = kTabsHeight;

    // A panel `width` wide at the options' text size that grows with the
    // page (panelWidth follows each layout).
    void setScaledPanel(int width) { panelMinWidth = panelWidth = width; }
    // The point size of the panel's clue font for the last layout.
    int textPoints() const;
    // The options' clue text size in pixels.
    static int optionTextPixels();
    // Heights of the tab strip and of a "more entries" marker.
    int tabsHeight() const;
    int markerHeight() const;

    // Lays the grid and the panel out for a client size; true when the cell
    // size changed to a usable value (at least 1), which rebuilds the cell
    // pictures, or when a scaling panel changed its width or text size.
    bool doLayout(int columns, int rows, int clientWidth, int clientHeight);
    // Renders the six cell pictures for `cellSize`.
    void rebuildCellPictures();
    // Width of the lines between cells at a cell size.
    static int lineWidth(int cellSize);

    // The cells of the last layout.
    GridGeometry geometry() const { return GridGeometry{originX, originY, cellSize, columns, rows}; }
    // Top-left pixel of a cell.
    wxPoint cellPixel(int col, int row) const { return geometry().cellTopLeft(col, row); }
    // The cell under a pixel; (-1, -1) off the cells.
    wxPoint cellAt(int x, int y) const { return geometry().cellAt(x, y); }

    // The longest strip the page shows, in letters; 0: the strip has the
    // grid's cells however long it is. With a length, a strip that would
    // not fit the window with half a grid cell either side gets smaller
    // cells, and it stands centred over the grid's cells.
    int stripLength = 0;
    int stripCellSize() const;
    wxPoint stripOrigin(const wxString& text) const;
    int stripLetterAt(const wxString& text, int x) const;

    enum class Region { Grid, Tabs, PanelUp, PanelEntries, PanelDown, Strip, None };
    Region hitTest(const wxString& text, int x, int y) const;
    // The panel's left edge: right of what the grid takes (its frame and
    // its margins).
    int panelX() const { return panelLeft_; }
    // The panel's top and bottom edges: the top of the grid's cells (a
    // quarter of the window down at most), so that grid and panel start
    // level, and the window's bottom, so that a long list shows as many
    // entries as the window has room for.
    int panelTop() const { return panelTop_; }
    int panelBottom() const { return clientHeight; }

    // A letter (ch != 0) or, for ch == 0, a number centred in a size x size
    // square at (x, y). Nothing for "+" and " ". Style -1 is the ruler shadow.
    // A value 128..255 is a Windows-1251 letter byte, a larger one a
    // character. Every letter of the alphabet is drawn at one size and on one
    // baseline, its ink inside letterBox(size): the band around the box is
    // left to clue numbers and arrows.
    // `colour`, when given, is drawn in instead of the style's letter colour.
    void drawLetter(wxDC& dc, int x, int y, int size, CellStyle style, int ch, int number,
                    const wxColour* colour = nullptr) const;
    // A clue number in the top left corner of a cell (nothing below 1), its
    // ink inside the band above the letter box of the cell's letters (drawn
    // at size cellSize + 1), so that it never touches a letter.
    void drawNumber(wxDC& dc, int cellX, int cellY, int number) const;
    // The box that holds a letter's ink in a size x size square, relative to
    // the square's top-left corner: the square less a band of size/5.
    static wxRect letterBox(int size);

    // The picture that says "more entries" at the top or bottom of the panel.
    void makeMarkerPicture();
    // The two rulers for the current cell size, columns and rows.
    void rebuildRulers();

private:
    wxBitmap cellPictures_[kCellStyles];
    int panelLeft_ = 0;
    int panelTop_ = 0;
};
