// Grid geometry: cell size and origin, cell pictures, hit-testing and the
// word strip's places.
#include "engine/GridLayout.h"
#include "engine/PageStyle.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

namespace {

// The first six fields are the input, with width and height in pixels and marginRight in cells;
// the last three are the expected cell size and the pixel position of the grid frame's corner.
struct LayoutCase {
    int columns, rows, width, height, panel, marginRight;
    int cell, originX, originY;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, CellSizeAndOrigin) {
    const LayoutCase& c = GetParam();
    GridLayout layout;
    // The panel width and right margin must be set before doLayout, which takes both off the room
    // left for the grid.
    layout.panelWidth = c.panel;
    layout.marginRight = c.marginRight;
    EXPECT_TRUE(layout.doLayout(c.columns, c.rows, c.width, c.height));
    EXPECT_EQ(layout.cellSize, c.cell);
    EXPECT_EQ(layout.originX, c.originX);
    EXPECT_EQ(layout.originY, c.originY);
    // The same size again is no change.
    EXPECT_FALSE(layout.doLayout(c.columns, c.rows, c.width, c.height));
}

// The frame adds half a cell on each side, so 15 cells need 16: 600 / 16 = 37, and 16 * 37 = 592
// leaves 208 and 8 pixels, halved to the origin (104, 4). In the last case 10 / 2 = 5 fills the
// client exactly, hence origin (0, 0).
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTable,
                         ::testing::Values(LayoutCase{15, 15, 800, 600, 0, 0, 37, 104, 4},
                                           // 500 / 21 = 23 beside a 300-pixel panel and 5 margin cells
                                           LayoutCase{15, 15, 800, 600, 300, 5, 23, 8, 116},
                                           LayoutCase{1, 1, 10, 10, 0, 0, 5, 0, 0}));

// 10 / 16 rounds down to 0, so false here means no usable layout rather than an unchanged one;
// only a cellSize below 1 tells the two apart.
TEST(Layout, TooSmallClientReportsNoChange) {
    GridLayout layout;
    EXPECT_FALSE(layout.doLayout(15, 15, 10, 10));
    EXPECT_LT(layout.cellSize, 1);
}

// Columns of the grid-line colour at the left and right edges of a cell
// picture, measured along its middle row.
int lineColumns(const wxImage& img, const wxColour& line, bool left) {
    // The scan follows the row a quarter of the way down and stops at the first pixel of another
    // colour, so only the unbroken run from the edge is counted.
    const int y = img.GetHeight() / 4, w = img.GetWidth();
    int n = 0;
    for (int i = 0; i < w; ++i) {
        const int x = left ? i : w - 1 - i;
        if (img.GetRed(x, y) != line.Red() || img.GetGreen(x, y) != line.Green() ||
            img.GetBlue(x, y) != line.Blue())
            break;
        ++n;
    }
    return n;
}

TEST(Layout, GridLinesGetWiderAbove100Pixels) {
    const PageStyle& style = PageStyle::shared();
    for (auto [size, line] : {std::pair{100, 1}, std::pair{101, 2}, std::pair{200, 5}}) {
        GridLayout layout;
        // Setting cellSize directly bypasses doLayout, so the pictures have to be rebuilt before
        // cellPicture is asked for one.
        layout.cellSize = size;
        layout.rebuildCellPictures();
        for (int k = 0; k < kCellStyles; ++k) {
            const wxBitmap& picture = layout.cellPicture(CellStyle(k));
            // A picture is one line wider than its cell, 103 pixels for size 101, and carries the
            // full line at both edges; pictures set one cell apart therefore overlap by exactly
            // that line.
            ASSERT_EQ(picture.GetWidth(), size + line);
            wxImage img = picture.ConvertToImage();
            EXPECT_EQ(lineColumns(img, style.gridLine, true), line) << size;
            EXPECT_EQ(lineColumns(img, style.gridLine, false), line) << size;
        }
    }
}

TEST(Layout, CellAtSkipsTheHalfCellFrame) {
    GridLayout layout;
    layout.doLayout(15, 15, 800, 600);  // cell 37 at (104, 4)
    // Half of 37 rounds down to 18, so the cells start at (122, 22) and column 0 covers x 122 to
    // 158.
    const int s = 37, x0 = 104 + s / 2, y0 = 4 + s / 2;
    EXPECT_EQ(layout.cellAt(x0, y0), wxPoint(0, 0));
    EXPECT_EQ(layout.cellAt(x0 + s - 1, y0 + 2 * s), wxPoint(0, 2));
    EXPECT_EQ(layout.cellAt(x0 + 14 * s + s - 1, y0 + 14 * s), wxPoint(14, 14));
    EXPECT_EQ(layout.cellAt(x0 - 1, y0), wxPoint(-1, -1));
    EXPECT_EQ(layout.cellAt(x0 + 15 * s, y0), wxPoint(-1, -1));
    EXPECT_EQ(layout.cellPixel(2, 3), wxPoint(x0 + 2 * s, y0 + 3 * s));
}

