// The one grid geometry of screen, paper and thumbnails: cells half a cell
// in from the frame's corner, a pixel to its cell and back.
#include "engine/GridGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 grid of 10-pixel cells whose frame starts at (10, 20): the cells
// cover x 15..44 and y 25..44.
const GridGeometry kGrid{10, 20, 10, 3, 2};

TEST(GridGeometry, CellSquaresAndFrame) {
    EXPECT_EQ(kGrid.cellTopLeft(0, 0), wxPoint(15, 25));
    EXPECT_EQ(kGrid.cellRect(2, 1), wxRect(35, 35, 10, 10));
    EXPECT_EQ(kGrid.cellCentre(0, 0), wxPoint(20, 30));
    EXPECT_EQ(kGrid.cellTopLeft(1, -2), wxPoint(25, 5));  // a row two cells above the grid
    EXPECT_EQ(kGrid.frame(), wxRect(10, 20, 40, 30));
    EXPECT_EQ(GridGeometry::inPicture(20, 5, 4).frame(), wxRect(0, 0, 120, 100));
    EXPECT_EQ(GridGeometry::inPicture(7, 5, 4).cellTopLeft(1, 1), wxPoint(10, 10));
    const GridGeometry thumb = GridGeometry::fromFirstCell({100, 50}, 9, 4, 4);
    EXPECT_EQ(thumb.cellTopLeft(0, 0), wxPoint(100, 50));
    EXPECT_EQ(thumb.cellTopLeft(1, 2), wxPoint(109, 68));
}

struct PixelCase {
    const char* what;
    int x, y;
    wxPoint under, at;
};

TEST(GridGeometry, PixelToCell) {
    const PixelCase cases[] = {
        {"first pixel of the first cell", 15, 25, {0, 0}, {0, 0}},
        {"last pixel of the first cell", 24, 34, {0, 0}, {0, 0}},
        {"on the line between two cells: the right one", 25, 25, {1, 0}, {1, 0}},
        {"on the line between two rows: the lower one", 15, 35, {0, 1}, {0, 1}},
        {"last pixel of the last cell", 44, 44, {2, 1}, {2, 1}},
        {"the frame's half cell left of the cells", 14, 25, {-1, 0}, {-1, -1}},
        {"the frame's half cell right of the cells", 45, 30, {3, 0}, {-1, -1}},
        {"the frame's half cell below the cells", 20, 45, {0, 2}, {-1, -1}},
        {"the frame's corner", 10, 20, {-1, -1}, {-1, -1}},
        {"far outside", 1000, 30, {98, 0}, {-1, -1}},
        {"negative pixel", -5, -5, {-2, -3}, {-1, -1}},
        {"one cell and a pixel left", 4, 25, {-2, 0}, {-1, -1}},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(kGrid.cellUnder(c.x, c.y), c.under) << c.what;
        EXPECT_EQ(kGrid.cellAt(c.x, c.y), c.at) << c.what;
    }
}

TEST(GridGeometry, OddCellSizesAndNoCells) {
    const GridGeometry odd = GridGeometry::inPicture(7, 2, 2);  // cells from 3
    EXPECT_EQ(odd.cellAt(2, 3), wxPoint(-1, -1));
    EXPECT_EQ(odd.cellAt(3, 3), wxPoint(0, 0));
    EXPECT_EQ(odd.cellAt(9, 9), wxPoint(0, 0));
    EXPECT_EQ(odd.cellAt(10, 3), wxPoint(1, 0));
    EXPECT_EQ(odd.cellCentre(1, 1), wxPoint(13, 13));
    // Every pixel of a cell maps back to it.
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) {
            const wxRect r = odd.cellRect(col, row);
            for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
                for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
                    ASSERT_EQ(odd.cellAt(x, y), wxPoint(col, row)) << x << "," << y;
        }
    for (int size : {0, -3}) {
        const GridGeometry none{0, 0, size, 3, 3};
        EXPECT_EQ(none.cellAt(1, 1), wxPoint(-1, -1)) << size;
        EXPECT_EQ(none.cellUnder(1, 1), wxPoint(-1, -1)) << size;
    }
    const GridGeometry empty{0, 0, 10, 0, 0};
    EXPECT_EQ(empty.cellAt(5, 5), wxPoint(-1, -1));
}

}  // namespace