TEST(Layout, HitTestRegionsInOrder) {
    GridLayout layout;
    layout.panelWidth = 200;
    layout.marginTop = 2;
    layout.doLayout(5, 5, 800, 600);
    const wxString strip = L"абв";
    const wxPoint so = layout.stripOrigin(strip);
    using R = GridLayout::Region;
    // The panel's top is level with the first row of cells (a quarter of
    // the window down at most), its bottom the window's.
    const int top = std::min(layout.cellPixel(0, 0).y, 600 / 4), bottom = 600;
    ASSERT_EQ(layout.panelTop(), top);
    // Keeps the top - 1 probe below inside the window.
    ASSERT_GT(top, 0);
    // The Grid probe lies in the half-cell frame, where cellAt finds no cell, so the region is
    // wider than the cells. PanelUp takes 24 rows, top + 20 to top + 43, and PanelDown the last
    // 23; the bottom row itself is already outside. Three letters make the strip three cells wide.
    const struct {
        int x, y;
        R region;
    } cases[] = {
        {layout.originX + 1, layout.originY + 1, R::Grid},
        {700, top - 1, R::None},
        {700, top + 5, R::Tabs},
        {700, top + 20, R::PanelUp},
        {700, top + 43, R::PanelUp},
        {700, top + 44, R::PanelEntries},
        {700, bottom - 24, R::PanelEntries},
        {700, bottom - 23, R::PanelDown},
        {700, bottom, R::None},
        {so.x + 1, so.y + 1, R::Strip},
        {so.x + 3 * layout.cellSize, so.y + 1, R::None},
        {2, 2, R::None},
    };
    for (const auto& c : cases) EXPECT_EQ(layout.hitTest(strip, c.x, c.y), c.region) << c.x << "," << c.y;
    // Without letters there is no strip to hit, even at a point that was Strip before.
    EXPECT_EQ(layout.hitTest(wxString(), so.x + 1, so.y + 1), R::None);
}

TEST(Layout, StripLettersAndOrigin) {
    GridLayout layout;
    layout.marginTop = 1;
    layout.doLayout(10, 5, 700, 700);
    const int s = layout.cellSize;
    const wxString text = L"абвг";
    const wxPoint o = layout.stripOrigin(text);
    // Centred over the columns: with 40-pixel cells, 6 * 40 / 2 = 120 pixels right of originX.
    // Multiplying before halving keeps the odd pixel.
    EXPECT_EQ(o, wxPoint((10 - 4) * s / 2 + layout.originX, s / 2 + layout.originY - s));
    EXPECT_EQ(layout.stripOrigin(wxString()), wxPoint(-1, -1));
    EXPECT_EQ(layout.stripLetterAt(text, o.x + 1), 0);          // the first letter
    EXPECT_EQ(layout.stripLetterAt(text, o.x + 2 * s + 1), 2);
    EXPECT_EQ(layout.stripLetterAt(text, o.x + 3 * s + 1), 3);
    // A miss also gives 0, the same as the first letter, so the result alone cannot tell whether
    // the strip was hit.
    EXPECT_EQ(layout.stripLetterAt(text, o.x + 4 * s + 1), 0);  // beside the strip
    EXPECT_EQ(layout.stripLetterAt(text, o.x - s - 1), 0);
}

}  // namespace

namespace {

TEST(Fonts, LegacyAndNumericWeightsOfTheOptions) {
    const struct {
        long weight;
        wxFontWeight want;
    } cases[] = {{92, wxFONTWEIGHT_BOLD}, {90, wxFONTWEIGHT_NORMAL}, {91, wxFONTWEIGHT_LIGHT},
                 {700, wxFONTWEIGHT_BOLD}, {400, wxFONTWEIGHT_NORMAL}, {0, wxFONTWEIGHT_NORMAL}};
    for (const auto& c : cases) {
        const wxFont font = PageStyle::makeFont("Arial", c.weight, 10);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetWeight(), c.want) << c.weight;
        EXPECT_EQ(font.GetPointSize(), 10);
    }
    // A point size of 0 is raised to 1.
    EXPECT_EQ(PageStyle::makeFont("Arial", 92, 0).GetPointSize(), 1);
}

}  // namespace
